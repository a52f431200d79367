#include "model/block_library.h"
#include <cmath>
#include <cstring>
#include <vector>

BlockLibraryState blockLibrary;

namespace {
// The help run of kind k starts at record 479 + helpOffsets[k - 1]; its length is the next
// kind's offset less this one's, and 15 lines for kind 52.
const int16_t helpOffsets[blockKindCount] = {
    1,   14,  21,  30,  40,  49,  58,  67,  76,  86,  96,  106, 115, 118, 121, 124, 127, 130,
    133, 136, 139, 144, 150, 156, 162, 168, 174, 183, 194, 204, 213, 223, 231, 239, 247, 256,
    265, 271, 277, 282, 285, 288, 294, 302, 315, 328, 341, 353, 365, 378, 391, 401};
constexpr int helpBase = 479;
constexpr int lastKindHelpLines = 15;

// The layout of a record: the count, seven defaults, twelve lines of 81 bytes, seven names
// of 21 bytes.
constexpr size_t defaultsAt = 1, linesAt = 29, lineBytes = 81, namesAt = 1001, nameBytes = 21;
constexpr int maxParams = 7, lineCount = 12;

// What is wrong with the record of `kind`, "" when nothing.
std::string recordFault(BlockType kind, const uint8_t* r) {
  const std::string of = "the record of kind " + std::to_string(kind);
  if (r[0] > maxParams) return of + " has " + std::to_string(r[0]) + " parameters (7 at most)";
  // A kind of two screens takes its count from its values; every other kind's equations read
  // the count of its row.
  if (!hasTwoScreens(kind) && r[0] != kindRow(kind).paramCount)
    return of + " has " + std::to_string(r[0]) + " parameters; its equations read " +
           std::to_string(kindRow(kind).paramCount);
  for (int i = 0; i < lineCount; ++i)
    if (r[linesAt + lineBytes * i] > lineBytes - 1) return of + " has a description line too long";
  for (int i = 0; i < maxParams; ++i)
    if (r[namesAt + nameBytes * i] > nameBytes - 1) return of + " has a parameter name too long";
  // The first check holds r[0] to 7, so this loop stays within the seven defaults; unused defaults
  // are not checked.
  for (int i = 0; i < r[0]; ++i) {
    Single v;
    // Copied bytewise because a default starts at an odd offset (1, 5, 9, ...), where a Single
    // cannot be read in place.
    std::memcpy(&v, r + defaultsAt + 4 * i, 4);
    if (!std::isfinite(v)) return of + " has a default that is not a number";
  }
  return "";
}

ShortText shortTextAt(const uint8_t* p, size_t capacity) {
  // The first byte is the length, cut to the capacity so that a wrong length cannot reach into the
  // next field: 200 with capacity 80 gives 80.
  size_t len = p[0] < capacity ? p[0] : capacity;
  return ShortText(reinterpret_cast<const char*>(p + 1), len);
}
}  // namespace

std::string blockLibraryFault(const uint8_t* bytes, size_t size) {
  const size_t whole = libraryRecordSize * blockKindCount;
  // The size is checked first, since the loop below reads all 52 records without further bounds
  // checks: 1148 * 52 = 59696 bytes.
  if (size != whole)
    return "it holds " + std::to_string(size) + " bytes, not the " + std::to_string(whole) +
           " of 52 records";
  for (BlockType kind = 1; kind <= blockKindCount; ++kind) {
    std::string fault = recordFault(kind, bytes + libraryRecordSize * (kind - 1));
    if (!fault.empty()) return fault;
  }
  return "";
}

bool openBlockLibrary() {
  DosFile& f = blockLibrary.libraryFile;
  if (isOpen(f)) return true;
  const std::string path = dataPath("zenk-s.blc");
  std::vector<uint8_t> bytes;
  size_t size = 0;  // a library of the wrong size is damaged, also one too large to be read
  const WholeRead read = readWholeFile(path, libraryRecordSize * blockKindCount, bytes, size);
  if (read == WholeRead::cannotOpen || read == WholeRead::cannotRead) {
    blockLibrary.fault = "cannot read " + path;
    return false;
  }
  blockLibrary.fault = blockLibraryFault(bytes.data(), size);
  if (!blockLibrary.fault.empty()) {
    blockLibrary.fault = "the data file " + path + " is damaged: " + blockLibrary.fault;
    return false;
  }
  if (!resetDataFile(f, "zenk-s.blc", libraryRecordSize)) {
    ioResult();
    return blockLibrary.fault = "cannot read " + path, false;
  }
  return true;
}

LibraryRecord decodeLibraryRecord(const uint8_t* bytes) {
  LibraryRecord r;
  r.paramCount = bytes[0];
  // Seven values of 4 bytes fill offsets 1 to 28, right up to the first line at 29.
  std::memcpy(r.defaults, bytes + 1, sizeof r.defaults);
  for (int i = 0; i < 12; ++i) r.lines[i] = shortTextAt(bytes + 29 + 81 * i, 80);
  for (int i = 0; i < 7; ++i) r.names[i] = shortTextAt(bytes + 1001 + 21 * i, 20);
  return r;
}

LibraryRecord readLibraryRecord(BlockType kind) {
  uint8_t bytes[libraryRecordSize] = {};
  // Records count from 0 in the file, kinds from 1. Each step has its own checkIo, so a failed
  // seek is dealt with before the read.
  seekFile(blockLibrary.libraryFile, kind - 1);
  checkIo();
  readRecords(blockLibrary.libraryFile, bytes, 1);
  checkIo();
  return decodeLibraryRecord(bytes);
}

int libraryParamCount(BlockType kind) {
  if (!isBlockKind(kind)) return -1;
  int16_t& kept = blockLibrary.paramCounts[kind];
  if (kept > 0) return kept - 1;  // kept as count + 1, so that 0 means not read
  DosFile& f = blockLibrary.libraryFile;
  uint8_t bytes[libraryRecordSize];
  // A failure is not kept, so a later call tries the file again.
  if (!isOpen(f) || !seekFile(f, kind - 1) || !readRecords(f, bytes, 1)) {
    ioResult();
    return -1;
  }
  kept = static_cast<int16_t>(bytes[0] + 1);
  return bytes[0];
}

int chooserCount(int row) {
  if (row < 1 || row > chooserRowCount) return 0;
  // The limit of chooserRowMax is needed as well as the 0: row 4 has all 12 places filled and no 0
  // to end it.
  int count = 0;
  while (count < chooserRowMax && chooserRows[row - 1][count] != 0) ++count;
  return count;
}

BlockType chooserKind(int row, int position) {
  if (position < 1 || position > chooserCount(row)) return 0;
  return chooserRows[row - 1][position - 1];
}

// Kind 1 starts at 479 + 1 = 480 and has 14 - 1 = 13 lines, so kind 2 starts at 493. The kind must
// be 1..52.
int helpFirstRecord(BlockType kind) { return helpBase + helpOffsets[kind - 1]; }

int helpLineCount(BlockType kind) {
  // The last kind has no next offset to subtract from; helpOffsets[52] would lie past the table.
  if (kind == blockKindCount) return lastKindHelpLines;
  return helpOffsets[kind] - helpOffsets[kind - 1];
}

void resetBlockLibrary() {
  // The file is closed before the assignment below overwrites its DosFile; the kept counts and the
  // fault go too.
  closeFile(blockLibrary.libraryFile);
  ioResult();
  blockLibrary = BlockLibraryState{};
}

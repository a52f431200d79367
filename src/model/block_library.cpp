#include "model/block_library.h"
#include <cmath>
#include <cstring>
#include <vector>
#include "ui/popups.h"

BlockLibraryState blockLibrary;

namespace {
// The kinds of the five chooser rows, in the order the strip shows them.
const uint8_t chooserRows[chooserRowCount][chooserRowMax] = {
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 11},
    {10, 12, 13, 23, 43, 44, 45, 46, 50, 48, 49},
    {47, 51, 52, 14, 15, 16, 17, 18, 19},
    {20, 21, 22, 24, 25, 26, 27, 28, 29, 30, 31, 32},
    {33, 34, 35, 36, 37, 38, 39, 40, 41, 42},
};
const uint8_t chooserCounts[chooserRowCount] = {10, 11, 9, 12, 10};

// The help run of kind k starts at record 479 + helpOffsets[k - 1]; its length is the next
// kind's offset less this one's, and 15 lines for kind 52.
const int16_t helpOffsets[blockKindCount] = {
    1,   14,  21,  30,  40,  49,  58,  67,  76,  86,  96,  106, 115, 118, 121, 124, 127, 130,
    133, 136, 139, 144, 150, 156, 162, 168, 174, 183, 194, 204, 213, 223, 231, 239, 247, 256,
    265, 271, 277, 282, 285, 288, 294, 302, 315, 328, 341, 353, 365, 378, 391, 401};
constexpr int helpBase = 479;
constexpr int lastKindHelpLines = 15;

const uint8_t* equationParamCounts = nullptr;  // given once by the engine; kept over resets

// The layout of a record: the count, seven defaults, twelve lines of 81 bytes, seven names
// of 21 bytes.
constexpr size_t defaultsAt = 1, linesAt = 29, lineBytes = 81, namesAt = 1001, nameBytes = 21;
constexpr int maxParams = 7, lineCount = 12;

// What is wrong with the record of `kind`, "" when nothing.
std::string recordFault(BlockType kind, const uint8_t* r) {
  const std::string of = "the record of kind " + std::to_string(kind);
  if (r[0] > maxParams) return of + " has " + std::to_string(r[0]) + " parameters (7 at most)";
  if (equationParamCounts && kind != 1 && kind != blockKindCount && r[0] != equationParamCounts[kind])
    return of + " has " + std::to_string(r[0]) + " parameters; its equations read " +
           std::to_string(equationParamCounts[kind]);
  for (int i = 0; i < lineCount; ++i)
    if (r[linesAt + lineBytes * i] > lineBytes - 1) return of + " has a description line too long";
  for (int i = 0; i < maxParams; ++i)
    if (r[namesAt + nameBytes * i] > nameBytes - 1) return of + " has a parameter name too long";
  for (int i = 0; i < r[0]; ++i) {
    Single v;
    std::memcpy(&v, r + defaultsAt + 4 * i, 4);
    if (!std::isfinite(v)) return of + " has a default that is not a number";
  }
  return "";
}

ShortText shortTextAt(const uint8_t* p, size_t capacity) {
  size_t len = p[0] < capacity ? p[0] : capacity;
  return ShortText(reinterpret_cast<const char*>(p + 1), len);
}
}  // namespace

void setEquationParamCounts(const uint8_t* counts) { equationParamCounts = counts; }

std::string blockLibraryFault(const uint8_t* bytes, size_t size) {
  const size_t whole = libraryRecordSize * blockKindCount;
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
  if (!resetFile(f, path, 1)) {
    ioResult();
    blockLibrary.fault = "cannot open " + path;
    return false;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(fileSize(f)));
  bool read = readRecords(f, bytes.data(), bytes.size());
  ioResult();
  blockLibrary.fault = read ? blockLibraryFault(bytes.data(), bytes.size()) : "it cannot be read";
  if (!blockLibrary.fault.empty()) {
    blockLibrary.fault = "the data file " + path + " is damaged: " + blockLibrary.fault;
    closeFile(f);
    ioResult();
    return false;
  }
  f.recordSize = libraryRecordSize;
  return true;
}

LibraryRecord decodeLibraryRecord(const uint8_t* bytes) {
  LibraryRecord r;
  r.paramCount = bytes[0];
  std::memcpy(r.defaults, bytes + 1, sizeof r.defaults);
  for (int i = 0; i < 12; ++i) r.lines[i] = shortTextAt(bytes + 29 + 81 * i, 80);
  for (int i = 0; i < 7; ++i) r.names[i] = shortTextAt(bytes + 1001 + 21 * i, 20);
  return r;
}

LibraryRecord readLibraryRecord(BlockType kind) {
  uint8_t bytes[libraryRecordSize] = {};
  seekFile(blockLibrary.libraryFile, kind - 1);
  checkIo();
  readRecords(blockLibrary.libraryFile, bytes, 1);
  checkIo();
  return decodeLibraryRecord(bytes);
}

int libraryParamCount(BlockType kind) {
  if (kind < 1 || kind > blockKindCount) return -1;
  int16_t& kept = blockLibrary.paramCounts[kind];
  if (kept > 0) return kept - 1;  // kept as count + 1, so that 0 means not read
  DosFile& f = blockLibrary.libraryFile;
  uint8_t bytes[libraryRecordSize];
  if (!isOpen(f) || !seekFile(f, kind - 1) || !readRecords(f, bytes, 1)) {
    ioResult();
    return -1;
  }
  kept = static_cast<int16_t>(bytes[0] + 1);
  return bytes[0];
}

int chooserCount(int row) {
  return row >= 1 && row <= chooserRowCount ? chooserCounts[row - 1] : 0;
}

BlockType chooserKind(int row, int position) {
  if (position < 1 || position > chooserCount(row)) return 0;
  return chooserRows[row - 1][position - 1];
}

int helpFirstRecord(BlockType kind) { return helpBase + helpOffsets[kind - 1]; }

int helpLineCount(BlockType kind) {
  if (kind == blockKindCount) return lastKindHelpLines;
  return helpOffsets[kind] - helpOffsets[kind - 1];
}

void kindHelp(BlockType kind) { infoBox(0, 0, helpFirstRecord(kind), helpLineCount(kind)); }

void resetBlockLibrary() {
  closeFile(blockLibrary.libraryFile);
  ioResult();
  blockLibrary = BlockLibraryState{};
}

#include "data_files.h"
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>
#include "app/data_directory.h"
#include "model/block_library.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/program_end.h"
#include "platform/stroked_font.h"
#include "ui/messages.h"
#include "ui/screen_text.h"

namespace {
constexpr size_t glyphImageBytes = 14;     // 8 x 10 pixels: two header words and ten rows
constexpr size_t messageRecordBytes = 79;  // a length byte and 78 characters
constexpr size_t pictureFileBytes = pictureBufferSize + 256;  // the images, lengths, sizes
constexpr int tallestPicture = 22;         // rows of the block strip's second row
constexpr int stripFirstColumn = 3, stripLastColumn = 638;

uint16_t word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

std::string sizeFault(size_t size, size_t wanted) {
  return "it holds " + std::to_string(size) + " bytes, not " + std::to_string(wanted);
}

// The size of the image at `offset` when it lies whole inside the pictures, else 0.
size_t imageBytesAt(const uint8_t* images, size_t offset) {
  if (offset + 4 > pictureBufferSize) return 0;
  const size_t bytes = 4 + (word(images + offset) + 8u) / 8u * (word(images + offset + 2) + 1u);
  return pictureBufferSize - offset >= bytes ? bytes : 0;
}

// Each picture begins where the one before began plus that one's length; each lies inside
// the images with the length its header gives, and a block picture has the size pair of its
// image and fits the strip's rows.
std::string pictureLayoutFault(const uint8_t* bytes, int widths[blockKindCount + 1]) {
  const uint8_t* lengths = bytes + pictureBufferSize;
  const uint8_t* sizes = lengths + 128;
  size_t offset = 0;
  for (int k = 0; k < blockKindCount + 5; ++k) {
    const bool cursor = k >= blockKindCount;
    const std::string which = cursor ? "cursor picture " + std::to_string(k - blockKindCount)
                                     : "the picture of kind " + std::to_string(k + 1);
    const size_t image = imageBytesAt(bytes, offset);
    if (image == 0) return which + " lies outside the file";
    if (k < blockKindCount + 4 && word(lengths + 2 * k) != image)
      return which + " has a length that is not its image's";
    const int w = word(bytes + offset) + 1, h = word(bytes + offset + 2) + 1;
    if (!cursor) {
      if (h > tallestPicture) return which + " is " + std::to_string(h) + " rows high (22 at most)";
      if (sizes[2 * k] != w - 1 || sizes[2 * k + 1] != h - 1) return which + " has a size pair that is not its image's";
      widths[k + 1] = w;
    }
    offset += image;
  }
  return "";
}

std::string stripFault(const int widths[blockKindCount + 1]) {
  for (int row = 1; row <= chooserRowCount; ++row) {
    int x = stripFirstColumn;
    for (int i = 1; i <= chooserCount(row); ++i) {
      if (x + widths[chooserKind(row, i)] - 1 > stripLastColumn)
        return "the pictures of chooser row " + std::to_string(row) + " do not fit the strip";
      x += widths[chooserKind(row, i)] + 1;
    }
  }
  return "";
}

// A data file is missing or damaged: its name as `shown` on the screen with " ??" or
// " damaged", on stderr the file and the folders searched (when `damage` is empty) or what is
// wrong, and the program ends with the start failure code.
[[noreturn]] void refuse(const std::string& shown, const char* name, const std::string& damage,
                         bool atRow22 = true) {
  if (atRow22) gotoXY(1, 22);
  writeLine(shown + (damage.empty() ? " ??" : " damaged"));
  std::fprintf(stderr, "%s\n", damage.empty() ? missingDataReport(name).c_str() : ("zenk: " + damage).c_str());
  endProgram(startFailureExit);
}

std::string upperCase(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The whole file at `path` into `bytes`, checked: "" when it is sound, else what is wrong. Its
// size is known before it is read: one above `limit` is damage, and nothing is taken for it.
template <class Check>
std::string wholeFileFault(const std::string& path, size_t limit, Check fault, std::vector<uint8_t>& bytes) {
  size_t size = 0;
  switch (readWholeFile(path, limit, bytes, size)) {
    case WholeRead::ok: return fault(bytes.data(), bytes.size());
    case WholeRead::tooLarge:
      return "it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) + " it may hold";
    case WholeRead::cannotOpen: return "it cannot be opened (" + lastFileReason() + ")";
    default: return "it cannot be read";
  }
}

// The whole file `name` of the data folder, checked; a missing or damaged one ends the start.
std::vector<uint8_t> checkedDataFile(const char* name, bool atRow22 = true) {
  std::vector<uint8_t> bytes;
  if (!fileExists(dataPath(name))) refuse(upperCase(name), name, "", atRow22);
  const std::string damage = dataFileFault(name, bytes);
  if (!damage.empty())
    refuse(upperCase(name), name, "the data file " + dataPath(name) + " is damaged: " + damage, atRow22);
  return bytes;
}

void loadStrokedFont() {
  std::vector<uint8_t> bytes = checkedDataFile("litt.chr");
  void* block = heapTake(bytes.size());
  std::memcpy(block, bytes.data(), bytes.size());
  registerFont(block, bytes.size());
}

void loadGlyphFont() {
  std::vector<uint8_t> bytes = checkedDataFile("3.fnt");
  auto* block = static_cast<uint8_t*>(heapTake(glyphFontSize));
  std::memcpy(block, bytes.data(), glyphFontSize);
  setGlyphFont(block);
}

void openMessageFile() {
  checkedDataFile("zenk.hlp");
  if (!resetDataFile(messages.messageFile, "zenk.hlp", messageRecordBytes)) checkIo();
}

void openLibrary() {
  if (openBlockLibrary()) return;
  const bool missing = !fileExists(dataPath("zenk-s.blc"));
  refuse(missing ? "ZENK-x.BLC" : "ZENK-S.BLC", "zenk-s.blc", missing ? "" : blockLibrary.fault);
}
}  // namespace

std::string glyphFontFault(const uint8_t* bytes, size_t size) {
  if (size != glyphFontSize) return sizeFault(size, glyphFontSize);
  for (size_t k = 0; k < glyphFontSize / glyphImageBytes; ++k) {
    const uint8_t* g = bytes + glyphImageBytes * k;
    if (word(g) != 7 || word(g + 2) != 9)
      return "glyph " + std::to_string(k) + " is not 8 x 10 pixels";
  }
  return "";
}

std::string messageFileFault(const uint8_t* bytes, size_t size) {
  const size_t wanted = messageRecordBytes * static_cast<size_t>(messageWidthCount);
  if (size % messageRecordBytes != 0 || size < wanted)
    return "it holds " + std::to_string(size) + " bytes, not " + std::to_string(messageWidthCount) +
           " whole records of 79";
  for (size_t n = 1; n <= size / messageRecordBytes; ++n) {
    const uint8_t length = bytes[messageRecordBytes * (n - 1)];
    if (length > messageRecordBytes - 1)
      return "record " + std::to_string(n) + " is longer than 78 characters";
    if (n <= static_cast<size_t>(messageWidthCount) && messageWidths[n] != 0 && length > messageWidths[n])
      return "record " + std::to_string(n) + " holds " + std::to_string(length) + " characters where " +
             std::to_string(messageWidths[n]) + " fit";
  }
  return "";
}

std::string pictureFileFault(const uint8_t* bytes, size_t size) {
  if (size != pictureFileBytes) return sizeFault(size, pictureFileBytes);
  int widths[blockKindCount + 1] = {};
  std::string fault = pictureLayoutFault(bytes, widths);
  return fault.empty() ? stripFault(widths) : fault;
}

bool loadPictureFile(const std::string& path, std::string& fault) {
  std::vector<uint8_t> bytes;
  fault = wholeFileFault(path, pictureFileBytes, pictureFileFault, bytes);
  if (!fault.empty()) return false;
  loadPictures(bytes.data());
  return true;
}

namespace {
std::string strokedFontText(const uint8_t* bytes, size_t size) {
  const char* fault = strokedFontFault(bytes, size);
  return fault ? fault : "";
}

// The data files read whole, each with the largest size it may have (the fixed size of the
// glyph font and the pictures; for the stroked font and the message file more than their
// formats can use) and its check.
struct WholeDataFile {
  const char* name;
  size_t limit;
  std::string (*fault)(const uint8_t* bytes, size_t size);
};
const WholeDataFile wholeDataFiles[] = {
    {"litt.chr", 1 << 20, strokedFontText},
    {"3.fnt", glyphFontSize, glyphFontFault},
    {"zenk.hlp", messageRecordBytes * 65535, messageFileFault},
    {"zenk.pic", pictureFileBytes, pictureFileFault},
};
}  // namespace

std::string dataFileFault(const char* name, std::vector<uint8_t>& bytes) {
  for (const WholeDataFile& d : wholeDataFiles)
    if (std::strcmp(d.name, name) == 0) return wholeFileFault(dataPath(name), d.limit, d.fault, bytes);
  return "it is not a data file";
}

std::string batchDataFault() {
  std::vector<uint8_t> bytes;
  const std::string damage = dataFileFault("zenk.hlp", bytes);
  if (!damage.empty()) return "the data file " + dataPath("zenk.hlp") + " is damaged: " + damage;
  return openBlockLibrary() ? "" : blockLibrary.fault;
}

void loadDataFiles() {
  loadStrokedFont();
  loadGlyphFont();
  openMessageFile();
  openLibrary();
  std::vector<uint8_t> pictures = checkedDataFile("zenk.pic", false);
  loadPictures(pictures.data());
}

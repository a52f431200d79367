// Fuzzing the data-file checks: any bytes, written as the data file and read back through the
// program's own open path (its file-type and size rules included), that the check finds sound
// load and draw without a read outside what was loaded. One target per file: ZENK_FUZZ_FILE
// is 1 litt.chr, 2 3.fnt, 3 zenk.hlp, 4 zenk-s.blc, 5 zenk.pic.
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "app/data_files.h"
#include "model/block_library.h"
#include "platform/files.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/stroked_font.h"
#include "ui/messages.h"
#include "ui/screen_text.h"

namespace {
std::string scratch;  // a folder of this process for files that must be read from disk

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Every code of the font in both directions and at the largest size, also off the screen.
void strokedFontRuns(const uint8_t* data, size_t size) {
  if (strokedFontFault(data, size)) return;
  if (registerFont(data, size) < 0) std::abort();  // the check and the registration agree
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  for (int direction : {horizDir, vertDir}) {
    setTextStyle(smallFont, direction, 10);
    outTextXY(0, 100, all);
    outTextXY(600, 190, all);
  }
  setTextStyle(defaultFont, horizDir, 1);
}

void glyphFontRuns(const uint8_t* data, size_t size) {
  if (!glyphFontFault(data, size).empty()) return;
  auto* block = static_cast<uint8_t*>(heapTake(glyphFontSize));
  std::memcpy(block, data, glyphFontSize);
  setGlyphFont(block);
  ShortText all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  drawText(0, 0, all);
  drawTextWithMode(600, 195, notPut, all);
  resetScreenText();
}

void messageFileRuns(const uint8_t* data, size_t size) {
  if (!messageFileFault(data, size).empty()) return;
  const std::string path = scratch + "/zenk.hlp";
  writeFile(path, data, size);
  if (!resetFile(messages.messageFile, path, 79)) std::abort();
  for (int n = 0; n <= messageWidthCount + 1; ++n) {
    ShortText s = messageText(n);
    if (s.size() > 78) std::abort();
  }
  resetMessages();
}

void blockLibraryRuns(const uint8_t* data, size_t size) {
  writeFile(scratch + "/zenk-s.blc", data, size);
  resetBlockLibrary();
  const bool sound = blockLibraryFault(data, size).empty();
  if (openBlockLibrary() != sound) std::abort();  // the opening refuses what the check refuses
  if (!sound) return;
  for (BlockType kind = 1; kind <= blockKindCount; ++kind) {
    LibraryRecord r = readLibraryRecord(kind);
    if (r.paramCount > 7 || libraryParamCount(kind) != r.paramCount) std::abort();
    for (const ShortText& line : r.lines) if (line.size() > 80) std::abort();
    for (const ShortText& name : r.names) if (name.size() > 20) std::abort();
  }
  resetBlockLibrary();
}

// Every picture put at the strip's places and at the screen's corner.
void pictureFileRuns(const uint8_t* data, size_t size) {
  if (!pictureFileFault(data, size).empty()) return;
  loadPictures(data);
  for (int kind = 1; kind <= blockKindCount; ++kind) {
    if (!screenText.picture[kind]) std::abort();
    putImage(3, 153, screenText.picture[kind], copyPut);
    putImage(639 - screenText.pictureWidth[kind], 199 - screenText.pictureHeight[kind], screenText.picture[kind], xorPut);
  }
  for (const uint8_t* cursor : screenText.cursorPicture) if (!cursor) std::abort();
  resetScreenText();
}

// The file as the start reads it: written into the data folder, read whole and checked; only
// when it is sound do its bytes go on to be loaded.
bool readBack(const char* name, const uint8_t* data, size_t size, std::vector<uint8_t>& bytes) {
  writeFile(scratch + "/" + name, data, size);
  const bool sound = dataFileFault(name, bytes).empty();
  if (sound && (bytes.size() != size || std::memcmp(bytes.data(), data, size) != 0)) std::abort();
  return sound;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratch = (std::filesystem::temp_directory_path() / ("zenk_fuzz_" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(scratch);
  std::atexit([] { std::filesystem::remove_all(scratch); });
  setDataDirectory(scratch);
  int driver = cgaDriver, mode = cgaHi;
  initGraph(driver, mode, "");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* const names[] = {"litt.chr", "3.fnt", "zenk.hlp"};
  std::vector<uint8_t> bytes;
  if (ZENK_FUZZ_FILE == 4) {
    blockLibraryRuns(data, size);  // the library reads its own file
  } else if (readBack(ZENK_FUZZ_FILE <= 3 ? names[ZENK_FUZZ_FILE - 1] : "zenk.pic", data, size, bytes)) {
    switch (ZENK_FUZZ_FILE) {
      case 1: strokedFontRuns(bytes.data(), bytes.size()); break;
      case 2: glyphFontRuns(bytes.data(), bytes.size()); break;
      case 3: messageFileRuns(bytes.data(), bytes.size()); break;
      default: pictureFileRuns(bytes.data(), bytes.size()); break;
    }
  }
  ioResult();
  return 0;
}

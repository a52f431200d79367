#include "screen_text.h"
#include <cstring>
#include "platform/charset.h"
#include "platform/files.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/program_end.h"

ScreenTextState screenText;

void setGlyphFont(uint8_t* fontBlock) {
  screenText.glyphFont = fontBlock;
  for (int c = 1; c < 256; ++c) screenText.glyph[c] = fontBlock + 14 * (c - 1);
}

namespace {
// The glyphs of s from (x, y) in a put mode, each cut to its first `rows` rows (of ten).
void putGlyphs(int x, int y, int mode, const ShortText& s, int rows) {
  for (size_t i = 0; i < s.size(); ++i) {
    const uint8_t* g = screenText.glyph[static_cast<uint8_t>(s[i])];
    if (!g) continue;
    uint8_t cell[4 + 10];
    std::memcpy(cell, g, static_cast<size_t>(4 + rows));
    cell[2] = static_cast<uint8_t>(rows - 1), cell[3] = 0;
    putImage(x + 8 * static_cast<int>(i), y, cell, mode);
  }
}
}  // namespace

void drawTextWithMode(int x, int y, int mode, const ShortText& s) { putGlyphs(x, y, mode, s, 10); }

void drawText(int x, int y, const ShortText& s) { drawTextWithMode(x, y, copyPut, s); }

void drawGlyphRows(int x, int y, int mode, const ShortText& s) { putGlyphs(x, y, mode, s, 8); }

ShortText convertText(const ShortText& s) {
  ShortText out = s;
  for (char& c : out) c = static_cast<char>(conversionTable[static_cast<uint8_t>(c)]);
  return out;
}

namespace {
uint16_t word(const uint8_t* p, int k) {
  return static_cast<uint16_t>(p[2 * k] | (p[2 * k + 1] << 8));
}

// The picture at p when its whole image lies inside the buffer, else none: a damaged file
// gives wrong pictures, never a read outside the buffer.
const uint8_t* pictureAt(size_t offset) {
  if (offset + 4 > pictureBufferSize) return nullptr;
  const uint8_t* p = screenText.pictureBuffer + offset;
  size_t rowBytes = (word(p, 0) + 8u) / 8u, rows = word(p, 1) + 1u;
  return pictureBufferSize - offset >= 4 + rowBytes * rows ? p : nullptr;
}
}  // namespace

void loadPictures(const uint8_t* bytes) {
  screenText.pictureBuffer = static_cast<uint8_t*>(heapTake(pictureBufferSize));
  std::memcpy(screenText.pictureBuffer, bytes, pictureBufferSize);
  const uint8_t* block = bytes + pictureBufferSize;
  // Each picture begins where the one before it began plus that one's length.
  size_t offset = 0;
  for (int kind = 1; kind <= blockPictureCount; ++kind) {
    screenText.picture[kind] = pictureAt(offset);
    offset += word(block, kind - 1);
  }
  for (int j = 0; j < 5; ++j) {
    screenText.cursorPicture[j] = pictureAt(offset);
    if (j < 4) offset += word(block, 51 + j + 1);
  }
  block += 128;
  for (int kind = 1; kind <= blockPictureCount; ++kind) {
    screenText.pictureWidth[kind] = block[2 * (kind - 1)];
    screenText.pictureHeight[kind] = block[2 * (kind - 1) + 1];
  }
}

void resetScreenText() {
  uint8_t flag = 0;
  if (screenText.glyphFont) heapGive(screenText.glyphFont, glyphFontSize);
  if (screenText.pictureBuffer) heapGive(screenText.pictureBuffer, pictureBufferSize);
  screenText = ScreenTextState{};
  screenText.displayCodeFlag = flag;
}

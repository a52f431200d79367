/*
 * Checks a stroked font held in memory and walks its glyphs without copying the data.
 * readStrokedFont fills a font only when strokedFontFault finds nothing wrong, and the walk relies
 * on that, since it does not compare its position with the size. startStrokes places a cursor and
 * nextStroke moves it from point to point until the end pair.
 */
#include "stroked_font.h"
#include <cstring>

namespace {
constexpr size_t headerSize = 8;
constexpr size_t entrySize = 3;
constexpr int8_t marker = -128;  // x of the pen-up and end pairs

size_t entryAt(const StrokedFont& font, int code) {
  // With first = 32, code 65 has its entry at 8 + 3 * 33 = 107: a low and a high offset byte, then
  // the advance.
  return headerSize + entrySize * static_cast<size_t>(code - font.first);
}

size_t listOffset(const StrokedFont& font, int code) {
  size_t e = entryAt(font, code);
  return font.data[e] | (static_cast<size_t>(font.data[e + 1]) << 8);
}

// A stroke list lies inside the data and ends with the end pair; only the two marker pairs
// use x = -128.
bool listIsSound(const uint8_t* data, size_t size, size_t offset) {
  for (size_t p = offset; p + 1 < size; p += 2) {
    int8_t x = static_cast<int8_t>(data[p]), y = static_cast<int8_t>(data[p + 1]);
    if (x != marker) continue;
    if (y == marker) return true;
    if (y != 0) return false;
  }
  return false;
}
}  // namespace

const char* strokedFontFault(const void* data, size_t size) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  if (bytes == nullptr || size < headerSize || std::memcmp(bytes, "ZSF1", 4) != 0)
    return "it does not begin as a stroked font (ZSF1)";
  StrokedFont f;
  f.first = bytes[4];
  f.last = bytes[5];
  // The entry after the last one marks the table's end: codes 32 to 126 need 8 + 3 * 95 = 293
  // bytes.
  if (f.first > f.last || entryAt(f, f.last + 1) > size) return "its glyph table lies outside it";
  f.data = bytes;
  for (int code = f.first; code <= f.last; ++code) {
    if (bytes[entryAt(f, code) + 2] == 0) continue;  // no glyph: its offset is not used
    size_t offset = listOffset(f, code);
    if (offset >= size || !listIsSound(bytes, size, offset)) return "a stroke list lies outside it or has no end";
  }
  return nullptr;
}

bool readStrokedFont(const void* data, size_t size, StrokedFont& font) {
  if (strokedFontFault(data, size)) return false;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  font = StrokedFont{bytes, size, bytes[4], bytes[5], bytes[6], bytes[7]};
  return true;
}

int strokedAdvance(const StrokedFont& font, uint8_t code) {
  if (font.data == nullptr || code < font.first || code > font.last) return 0;
  return font.data[entryAt(font, code) + 2];
}

StrokeWalk startStrokes(const StrokedFont& font, uint8_t code) {
  StrokeWalk walk;
  // A code without a glyph leaves p null, so nextStroke returns false at once.
  if (strokedAdvance(font, code) > 0) walk.p = font.data + listOffset(font, code);
  return walk;
}

bool nextStroke(StrokeWalk& walk, bool& draws, int& fromX, int& fromY) {
  while (walk.p != nullptr) {
    int8_t x = static_cast<int8_t>(walk.p[0]), y = static_cast<int8_t>(walk.p[1]);
    // A marker yields no point but lifts the pen, so the point after it is a move and the ones
    // following draw.
    if (x == marker) {
      walk.penDown = false;
      walk.p = y == marker ? nullptr : walk.p + 2;
      continue;
    }
    walk.p += 2;
    draws = walk.penDown;
    fromX = walk.x, fromY = walk.y;
    walk.x = x, walk.y = y;
    walk.penDown = true;
    return true;
  }
  return false;
}

// The stroked font (litt.chr, "ZSF1"): reading a font held in memory and walking the strokes of a
// glyph. Glyph coordinates are font units, x to the right of the origin, y up from the base line.
#pragma once
#include <cstddef>
#include <cstdint>

struct StrokedFont {
  const uint8_t* data = nullptr;  // the caller's memory, kept while the font is in use
  size_t size = 0;
  int first = 0, last = -1;       // codes that have an entry
  int ascent = 0, descent = 0;
};

// Checks the layout (magic, code range, table and every stroke list inside the data, each list
// ended) and fills `font`. False for a damaged font; `font` is then unchanged.
bool readStrokedFont(const void* data, size_t size, StrokedFont& font);
// What is wrong with a font's layout, or nullptr when it is sound.
const char* strokedFontFault(const void* data, size_t size);
// The advance width of a code in units; 0 when the code has no glyph.
int strokedAdvance(const StrokedFont& font, uint8_t code);

// A cursor over one glyph's stroke list.
struct StrokeWalk {
  const uint8_t* p = nullptr;  // next pair, or nullptr when the list has ended
  bool penDown = false;        // whether the next point draws from the last one
  int x = 0, y = 0;            // the last point
};

StrokeWalk startStrokes(const StrokedFont& font, uint8_t code);
// Advances to the next point: true with the point in walk.x/y and, when `draws`, the line from
// (fromX, fromY); false at the end of the list.
bool nextStroke(StrokeWalk& walk, bool& draws, int& fromX, int& fromY);

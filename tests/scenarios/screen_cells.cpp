/*
 * Turns a shot's pixels back into characters by looking up each 8x8 cell in a map from glyph
 * pattern to code. The map is built from the font file on first use and then shared by later
 * calls. cellText and invertedRuns need only the cells that readCells returns.
 */
#include "screen_cells.h"
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include "scenario.h"

namespace {
using GlyphRows = std::array<unsigned char, 8>;

// The bitmap font's glyph rows by their pattern; character c is glyph c - 1, 14 bytes each
// (4 of header, then 10 rows). Blank and the lowest code win where two glyphs look alike.
const std::map<GlyphRows, int>& glyphCodes() {
  static std::map<GlyphRows, int> codes = [] {
    std::ifstream in(std::string(ZENK_TEST_DATA_DIR) + "/3.fnt", std::ios::binary);
    std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::map<GlyphRows, int> m;
    m[GlyphRows{}] = ' ';
    // Only whole 14-byte glyphs count; without the font file, blank stays the one known pattern.
    for (int c = 1; c <= 255 && 14 * c <= static_cast<int>(font.size()); ++c) {
      GlyphRows rows;
      // For c = 65 the rows are bytes 900 to 907.
      for (int r = 0; r < 8; ++r) rows[r] = static_cast<unsigned char>(font[14 * (c - 1) + 4 + r]);
      m.emplace(rows, c);
    }
    return m;
  }();
  return codes;
}
}  // namespace

std::vector<ScreenCell> readCells(const RgbImage& shot, int y, int x0) {
  std::vector<ScreenCell> cells;
  // A partial cell at the right edge is dropped: 640 pixels from x0 = 154 give 60 cells.
  for (int x = x0; x + 8 <= shot.width; x += 8) {
    GlyphRows rows{}, inverse{};
    for (int r = 0; r < 8; ++r) {
      // The leftmost pixel ends up in the top bit.
      for (int k = 0; k < 8; ++k) rows[r] = static_cast<unsigned char>(rows[r] << 1 | lit(shot, x + k, y + r));
      inverse[r] = static_cast<unsigned char>(~rows[r]);
    }
    ScreenCell cell;
    auto normal = glyphCodes().find(rows), inverted = glyphCodes().find(inverse);
    // Tested first, so that a solid glyph in the font could not claim an all-lit cell.
    if (inverse == GlyphRows{}) cell = {' ', CellLook::inverted};
    else if (normal != glyphCodes().end()) cell = {normal->second, CellLook::normal};
    else if (inverted != glyphCodes().end()) cell = {inverted->second, CellLook::inverted};
    cells.push_back(cell);
  }
  return cells;
}

std::string cellText(const std::vector<ScreenCell>& cells) {
  std::string s;
  for (const ScreenCell& c : cells) s += c.look == CellLook::mixed ? '~' : static_cast<char>(c.code);
  return s;
}

std::vector<std::string> invertedRuns(const std::vector<ScreenCell>& cells) {
  std::vector<std::string> runs;
  bool inRun = false;
  for (const ScreenCell& c : cells) {
    // A mixed cell ends a run just as a normal one does.
    if (c.look != CellLook::inverted) {
      inRun = false;
      continue;
    }
    if (!inRun) runs.emplace_back();
    runs.back() += static_cast<char>(c.code);
    inRun = true;
  }
  return runs;
}

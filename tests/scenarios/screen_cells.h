// Reading the texts of a shot back cell by cell with the program's own glyph font, so that a
// test can see which cells of a line are drawn normally, inverted, or neither (a box or a
// frame line that cuts through a character).
#pragma once
#include <string>
#include <vector>
#include "platform/render.h"

enum class CellLook { normal, inverted, mixed };

struct ScreenCell {
  int code = 0;  // the character the cell shows (0 for a mixed cell)
  CellLook look = CellLook::mixed;
};

// The 8-pixel cells of the row of glyphs whose top is at y, from x = x0 on (80 cells when
// x0 = 0). A cell whose eight rows are one glyph's (drawn copy, or not-put) is that glyph; an
// all-lit cell is an inverted blank.
std::vector<ScreenCell> readCells(const RgbImage& shot, int y, int x0 = 0);

// The text of the cells (a mixed cell shows as '~').
std::string cellText(const std::vector<ScreenCell>& cells);

// The runs of inverted cells as texts, left to right.
std::vector<std::string> invertedRuns(const std::vector<ScreenCell>& cells);

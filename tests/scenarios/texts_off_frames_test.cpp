// Texts drawn inside framed windows keep clear of the frames: the message box's title, text
// line and key prompt, the file boxes' first letter, and the start screen's title lines
// centred in their frame.
#include <gtest/gtest.h>
#include "scenario.h"
#include "screen_cells.h"

namespace {
// The text of `count` cells from (x, y), or "" when one of them is cut by a line.
std::string readText(const RgbImage& shot, int x, int y, int count) {
  std::string s = cellText(readCells(shot, y, x)).substr(0, static_cast<size_t>(count));
  return s.find('~') == std::string::npos ? s : "";
}

// Line `row` (from 1) of a text dump, as its UTF-8 code points.
std::u32string dumpLine(const std::string& dump, int row) {
  size_t start = 0;
  for (int r = 1; r < row; ++r) start = dump.find('\n', start) + 1;
  std::string line = dump.substr(start, dump.find('\n', start) - start);
  std::u32string out;
  for (size_t i = 0; i < line.size();) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
    for (int k = 1; k < n; ++k) cp = cp << 6 | (static_cast<unsigned char>(line[i + k]) & 0x3F);
    out += cp;
    i += static_cast<size_t>(n);
  }
  return out;
}
}  // namespace

TEST(TextsOffFrames, TheMessageBoxKeepsItsTextsOffItsFrameAndApart) {
  // Message 15 (one text line): the box (88, 72)-(560, 98), its inner frame (93, 74)-(555, 96).
  ScenarioRun run = runScenario("Enter F7 F5", {}, withZenkIns);
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  const RgbImage& shot = run.shot;
  EXPECT_EQ(litIn(shot, 93, 96, 555, 96), 555 - 93 + 1) << "the inner frame's bottom line";
  EXPECT_EQ(litIn(shot, 272, 79, 375, 79), 0) << "a blank row between the title and the first line";
  EXPECT_EQ(readText(shot, 272, 71, 7), "") << "the title's band stops above its glyphs' last row";
  EXPECT_NE(readText(shot, 102, 80, 8), "") << "the first text line";
  EXPECT_EQ(readText(shot, 218, 88, 13), "Press any key");
}

TEST(TextsOffFrames, AFileBoxsFirstLetterStandsApartFromTheFrame) {
  ScenarioRun run = runScenario("Enter F5 Enter \"nosuch\" Enter", {}, withZenkIns);
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  const RgbImage& shot = run.shot;
  int x1 = 4;  // the box's left edge: the first lit pixel of its middle row, right of the screen's frame
  while (x1 < 320 && !lit(shot, x1, 116)) ++x1;
  ASSERT_LT(x1, 320);
  EXPECT_TRUE(lit(shot, x1 + 5, 116)) << "the inner frame";
  EXPECT_EQ(litIn(shot, x1 + 6, 107, x1 + 7, 125), 0) << "two clear columns inside the inner frame";
  std::string text = readText(shot, x1 + 8, 112, 40);
  EXPECT_EQ(text.rfind("The file cannot be opened", 0), 0u) << text;
}

TEST(TextsOffFrames, TheStartScreensTitleLinesAreCentredInTheirFrame) {
  ScenarioRun run = runScenario("", {}, withZenkIns);
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  for (int row : {4, 5, 6}) {
    std::u32string line = dumpLine(run.text, row);
    ASSERT_GE(line.size(), 69u) << row;
    // Between the blue box's sides (columns 10 and 69): as many blanks left as right.
    std::u32string inside = line.substr(10, 58);
    size_t left = inside.find_first_not_of(U' '), right = inside.size() - 1 - inside.find_last_not_of(U' ');
    ASSERT_NE(left, std::u32string::npos) << row;
    EXPECT_LE(left > right ? left - right : right - left, 1u) << "row " << row << ": " << left << " left, " << right << " right";
  }
}

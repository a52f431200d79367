/*
 * Writes through the console and reads the cells back from the shared screen memory. The fixture
 * resets the screen and the console and then sets the co80 mode, so window, colours and cursor
 * start alike in each test. Window positions count from 1, while screen.text and the screen's
 * cursor fields count from 0.
 */
#include <gtest/gtest.h>
#include <string>
#include "platform/console.h"
#include "platform/screen.h"

namespace {
std::string row(int y, int x1, int x2) {  // 1-based screen cells
  std::string s;
  for (int x = x1; x <= x2; ++x) s += static_cast<char>(screen.text[y - 1][x - 1].ch);
  return s;
}

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetScreen();
    resetConsole();
    textMode(co80);
  }
};
}  // namespace

TEST_F(ConsoleTest, WritesInsideTheWindowAndWraps) {
  textWindow(11, 3, 15, 6);  // 5 x 4 cells
  writeText("abcdefg");
  EXPECT_EQ(row(3, 10, 16), " abcde ");
  EXPECT_EQ(row(4, 10, 16), " fg    ");
  EXPECT_EQ(whereX(), 3);
  EXPECT_EQ(whereY(), 2);
  // Window column 3 is screen column 13 counted from 1, so 12 counted from 0.
  EXPECT_EQ(screen.cursorColumn, 12);
  EXPECT_EQ(screen.cursorRow, 3);
}

TEST_F(ConsoleTest, ScrollsOnlyTheWindowAtItsBottom) {
  gotoXY(1, 1);
  writeText("outside");
  textWindow(11, 3, 15, 5);
  writeLine("1");
  writeLine("2");
  writeLine("3");  // the line feed after "3" scrolls
  writeText("4");
  EXPECT_EQ(row(3, 11, 15), "2    ");
  EXPECT_EQ(row(4, 11, 15), "3    ");
  EXPECT_EQ(row(5, 11, 15), "4    ");
  EXPECT_EQ(row(1, 1, 7), "outside");
  EXPECT_EQ(row(2, 11, 15), "     ");
}

TEST_F(ConsoleTest, LastCellOfTheWindowScrollsAtOnce) {
  textWindow(1, 1, 3, 2);
  // The "f" fills the last cell, which scrolls "def" up to row 1 and leaves the cursor on an empty
  // row 2.
  writeText("abcdef");
  EXPECT_EQ(row(1, 1, 3), "def");
  EXPECT_EQ(row(2, 1, 3), "   ");
  EXPECT_EQ(whereY(), 2);
  EXPECT_EQ(whereX(), 1);
}

TEST_F(ConsoleTest, ColoursClearAndPositions) {
  textColor(14);
  textBackground(1);
  clrScr();
  // The background goes into the high four bits: 1 * 16 + 14 = 0x1E.
  EXPECT_EQ(screen.text[24][79].attr, 0x1E);
  writeText("x");
  EXPECT_EQ(screen.text[0][0].attr, 0x1E);
  gotoXY(81, 1);  // outside the window: ignored
  EXPECT_EQ(whereX(), 2);
  gotoXY(5, 2);
  writeText("abc");
  gotoXY(6, 2);
  clrEol();
  EXPECT_EQ(row(2, 5, 7), "a  ");
  // The return goes to column 1, and the backspace steps back over the Z so that Y replaces it.
  writeText("\rZ\bY");
  EXPECT_EQ(row(2, 1, 1), "Y");
}

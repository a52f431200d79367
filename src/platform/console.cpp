/*
 * Keeps a character grid in screen.text as a terminal would, working from one shared state of
 * window, cursor and attribute. Text flows from writeLine through writeText to putChar, which
 * stores cells or obeys control codes and scrolls through lineFeed; after the whole string the
 * screen's own cursor is placed and the screen touched. During start-up a static initialiser
 * points runtimeErrorEcho at writeLine.
 */
#include "console.h"
#include <algorithm>
#include "screen.h"
#include "speaker.h"
#include "clock.h"
#include "program_end.h"

namespace {
struct ConsoleState {
  int left = 1, top = 1, right = textColumns, bottom = textRows;  // window, 1-based inclusive
  int x = 1, y = 1;                                                // cursor, window-relative
  uint8_t attr = 7;
};
ConsoleState con;

// Window and cursor both count from 1 and the grid from 0, hence the 2: with left = 10, x = 1
// gives column 9. Callers keep x and y inside the window.
TextCell& cellAt(int x, int y) { return screen.text[con.top + y - 2][con.left + x - 2]; }

void placeHardwareCursor() {
  screen.cursorColumn = con.left + con.x - 2;
  screen.cursorRow = con.top + con.y - 2;
}

int windowWidth() { return con.right - con.left + 1; }
int windowHeight() { return con.bottom - con.top + 1; }

void blankRow(int y, int fromX) {
  for (int x = fromX; x <= windowWidth(); ++x) cellAt(x, y) = {' ', con.attr};
}

// Rows are copied from the top down, so that each is read before it is overwritten.
void scrollUp() {
  for (int y = 1; y < windowHeight(); ++y)
    for (int x = 1; x <= windowWidth(); ++x) cellAt(x, y) = cellAt(x, y + 1);
  blankRow(windowHeight(), 1);
}

void lineFeed() {
  if (con.y < windowHeight()) ++con.y;
  else scrollUp();
}

void beep() {
  sound(800);
  delayMs(200);
  noSound();
}

void putChar(uint8_t c) {
  switch (c) {
    case 7: beep(); return;
    case 8: if (con.x > 1) --con.x; return;
    case 10: lineFeed(); return;
    case 13: con.x = 1; return;
    default: break;
  }
  cellAt(con.x, con.y) = {c, con.attr};
  // The wrap comes right after the last column is drawn, so filling the bottom right cell scrolls
  // the window.
  if (++con.x > windowWidth()) {  // wrap at the right edge, scroll at the bottom
    con.x = 1;
    lineFeed();
  }
}
}  // namespace

void showTextCursor(bool visible) {
  if (screen.cursorVisible == visible) return;
  screen.cursorVisible = visible;
  touchScreen();
}

void textMode(int) {
  // Reset first, so that clrScr covers the full screen in attribute 7.
  con = ConsoleState{};
  screen.mode = DisplayMode::text;
  screen.cursorVisible = false;
  clrScr();
}

void textWindow(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x2 > textColumns || y2 > textRows || x1 > x2 || y1 > y2) return;
  con.left = x1, con.top = y1, con.right = x2, con.bottom = y2;
  con.x = con.y = 1;
  placeHardwareCursor();
}

void clrScr() {
  for (int y = 1; y <= windowHeight(); ++y) blankRow(y, 1);
  con.x = con.y = 1;
  placeHardwareCursor();
  touchScreen();
}

void clrEol() {
  blankRow(con.y, con.x);
  touchScreen();
}

void gotoXY(int x, int y) {
  if (x < 1 || y < 1 || x > windowWidth() || y > windowHeight()) return;
  con.x = x, con.y = y;
  placeHardwareCursor();
}

int whereX() { return con.x; }
int whereY() { return con.y; }

void textColor(int colour) { con.attr = static_cast<uint8_t>((con.attr & 0x70) | (colour & 15)); }

void textBackground(int colour) {
  // The background sits in bits 4 to 6: colour 1 turns 0x07 into 0x17.
  con.attr = static_cast<uint8_t>((con.attr & 0x0F) | ((colour & 7) << 4));
}

void writeText(std::string_view s) {
  for (char c : s) putChar(static_cast<uint8_t>(c));
  placeHardwareCursor();
  touchScreen();
}

void writeLine(std::string_view s) {
  writeText(s);
  writeText("\r\n");
}

void resetConsole() { con = ConsoleState{}; }

namespace {
// The run-time error report goes onto the console as soon as the console is part of the program.
const bool reportOnConsole = (runtimeErrorEcho = writeLine, true);
}  // namespace

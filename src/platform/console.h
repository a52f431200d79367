// The text console with CRT semantics: a current window (1-based, inclusive), the cursor inside
// it; writes advance the cursor, wrap at the window's right edge and scroll the window at its
// bottom. Characters are display codes; attributes are 16 foreground and 8 background colours.
#pragma once
#include <string_view>

constexpr int co80 = 3;  // the 80 x 25 colour text mode

// Sets the text mode: full-screen window, light grey on black, screen cleared, display on text.
void textMode(int mode);
void textWindow(int x1, int y1, int x2, int y2);
void clrScr();
void clrEol();
// Cursor position relative to the window, 1-based; positions outside the window are ignored.
void gotoXY(int x, int y);
int whereX();
int whereY();
void textColor(int colour);       // 0..15 (bit 7 blink is dropped)
void textBackground(int colour);  // 0..7
// Writes characters at the cursor; 13 returns to the window's left edge, 10 goes down a line
// (scrolling at the bottom), 8 moves left, 7 beeps; every other code is drawn.
void writeText(std::string_view s);
// writeText then carriage return and line feed.
void writeLine(std::string_view s);
// Shows or hides the hardware cursor: an underline in the two lowest rows of the cell at the
// cursor, in that cell's foreground colour (hidden at power-on and by textMode).
void showTextCursor(bool visible);

// Resets the console's state (for tests).
void resetConsole();

// Writing the help texts on the text screen: records at window positions, in the browser's
// colours, the page body and the footer every page ends with.
#pragma once
#include <string_view>
#include "ui/messages.h"

// A text window, columns and rows of the whole screen, 1-based and inclusive.
struct TextRect {
  int x1, y1, x2, y2;
};
constexpr TextRect wholeScreen{1, 1, 80, 25};
constexpr TextRect pageWindow{2, 4, 79, 21};  // where most pages and all choice rows stand

void setWindow(const TextRect& r);
// Record n (converted for the display when asked) at the cursor; writeRecordAt goes to the
// window position (x, y) first.
void writeRecord(MessageNumber n);
void writeRecordAt(int x, int y, MessageNumber n);
void writeAt(int x, int y, std::string_view s);
// A line break: back to the window's left edge, one row down.
void lineBreak();
// Records first..last, each followed by a line break.
void writeRecordLines(MessageNumber first, MessageNumber last);

void titleColours();     // red on white
void bodyColours();      // yellow on blue
void selectedColours();  // yellow on magenta
void hintColours();      // white on blue

// Clears the page body (columns x1..79 of rows 4..20) in yellow on blue.
void clearPageBody(int x1 = 2);
// The footer on the top edge of the bottom box: records 215 and 216, white on blue.
void drawFooter();

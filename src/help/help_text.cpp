/*
 * Writes the help texts through the console's current window and colours. Both persist between
 * calls, so a caller sets them before it writes a record.
 */
#include "help/help_text.h"
#include "platform/console.h"
#include "ui/popups.h"

void setWindow(const TextRect& r) { textWindow(r.x1, r.y1, r.x2, r.y2); }

void writeRecord(MessageNumber n) { writeText(screenMessageText(n)); }

void writeRecordAt(int x, int y, MessageNumber n) {
  gotoXY(x, y);
  writeRecord(n);
}

void writeAt(int x, int y, std::string_view s) {
  gotoXY(x, y);
  writeText(s);
}

void lineBreak() { writeText("\r\n"); }

void writeRecordLines(MessageNumber first, MessageNumber last) {
  for (MessageNumber n = first; n <= last; ++n) {
    writeRecord(n);
    lineBreak();
  }
}

void titleColours() { setTextColors(red, white); }
void bodyColours() { setTextColors(yellow, blue); }
void selectedColours() { setTextColors(yellow, magenta); }
void hintColours() { setTextColors(white, blue); }

void clearPageBody(int x1) {
  textWindow(x1, 4, 79, 20);
  bodyColours();
  clrScr();
}

void drawFooter() {
  // Positions count from the window's corner, so the whole screen must be selected before the
  // footer's coordinates apply; window and colours stay that way afterwards.
  setWindow(wholeScreen);
  hintColours();
  writeRecordAt(9, 21, 215);
  writeRecordAt(37, 21, 216);
}

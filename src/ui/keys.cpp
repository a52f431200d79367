#include "keys.h"
#include "platform/clock.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "ui/screen_text.h"

KeysState keys;

const uint8_t commandKeyTable[37] = {
    59, 60, 61, 62, 63, 64, 65, 66, 67, 68,            // F1 .. F10
    71, 72, 73, 75, 77, 79, 80, 81, 82, 83,            // Home Up PgUp Left Right End Down PgDn Ins Del
    104, 105, 106, 107, 108, 109, 110, 111, 112, 113,  // Alt-F1 .. Alt-F10
    27, 13, '8', '2', '4', '6', 8};                    // ESC Enter 8 2 4 6 Backspace

const int cursorHotSpot[5][2] = {{-4, -2}, {-3, -3}, {0, -3}, {-3, 0}, {-3, -3}};

CommandCode readCommandKey() {
  uint8_t c = readKey();
  keys.lastKeyChar = c;
  keys.lastKeyExtended = c == 0;
  int first = cmdEsc, last = cmdBackspace;  // plain keys match only the codes 30..36
  if (c == 0) {
    keys.lastKeyChar = readKey();
    first = cmdF1, last = cmdAltF10;
  }
  CommandCode result = cmdOther;
  for (int code = first; code <= last; ++code)
    if (commandKeyTable[code] == keys.lastKeyChar) result = static_cast<CommandCode>(code);
  return result;
}

void toggleCursor() {
  int shape = keys.cursorShape;
  if (const uint8_t* pic = screenText.cursorPicture[shape])
    putImage(keys.cursorX + cursorHotSpot[shape][0], keys.cursorY + cursorHotSpot[shape][1], pic,
             xorPut);
  if (shape == 0)  // the centre of the cross-hair shows too
    putPixel(keys.cursorX, keys.cursorY, getPixel(keys.cursorX, keys.cursorY) == 0 ? 15 : 0);
}

namespace {
// Up to `times` waits of 20 ms, ending early when a key is waiting; true when one is.
bool waitSteps(int times) {
  for (int i = 0; i < times; ++i) {
    delayMs(20);
    if (keyPressed()) return true;
  }
  return false;
}
}  // namespace

void waitKeyWithCursor() {
  for (;;) {
    if (waitSteps(10)) return;
    toggleCursor();
    waitSteps(10);
    toggleCursor();
    if (keyPressed()) return;
  }
}

void resetKeys() { keys = KeysState{}; }

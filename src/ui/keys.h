// Command keys and the graphics cursor: readCommandKey turns every key into a CommandCode;
// the cursor is drawn and erased by exclusive-or and blinks while the program waits.
#pragma once
#include <cstdint>

using CommandCode = uint8_t;

// Codes 0-9 F1-F10, 10 Home, 11 Up, 12 PgUp, 13 Left, 14 Right, 15 End, 16 Down, 17 PgDn,
// 18 Ins, 19 Del, 20-29 Alt-F1-Alt-F10, 30 ESC, 31 Enter, 32-35 the digits 8 2 4 6,
// 36 Backspace, 37 any other key.
enum : CommandCode {
  cmdF1 = 0, cmdF2, cmdF3, cmdF4, cmdF5, cmdF6, cmdF7, cmdF8, cmdF9, cmdF10,
  cmdHome = 10, cmdUp, cmdPgUp, cmdLeft, cmdRight, cmdEnd, cmdDown, cmdPgDn, cmdIns, cmdDel,
  cmdAltF1 = 20, cmdAltF10 = 29,
  cmdEsc = 30, cmdEnter, cmdDigit8, cmdDigit2, cmdDigit4, cmdDigit6, cmdBackspace,
  cmdOther = 37
};

struct KeysState {
  uint8_t lastKeyChar = 0;  // the character of the last plain key, or the scan code
  bool lastKeyExtended = false;  // the last key was an extended key (0 and a scan code)
  int cursorX = 63;         // the cursor's point on the screen
  int cursorY = 33;
  uint8_t cursorShape = 0;  // 0 the cross-hair, 1-4 the arrows of the four line directions
};
extern KeysState keys;

// The byte each code matches: scan codes for 0-29, characters for 30-36.
extern const uint8_t commandKeyTable[37];
// The hot-spot offset of each cursor picture.
extern const int cursorHotSpot[5][2];

// Waits for a key (no echo) and gives its code; sets keys.lastKeyChar.
CommandCode readCommandKey();
// Draws the cursor where it is not drawn and erases it where it is (exclusive-or).
void toggleCursor();
// Blinks the cursor (200 ms shown, 200 ms hidden) until a key is waiting, without reading it;
// the cursor is drawn on return when it was drawn on entry.
void waitKeyWithCursor();
void resetKeys();

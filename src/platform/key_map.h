// Keys of the host keyboard turned into the bytes a DOS PC delivers for them. The window
// backend translates its own key events into HostKey; this mapping knows nothing of them, so it
// can be tested alone. Printable characters are not mapped here: they arrive as typed text.
#pragma once
#include <cstdint>

// The host keys that give a PC code of their own (letters only together with Ctrl or Alt).
enum class HostKey : uint8_t {
  none,
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
  up, down, left, right, home, end, pageUp, pageDown, insert, del,
  escape, enter, backspace, tab,
  keypad0, keypad1, keypad2, keypad3, keypad4, keypad5, keypad6, keypad7, keypad8, keypad9,
  keypadPeriod, keypadEnter,
  letterA, letterB, letterC, letterD, letterE, letterF, letterG, letterH, letterI, letterJ,
  letterK, letterL, letterM, letterN, letterO, letterP, letterQ, letterR, letterS, letterT,
  letterU, letterV, letterW, letterX, letterY, letterZ,
};

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool numLock = false;
};

// What one key press gives: no byte, a plain key (one byte) or an extended key (0, scan code).
// `typed` is the character the host may also send as text for this press (0 when the text is
// the key's only delivery): the backend drops that text, so that a key never arrives twice.
struct PcKey {
  uint8_t count = 0;
  uint8_t bytes[2] = {0, 0};
  char typed = 0;
};

PcKey mapHostKey(HostKey key, KeyModifiers mods);

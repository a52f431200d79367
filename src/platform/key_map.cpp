#include "key_map.h"
#include "keyboard.h"

namespace {
// Scan codes of F11 and F12: plain, Shift, Ctrl, Alt.
const uint8_t f11Scans[4] = {133, 135, 137, 139};
const uint8_t f12Scans[4] = {134, 136, 138, 140};

// The cursor keys: plain scan code and the one the BIOS gives with Ctrl held (the keys it has
// no Ctrl code for keep their own).
struct CursorKey {
  HostKey key;
  uint8_t scan;
  uint8_t ctrlScan;
};
const CursorKey cursorKeys[] = {
    {HostKey::home, scanHome, 119},    {HostKey::up, scanUp, scanUp},
    {HostKey::pageUp, scanPgUp, 132},  {HostKey::left, scanLeft, 115},
    {HostKey::right, scanRight, 116},  {HostKey::end, scanEnd, 117},
    {HostKey::down, scanDown, scanDown}, {HostKey::pageDown, scanPgDn, 118},
    {HostKey::insert, scanIns, scanIns}, {HostKey::del, scanDel, scanDel},
};

// The keypad without NumLock is the cursor block: keypad 0..9 and the period (none for 5).
const HostKey keypadCursor[11] = {
    HostKey::insert, HostKey::end,  HostKey::down,  HostKey::pageDown, HostKey::left,
    HostKey::none,   HostKey::right, HostKey::home, HostKey::up,       HostKey::pageUp,
    HostKey::del};

// PC scan codes of the letter keys A..Z (the US layout), for Alt-letter.
const uint8_t letterScans[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

PcKey plain(uint8_t ch, char typed = 0) { return {1, {ch, 0}, typed}; }
PcKey extended(uint8_t scan, char typed = 0) { return {2, {0, scan}, typed}; }

int offset(HostKey key, HostKey first) {
  return static_cast<int>(key) - static_cast<int>(first);
}
bool inRange(HostKey key, HostKey first, HostKey last) {
  return key >= first && key <= last;
}

// 0 plain, 1 Shift, 2 Ctrl, 3 Alt: the BIOS looks at Alt first, then Ctrl, then Shift.
int shiftState(KeyModifiers mods) { return mods.alt ? 3 : mods.ctrl ? 2 : mods.shift ? 1 : 0; }

PcKey functionKey(HostKey key, KeyModifiers mods) {
  const int state = shiftState(mods);
  if (key == HostKey::f11) return extended(f11Scans[state]);
  if (key == HostKey::f12) return extended(f12Scans[state]);
  const uint8_t first[4] = {scanF1, scanShiftF1, scanCtrlF1, scanAltF1};
  return extended(static_cast<uint8_t>(first[state] + offset(key, HostKey::f1)));
}

PcKey cursorKey(HostKey key, KeyModifiers mods) {
  for (const CursorKey& c : cursorKeys)
    if (c.key == key) return extended(mods.ctrl && !mods.alt ? c.ctrlScan : c.scan);
  return {};
}

// Shift turns NumLock round for the keypad, as on the PC. The host may type the digit even when
// the key is read as a cursor key (its NumLock state can differ from ours), so the digit's text
// is dropped either way.
PcKey keypadKey(HostKey key, KeyModifiers mods) {
  const int index = offset(key, HostKey::keypad0);
  const char ch = index == 10 ? '.' : static_cast<char>('0' + index);
  if (mods.numLock != mods.shift) return plain(static_cast<uint8_t>(ch), ch);
  KeyModifiers unshifted = mods;
  unshifted.shift = false;
  PcKey cursor = cursorKey(keypadCursor[index], unshifted);
  cursor.typed = ch;
  return cursor;
}

PcKey letterKey(HostKey key, KeyModifiers mods) {
  const int index = offset(key, HostKey::letterA);
  const char typed = static_cast<char>('a' + index);
  if (mods.alt) return extended(letterScans[index], typed);
  if (mods.ctrl) return plain(static_cast<uint8_t>(index + 1), typed);
  return {};  // the letter itself comes as typed text
}
}  // namespace

PcKey mapHostKey(HostKey key, KeyModifiers mods) {
  if (inRange(key, HostKey::f1, HostKey::f12)) return functionKey(key, mods);
  if (inRange(key, HostKey::up, HostKey::del)) return cursorKey(key, mods);
  if (inRange(key, HostKey::keypad0, HostKey::keypadPeriod)) return keypadKey(key, mods);
  if (inRange(key, HostKey::letterA, HostKey::letterZ)) return letterKey(key, mods);
  switch (key) {
    case HostKey::escape: return plain(27);
    case HostKey::enter:
    case HostKey::keypadEnter: return plain(mods.ctrl ? 10 : 13);
    case HostKey::backspace: return plain(mods.ctrl ? 127 : 8);
    case HostKey::tab: return mods.shift ? extended(15) : plain(9);
    default: return {};
  }
}

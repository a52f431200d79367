/*
 * Checks mapHostKey, which turns a host key and its modifier state into the bytes a PC program
 * would read. The first test walks a table of key, modifiers and expected bytes; the second looks
 * at the typed field of the same result. A two-byte answer starts with 0 and carries a key code, a
 * one-byte answer is a plain character, and an empty list means the press yields nothing here. The
 * rows are independent, so their order does not matter.
 */
#include "platform/key_map.h"
#include <gtest/gtest.h>
#include <vector>

namespace {
// NumLock defaults to off, so rows that leave it out test the cursor meaning of the keypad. That
// is why Shift with keypad 6 expects '6': Shift inverts a NumLock that is off.
KeyModifiers mods(bool shift, bool ctrl, bool alt, bool numLock = false) {
  return {shift, ctrl, alt, numLock};
}
const KeyModifiers none{};

// Copies just the first count entries, so comparing the vectors checks the length as well as the
// values, and a count of 0 gives an empty vector.
std::vector<int> bytesOf(const PcKey& k) { return std::vector<int>(k.bytes, k.bytes + k.count); }

struct Case {
  const char* name;
  HostKey key;
  KeyModifiers mods;
  std::vector<int> bytes;
};

// The function key codes run in blocks of ten: F1 to F10 are 59 to 68 plain, 84 to 93 with Shift,
// 94 to 103 with Ctrl and 104 to 113 with Alt. F5 with all three held expects 108, which is 104 +
// 4, so Alt wins over Ctrl (98) and Shift (88).
const Case cases[] = {
    {"F1", HostKey::f1, none, {0, 59}},
    {"F10", HostKey::f10, none, {0, 68}},
    {"Shift-F1", HostKey::f1, mods(true, false, false), {0, 84}},
    {"Shift-F10", HostKey::f10, mods(true, false, false), {0, 93}},
    {"Ctrl-F1", HostKey::f1, mods(false, true, false), {0, 94}},
    {"Ctrl-F10", HostKey::f10, mods(false, true, false), {0, 103}},
    {"Alt-F1", HostKey::f1, mods(false, false, true), {0, 104}},
    {"Alt-F10", HostKey::f10, mods(false, false, true), {0, 113}},
    {"Alt before Ctrl and Shift", HostKey::f5, mods(true, true, true), {0, 108}},
    {"F11", HostKey::f11, none, {0, 133}},
    {"Alt-F12", HostKey::f12, mods(false, false, true), {0, 140}},
    {"Home", HostKey::home, none, {0, 71}},
    {"Up", HostKey::up, none, {0, 72}},
    {"PgUp", HostKey::pageUp, none, {0, 73}},
    {"Left", HostKey::left, none, {0, 75}},
    {"Right", HostKey::right, none, {0, 77}},
    {"End", HostKey::end, none, {0, 79}},
    {"Down", HostKey::down, none, {0, 80}},
    {"PgDn", HostKey::pageDown, none, {0, 81}},
    {"Ins", HostKey::insert, none, {0, 82}},
    {"Del", HostKey::del, none, {0, 83}},
    {"Shift-Up stays Up", HostKey::up, mods(true, false, false), {0, 72}},
    {"Ctrl-Left", HostKey::left, mods(false, true, false), {0, 115}},
    {"Ctrl-PgUp", HostKey::pageUp, mods(false, true, false), {0, 132}},
    {"Esc", HostKey::escape, none, {27}},
    {"Enter", HostKey::enter, none, {13}},
    {"keypad Enter", HostKey::keypadEnter, mods(false, false, false, true), {13}},
    {"Ctrl-Enter", HostKey::enter, mods(false, true, false), {10}},
    {"Backspace", HostKey::backspace, none, {8}},
    {"Tab", HostKey::tab, none, {9}},
    {"Shift-Tab", HostKey::tab, mods(true, false, false), {0, 15}},
    {"keypad 8 with NumLock", HostKey::keypad8, mods(false, false, false, true), {'8'}},
    {"keypad 2 with NumLock", HostKey::keypad2, mods(false, false, false, true), {'2'}},
    {"keypad period with NumLock", HostKey::keypadPeriod, mods(false, false, false, true), {'.'}},
    {"keypad 8 without NumLock", HostKey::keypad8, none, {0, 72}},
    {"keypad 4 without NumLock", HostKey::keypad4, none, {0, 75}},
    {"keypad 0 without NumLock", HostKey::keypad0, none, {0, 82}},
    {"keypad period without NumLock", HostKey::keypadPeriod, none, {0, 83}},
    {"keypad 5 without NumLock", HostKey::keypad5, none, {}},
    {"Shift turns NumLock off", HostKey::keypad8, mods(true, false, false, true), {0, 72}},
    {"Shift turns NumLock on", HostKey::keypad6, mods(true, false, false), {'6'}},
    {"plain letter comes as text", HostKey::letterA, mods(true, false, false), {}},
    {"Ctrl-A", HostKey::letterA, mods(false, true, false), {1}},
    {"Ctrl-Z", HostKey::letterZ, mods(false, true, false), {26}},
    {"Ctrl-Y", HostKey::letterY, mods(false, true, false), {25}},
    {"Alt-X", HostKey::letterX, mods(false, false, true), {0, 45}},
    {"Alt-Q", HostKey::letterQ, mods(false, false, true), {0, 16}},
    {"no key", HostKey::none, mods(true, true, true, true), {}},
};

TEST(KeyMap, GivesThePcBytes) {
  for (const Case& c : cases)
    EXPECT_EQ(bytesOf(mapHostKey(c.key, c.mods)), c.bytes) << c.name;
}

// The text the host sends with a press is named, so the backend can drop it: the keypad digits
// (whichever way NumLock is read) and Ctrl/Alt letters are delivered from the key itself.
TEST(KeyMap, NamesTheTextToDrop) {
  EXPECT_EQ(mapHostKey(HostKey::keypad8, mods(false, false, false, true)).typed, '8');
  EXPECT_EQ(mapHostKey(HostKey::keypadPeriod, mods(false, false, false, true)).typed, '.');
  // With NumLock off this key yields the cursor bytes 0, 72, yet '8' is still named; otherwise a
  // host that sends the digit would add it to the cursor movement.
  EXPECT_EQ(mapHostKey(HostKey::keypad8, none).typed, '8');
  EXPECT_EQ(mapHostKey(HostKey::keypadPeriod, none).typed, '.');
  EXPECT_EQ(mapHostKey(HostKey::letterX, mods(false, false, true)).typed, 'x');
  EXPECT_EQ(mapHostKey(HostKey::letterC, mods(false, true, false)).typed, 'c');
  // A typed value of 0 means there is no text to drop, even for Enter, which does yield a byte.
  EXPECT_EQ(mapHostKey(HostKey::f1, none).typed, 0);
  EXPECT_EQ(mapHostKey(HostKey::enter, none).typed, 0);
}
}  // namespace

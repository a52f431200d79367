#include "web_keys.h"
#include <emscripten.h>
#include <cstring>
#include "platform/charset.h"
#include "platform/key_map.h"
#include "platform/keyboard.h"

namespace {
// The keys found by their place on the keyboard, whatever the layout.
struct CodeKey {
  const char* code;
  HostKey key;
};
const CodeKey codeKeys[] = {
    {"F1", HostKey::f1},           {"F2", HostKey::f2},         {"F3", HostKey::f3},
    {"F4", HostKey::f4},           {"F5", HostKey::f5},         {"F6", HostKey::f6},
    {"F7", HostKey::f7},           {"F8", HostKey::f8},         {"F9", HostKey::f9},
    {"F10", HostKey::f10},         {"F11", HostKey::f11},       {"F12", HostKey::f12},
    {"ArrowUp", HostKey::up},      {"ArrowDown", HostKey::down}, {"ArrowLeft", HostKey::left},
    {"ArrowRight", HostKey::right}, {"Home", HostKey::home},    {"End", HostKey::end},
    {"PageUp", HostKey::pageUp},   {"PageDown", HostKey::pageDown}, {"Insert", HostKey::insert},
    {"Delete", HostKey::del},      {"Escape", HostKey::escape}, {"Enter", HostKey::enter},
    {"Backspace", HostKey::backspace}, {"Tab", HostKey::tab},   {"Numpad0", HostKey::keypad0},
    {"Numpad1", HostKey::keypad1}, {"Numpad2", HostKey::keypad2}, {"Numpad3", HostKey::keypad3},
    {"Numpad4", HostKey::keypad4}, {"Numpad5", HostKey::keypad5}, {"Numpad6", HostKey::keypad6},
    {"Numpad7", HostKey::keypad7}, {"Numpad8", HostKey::keypad8}, {"Numpad9", HostKey::keypad9},
    {"NumpadDecimal", HostKey::keypadPeriod}, {"NumpadEnter", HostKey::keypadEnter},
};

HostKey hostKeyOf(const char* code, const char* key) {
  for (const CodeKey& c : codeKeys)
    if (std::strcmp(c.code, code) == 0) return c.key;
  if (key[0] && !key[1]) {  // letters by the layout's label
    char c = key[0];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') return static_cast<HostKey>(static_cast<int>(HostKey::letterA) + (c - 'a'));
  }
  return HostKey::none;
}

bool isLetter(HostKey key) { return key >= HostKey::letterA && key <= HostKey::letterZ; }

KeyModifiers modifiersOf(int bits, HostKey key) {
  KeyModifiers m;
  m.shift = bits & webShift;
  m.ctrl = bits & webCtrl;
  // AltGr types characters on many layouts: with letters it is no Alt.
  m.alt = (bits & webAlt) && !((bits & webAltGraph) && isLetter(key));
  if (bits & webAltGraph) m.ctrl = false;  // browsers report AltGr as Ctrl and Alt together
  m.numLock = bits & webNumLock;
  return m;
}

// The one code point of a key value, or -1 when the value names a key ("Enter", "Shift").
long singleCodePoint(const char* key) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(key);
  const unsigned char c = *p++;
  const int more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (c == 0 || more < 0) return -1;
  long cp = more == 0 ? c : c & (0x3F >> more);
  for (int i = 0; i < more; ++i, ++p) {
    if ((*p & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (*p & 0x3F);
  }
  return *p == 0 ? cp : -1;
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int zenkWebKeyDown(const char* code, const char* key, int modifiers) {
  const HostKey host = hostKeyOf(code, key);
  const KeyModifiers mods = modifiersOf(modifiers, host);
  const PcKey pc = mapHostKey(host, mods);
  for (int i = 0; i < pc.count; ++i) pushKey(pc.bytes[i]);
  // The key value is the text the key types; the key's own delivery wins, as in the window.
  const long cp = singleCodePoint(key);
  if (cp < 0 || (mods.ctrl && !mods.alt)) return pc.count > 0;
  const char lower = static_cast<char>(cp >= 'A' && cp <= 'Z' ? cp - 'A' + 'a' : cp);
  if (pc.typed && cp < 0x80 && lower == pc.typed) return 1;
  const int ch = unicodeToSystem(static_cast<char32_t>(cp));
  if (ch >= 32 && ch != 127) {
    pushKey(static_cast<uint8_t>(ch));
    return 1;
  }
  return pc.count > 0;
}

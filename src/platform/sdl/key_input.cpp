#include "key_input.h"
#include "window_view.h"
#include "platform/charset.h"
#include "platform/keyboard.h"
#include "print_screen.h"

namespace {
struct KeyInputState {
  // The text the host sends with the last press that was delivered from the key itself; it is
  // dropped when it comes, so that no key reaches the program twice.
  char dropText = 0;
};
KeyInputState input;

// The keys found by their place on the keyboard, whatever the layout.
struct ScancodeKey {
  SDL_Scancode scancode;
  HostKey key;
};
const ScancodeKey scancodeKeys[] = {
    {SDL_SCANCODE_F1, HostKey::f1},         {SDL_SCANCODE_F2, HostKey::f2},
    {SDL_SCANCODE_F3, HostKey::f3},         {SDL_SCANCODE_F4, HostKey::f4},
    {SDL_SCANCODE_F5, HostKey::f5},         {SDL_SCANCODE_F6, HostKey::f6},
    {SDL_SCANCODE_F7, HostKey::f7},         {SDL_SCANCODE_F8, HostKey::f8},
    {SDL_SCANCODE_F9, HostKey::f9},         {SDL_SCANCODE_F10, HostKey::f10},
    {SDL_SCANCODE_F11, HostKey::f11},       {SDL_SCANCODE_F12, HostKey::f12},
    {SDL_SCANCODE_UP, HostKey::up},         {SDL_SCANCODE_DOWN, HostKey::down},
    {SDL_SCANCODE_LEFT, HostKey::left},     {SDL_SCANCODE_RIGHT, HostKey::right},
    {SDL_SCANCODE_HOME, HostKey::home},     {SDL_SCANCODE_END, HostKey::end},
    {SDL_SCANCODE_PAGEUP, HostKey::pageUp}, {SDL_SCANCODE_PAGEDOWN, HostKey::pageDown},
    {SDL_SCANCODE_INSERT, HostKey::insert}, {SDL_SCANCODE_DELETE, HostKey::del},
    {SDL_SCANCODE_ESCAPE, HostKey::escape}, {SDL_SCANCODE_RETURN, HostKey::enter},
    {SDL_SCANCODE_BACKSPACE, HostKey::backspace}, {SDL_SCANCODE_TAB, HostKey::tab},
    {SDL_SCANCODE_KP_0, HostKey::keypad0},  {SDL_SCANCODE_KP_1, HostKey::keypad1},
    {SDL_SCANCODE_KP_2, HostKey::keypad2},  {SDL_SCANCODE_KP_3, HostKey::keypad3},
    {SDL_SCANCODE_KP_4, HostKey::keypad4},  {SDL_SCANCODE_KP_5, HostKey::keypad5},
    {SDL_SCANCODE_KP_6, HostKey::keypad6},  {SDL_SCANCODE_KP_7, HostKey::keypad7},
    {SDL_SCANCODE_KP_8, HostKey::keypad8},  {SDL_SCANCODE_KP_9, HostKey::keypad9},
    {SDL_SCANCODE_KP_PERIOD, HostKey::keypadPeriod}, {SDL_SCANCODE_KP_ENTER, HostKey::keypadEnter},
};

bool isLetter(HostKey key) { return key >= HostKey::letterA && key <= HostKey::letterZ; }

KeyModifiers modifiersOf(const SDL_Keysym& keysym, HostKey key) {
  const Uint16 mod = keysym.mod;
  KeyModifiers m;
  m.shift = mod & KMOD_SHIFT;
  m.ctrl = mod & KMOD_CTRL;
  // Right Alt is AltGr on many layouts, where it types characters: with letters only the left
  // Alt counts.
  m.alt = (mod & KMOD_LALT) || ((mod & KMOD_RALT) && !isLetter(key));
  m.numLock = mod & KMOD_NUM;
  return m;
}

// The keys the window keeps for itself; true when the press was one of them.
bool windowKey(const SDL_KeyboardEvent& event) {
  const SDL_Scancode code = event.keysym.scancode;
  const Uint16 mod = event.keysym.mod;
  if (code == SDL_SCANCODE_G && (mod & KMOD_CTRL) && (mod & KMOD_ALT)) {
    if (!event.repeat) toggleKeyboardGrab();
    return true;
  }
  if (code == SDL_SCANCODE_F4 && (mod & KMOD_ALT) && !keyboardGrabbed()) {
    SDL_Event quit{};  // without the grab Alt-F4 closes the window, as desktops have it
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return true;
  }
  if (code == SDL_SCANCODE_PRINTSCREEN) {
    if (!event.repeat) savePrintScreen();
    return true;
  }
  if ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) &&
      (event.keysym.mod & KMOD_ALT)) {
    if (!event.repeat) toggleFullScreen();
    return true;
  }
  return false;
}

// The next code point of UTF-8 text, advancing `p`; broken sequences give -1.
long nextCodePoint(const unsigned char*& p) {
  const unsigned char c = *p++;
  int more = c < 0x80             ? 0
             : (c & 0xE0) == 0xC0 ? 1
             : (c & 0xF0) == 0xE0 ? 2
             : (c & 0xF8) == 0xF0 ? 3
                                  : -1;
  if (more < 0) return -1;
  long cp = more == 0 ? c : c & (0x3F >> more);
  for (; more > 0; --more, ++p) {
    if ((*p & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (*p & 0x3F);
  }
  return cp;
}

char lowerAscii(long cp) {
  return static_cast<char>(cp >= 'A' && cp <= 'Z' ? cp - 'A' + 'a' : cp);
}
}  // namespace

HostKey hostKeyOf(const SDL_Keysym& keysym) {
  for (const ScancodeKey& s : scancodeKeys)
    if (s.scancode == keysym.scancode) return s.key;
  if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z)  // letters by the layout's label
    return static_cast<HostKey>(static_cast<int>(HostKey::letterA) + (keysym.sym - SDLK_a));
  return HostKey::none;
}

void handleKeyDown(const SDL_KeyboardEvent& event) {
  input.dropText = 0;
  if (windowKey(event)) return;
  const HostKey key = hostKeyOf(event.keysym);
  const PcKey pc = mapHostKey(key, modifiersOf(event.keysym, key));
  for (int i = 0; i < pc.count; ++i) pushKey(pc.bytes[i]);
  input.dropText = pc.typed;
}

void handleTextInput(const char* utf8) {
  const char drop = input.dropText;
  input.dropText = 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
  if (drop) {
    const unsigned char* q = p;
    const long cp = nextCodePoint(q);
    if (*q == 0 && cp >= 0 && cp < 0x80 && lowerAscii(cp) == drop) return;
  }
  while (*p) {
    const long cp = nextCodePoint(p);
    if (cp < 0) return;
    const int code = unicodeToSystem(static_cast<char32_t>(cp));
    if (code >= 32 && code != 127) pushKey(static_cast<uint8_t>(code));
  }
}

void resetKeyInput() { input = KeyInputState{}; }

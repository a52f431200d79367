// The page's key events turned into the keys of the emulated PC, as the window turns its own:
// keys by their place on the keyboard (the event's code), letters by the layout's label, and
// typed characters in the system's code.
#pragma once

// Modifier bits that the page passes with a key.
enum : int { webShift = 1, webCtrl = 2, webAlt = 4, webNumLock = 8, webAltGraph = 16 };

extern "C" {
// One key press: `code` the event's code ("F1", "ArrowUp", "Numpad4"), `key` its key value
// ("a", "é", "Enter"). Returns 1 when the press gave the program a key, so that the page keeps
// it from the browser.
int zenkWebKeyDown(const char* code, const char* key, int modifiers);
}

// Host key presses and typed text turned into the PC keyboard queue, and the window's own keys
// (Alt-Enter full screen, PrintScreen to a PNG).
#pragma once
#include <SDL.h>
#include "platform/key_map.h"

// The host key of an SDL key (none for keys that give no PC code by themselves).
HostKey hostKeyOf(const SDL_Keysym& keysym);
void handleKeyDown(const SDL_KeyboardEvent& event);
// Typed text (UTF-8): each character in the system's code; characters without one are dropped.
void handleTextInput(const char* utf8);
void resetKeyInput();

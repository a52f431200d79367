// The window and its frames: the current screen scaled to 4:3 with nearest pixels, letterboxed.
#pragma once
#include <string>

bool openWindowView(std::string& error);
void closeWindowView();
// The window needs painting again (resized, exposed, renderer reset).
void markViewDirty();
// Shows the screen when it changed (or the window needs painting) and the last frame is at
// least 1/60 s old; otherwise the frame stays pending.
void presentFrame();
// Milliseconds until a pending frame may be shown, or -1 when no frame is pending.
int msUntilFrame();
// Switches between the window and the desktop-sized full screen.
void toggleFullScreen();
// Ctrl-Alt-G: the keyboard grab on or off, as virtual machines offer it. While it is on, the
// desktop's own keys (Alt-F4, Alt-Tab, PrintScreen) reach the program and the title says so.
void toggleKeyboardGrab();
bool keyboardGrabbed();

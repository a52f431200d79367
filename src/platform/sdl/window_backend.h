// The window backend: the emulated PC shown in an SDL2 window, with the keyboard and the
// speaker of the host. The program runs on the main thread and calls the hooks from there.
#pragma once
#include <string>

// Opens the window and the audio (the program goes on silently without an audio device) and
// installs the hooks; false with `error` when no window can be opened.
bool openWindowBackend(std::string& error);
// Removes the hooks and closes the window and the audio.
void closeWindowBackend();

// The browser backend: the emulated PC drawn on the page's canvas, with the keyboard events of
// the page and the speaker through Web Audio. The program's waits sleep through Asyncify, so
// the page keeps running while the program waits for a key or a delay.
#pragma once
#include <string>

// Installs the hooks; the page's canvas, keys and audio are the page's own (page.js).
bool openWebBackend(std::string& error);
// Shows the last screen, tells the page the program has ended and removes the hooks.
void closeWebBackend();

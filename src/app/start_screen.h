// The start screen and the display choice: asks on the first run whether the text screen needs
// the national letters converted, keeps the answer in zenk.ins, shows the banner and the
// start screen (ESC switches the conversion).
#pragma once
#include <cstdint>

void startScreen();
// Keeps the display flag in zenk.ins; false (said on stderr, the old file kept) when it fails.
bool writeDisplayFlag(uint8_t flag);

// The fonts built into the emulated PC, generated at build time from the glyph designs in data/:
// the adapter's default 8 x 8 font (indexed by the system code, since the program's texts are
// in that code) and the console's font (indexed by the display code). Row 0 first, most
// significant bit leftmost.
#pragma once
#include <cstdint>

extern const uint8_t defaultFont8x8[256][8];
extern const uint8_t consoleFont8x8[256][8];

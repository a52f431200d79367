// The key lines of the calculator's screens on the top row: key names inverted, each followed
// by its caption.
#pragma once
#include <cstddef>

struct KeyLineEntry {
  const char* key;
  const char* caption;
};

// Clears rows 0-8 and draws the entries one after another with a blank between them.
void drawKeyLine(const KeyLineEntry* entries, size_t count);

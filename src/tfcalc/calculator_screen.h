// Drawing that the calculator's screens share: key lines on the top row (key names inverted,
// each followed by its caption), cleared rectangles, texts in the default font, and the
// character that a typing key stands for.
#pragma once
#include <cstddef>
#include <string>
#include "ui/keys.h"

struct KeyLineEntry {
  const char* key;
  const char* caption;
};

// Clears rows 0-8 and draws the entries one after another with a blank between them.
void drawKeyLine(const KeyLineEntry* entries, size_t count);
// The calculator's own key line on the top row.
void drawCalculatorKeyLine();
// s in the default 8 x 8 font with its top-left corner at (x, y).
void drawDefaultText(int x, int y, const std::string& s);
// The character typed by a key of code 32-35 (the keypad digits) or 37; 0 for an extended key
// or a control character, which type nothing.
char typedCharacter(CommandCode code);

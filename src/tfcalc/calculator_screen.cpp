/*
 * Draws key lines and texts for the calculator's screens and turns key codes into characters.
 * drawDefaultText sets font and colour on each call, so its callers need not prepare them.
 */
#include "tfcalc/calculator_screen.h"
#include <iterator>
#include "platform/graph.h"
#include "ui/frame.h"
#include "ui/screen_text.h"

namespace {
const KeyLineEntry calculatorKeys[] = {{"F1", "-Help"}, {"F4", "-Block list"},
                                       {"Home/End/PgUp/PgDn", "-Scroll"}, {"ESC", "-Return"}};
}  // namespace

void drawKeyLine(const KeyLineEntry* entries, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += std::string(entries[i].key) + entries[i].caption + " ";
  drawTextInBox(0, 0, frame.maxX, 8, text);
  int x = 0;
  for (size_t i = 0; i < count; ++i) {
    // Steps match the text drawn above, 8 pixels a character: "F1-Help " has 8 characters, so the
    // next key starts at x = 64.
    const int keyLength = static_cast<int>(std::string(entries[i].key).size());
    const int w = 8 * keyLength;
    if (x + w - 1 <= frame.maxX) invertArea(x, 0, x + w - 1, 8);
    x += w + 8 * static_cast<int>(std::string(entries[i].caption).size() + 1);
  }
}

void drawDefaultText(int x, int y, const std::string& s) {
  setTextStyle(defaultFont, horizDir, 1);
  setColor(15);
  outTextXY(x, y, s);
}

char typedCharacter(CommandCode code) {
  // The order must follow the codes from cmdDigit8 to cmdDigit6, as the distance from cmdDigit8 is
  // the index.
  static const char digits[] = "8246";
  if (code >= cmdDigit8 && code <= cmdDigit6) return digits[code - cmdDigit8];
  if (keys.lastKeyExtended || keys.lastKeyChar < 32) return 0;
  return static_cast<char>(keys.lastKeyChar);
}

void drawCalculatorKeyLine() { drawKeyLine(calculatorKeys, std::size(calculatorKeys)); }

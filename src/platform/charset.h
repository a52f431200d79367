// Character codes: the system's own code (every text in the data files and the program) and the
// display code of the text console, each mapped to Unicode; the conversion table follows.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Unicode code point of each system code (0 for codes that have no character).
extern const char32_t systemToUnicode[256];
// Unicode code point of each display code (the PC character set with national letters).
extern const char32_t displayToUnicode[256];
// System code -> display code, derived from the two tables (unmapped codes go to '?').
extern const uint8_t conversionTable[256];

// The system code of a Unicode character, or -1 when the system code has none.
int unicodeToSystem(char32_t cp);
// The display code of a Unicode character, or -1.
int unicodeToDisplay(char32_t cp);

// UTF-8 of a text in system code / display code.
std::string systemToUtf8(std::string_view s);
std::string displayToUtf8(std::string_view s);
// System-code text of a UTF-8 string; false (and `badIndex` = byte offset) when a character
// has no system code or the UTF-8 is broken.
bool utf8ToSystem(std::string_view utf8, std::string& out, size_t& badIndex);
// Appends the UTF-8 encoding of cp.
void appendUtf8(std::string& out, char32_t cp);

// The 8 x 8 glyph designs (data/glyphs.txt) and what is made of them: the bitmap font 3.fnt and
// the two fonts built into the emulated PC.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "source_file.h"

// Rows top to bottom, most significant bit leftmost.
using GlyphRows = std::array<uint8_t, 8>;

struct GlyphDesign {
  GlyphRows rows{};
  int line = 0;  // source line of its header
};

struct GlyphSet {
  std::string path;
  std::map<char32_t, GlyphDesign> glyphs;
};

// Reads the designs: a header "U+XXXX" (optionally followed by the character itself or a label),
// then 8 rows of 8 '.' or '#'. False with `error` naming the source and line.
bool parseGlyphs(const SourceFile& source, GlyphSet& set, std::string& error);
// Every character that the system code or the display code maps has a design.
bool checkGlyphCoverage(const GlyphSet& set, std::string& error);
// The design of a code point, or blank rows.
GlyphRows glyphRows(const GlyphSet& set, char32_t cp);
// 3.fnt: 256 images of 14 bytes; glyph k is drawn for system code k + 1.
std::vector<unsigned char> makeGlyphFontFile(const GlyphSet& set);
// The C++ source with defaultFont8x8 (by system code) and consoleFont8x8 (by display code).
std::string makeBuiltinFontsSource(const GlyphSet& set);

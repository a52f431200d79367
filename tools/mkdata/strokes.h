// The stroked font litt.chr, made from the stroke designs in data/strokes.txt (the file format
// is described in data/litt-format.md).
#pragma once
#include <map>
#include <string>
#include <vector>
#include "source_file.h"

struct StrokePoint {
  int x = 0;
  int y = 0;
};

struct StrokeGlyph {
  int advance = 0;
  std::vector<std::vector<StrokePoint>> strokes;  // each a polyline
  int line = 0;
};

struct StrokeFont {
  int ascent = 0;
  int descent = 0;
  std::map<int, StrokeGlyph> glyphs;  // by system code
};

// Source: "ascent N" and "descent N", then for each glyph a header "U+XXXX [char] advance"
// followed by its strokes, one polyline "x,y x,y ..." a line. False with `error` naming the line.
bool parseStrokeFont(const SourceFile& source, StrokeFont& font, std::string& error);
// The file litt.chr.
std::vector<unsigned char> makeStrokeFontFile(const StrokeFont& font);

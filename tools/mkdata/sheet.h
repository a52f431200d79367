// The review sheet: every glyph, every picture (as the block strip shows them) and a sample of
// the stroked font, drawn at their size on one PNG.
#pragma once
#include <string>
#include "glyphs.h"
#include "pictures.h"
#include "strokes.h"

bool writeSheet(const std::string& path, const GlyphSet& glyphs, const PictureSet& pictures,
                const StrokeFont& strokes, std::string& error);

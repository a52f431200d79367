// Screen text and pictures: the bitmap font (3.fnt) indexed by the system's code, the
// conversion to the display code for text screens, and the block and cursor pictures.
#pragma once
#include <cstdint>
#include "ui/short_text.h"

constexpr int blockPictureCount = 52;  // the block pictures of zenk.pic, one a kind
constexpr size_t glyphFontSize = 3584;
constexpr size_t pictureBufferSize = 8448;

struct ScreenTextState {
  uint8_t* glyphFont = nullptr;          // the 3584-byte font block
  const uint8_t* glyph[256] = {};        // glyph[c] for codes 1..255
  uint8_t* pictureBuffer = nullptr;      // the 8448 bytes of pictures
  const uint8_t* picture[blockPictureCount + 1] = {};  // picture[kind], kinds 1..52
  const uint8_t* cursorPicture[5] = {};
  uint8_t pictureWidth[blockPictureCount + 1] = {};
  uint8_t pictureHeight[blockPictureCount + 1] = {};
  uint8_t displayCodeFlag = 0;  // texts on text screens pass through the conversion table
};
extern ScreenTextState screenText;

// Points the glyph table into the font block (code c -> offset 14 * (c - 1)).
void setGlyphFont(uint8_t* fontBlock);
// Draws s with its first glyph's top-left corner at (x, y), 8 pixels a character, copy mode.
void drawText(int x, int y, const ShortText& s);
// The same with a put mode: 0 copy, 1 xor, 2 or, 3 and, 4 not.
void drawTextWithMode(int x, int y, int mode, const ShortText& s);
// The same, but only the glyphs' own eight rows: the two blank rows below each glyph are left
// alone, so that a frame or the next line of text right under the line stays whole.
void drawGlyphRows(int x, int y, int mode, const ShortText& s);
// Every character replaced by its display code.
ShortText convertText(const ShortText& s);
// Takes the pictures from the bytes of zenk.pic, which pictureFileFault (app/data_files.h)
// found sound.
void loadPictures(const uint8_t* bytes);
// Gives back the font and picture blocks (for tests).
void resetScreenText();

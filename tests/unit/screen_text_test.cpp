#include "ui_fixture.h"
#include <cstring>
#include <memory>
#include "ui/frame.h"

using ScreenTextTest = UiTest;

namespace {
// Whether the 8 x 10 cell at (x, y) shows glyph g (as a copy-put would draw it).
bool cellShows(int x, int y, const uint8_t* g) {
  for (int row = 0; row < 10; ++row)
    for (int col = 0; col < 8; ++col)
      if ((getPixel(x + col, y + row) != 0) != ((g[4 + row] & (0x80 >> col)) != 0)) return false;
  return true;
}
}  // namespace

TEST_F(ScreenTextTest, GlyphsSideBySideInEachMode) {
  drawText(0, 0, "AB");
  EXPECT_TRUE(cellShows(0, 0, screenText.glyphFont + 14 * 64));  // code 65: glyph 64
  EXPECT_TRUE(cellShows(8, 0, screenText.glyphFont + 14 * 65));
  int lit = pixels(0, 0, 15, 9);
  drawTextWithMode(0, 0, notPut, "AB");  // dark letters on a light cell
  EXPECT_EQ(pixels(0, 0, 15, 9), 160 - lit);
  auto before = std::make_unique<Screen>(screen);
  drawTextWithMode(0, 0, xorPut, "AB");
  drawTextWithMode(0, 0, xorPut, "AB");
  EXPECT_EQ(std::memcmp(before->pixels, screen.pixels, sizeof screen.pixels), 0);
  drawText(100, 100, "");
  EXPECT_EQ(pixels(100, 100, 120, 110), 0);
}

TEST_F(ScreenTextTest, TextInBoxIsClippedAndTheViewportKept) {
  for (int x = 0; x < 640; ++x) putPixel(x, 45, 1);
  setViewPort(10, 10, 600, 190, true);
  keys.cursorX = 63, keys.cursorY = 33;
  drawTextInBox(100, 40, 139, 49, "a long text that does not fit");
  ViewPortType vp;
  getViewSettings(vp);
  EXPECT_EQ(vp.x1, 10);
  EXPECT_EQ(vp.x2, 600);
  EXPECT_TRUE(vp.clip);
  EXPECT_EQ(getX(), 63);
  EXPECT_EQ(getY(), 33);
  setViewPort(0, 0, 639, 199, true);
  EXPECT_EQ(getPixel(99, 45), 15);   // outside the box: untouched
  EXPECT_EQ(getPixel(140, 45), 15);
  EXPECT_GT(pixels(100, 40, 139, 49), 0);
}

TEST_F(ScreenTextTest, ConversionKeepsTheLength) {
  EXPECT_EQ(convertText(""), "");
  ShortText s = "Abc \xDB";
  EXPECT_EQ(convertText(s).size(), s.size());
  EXPECT_EQ(convertText(s).substr(0, 4), "Abc ");
}

TEST_F(ScreenTextTest, PicturesFollowTheirLengths) {
  for (int kind = 1; kind <= blockPictureCount; ++kind) {
    ASSERT_NE(screenText.picture[kind], nullptr) << kind;
    const uint8_t* p = screenText.picture[kind];
    EXPECT_GT(screenText.pictureWidth[kind], 0) << kind;
    EXPECT_LT(p[0] | (p[1] << 8), 640) << kind;
  }
  for (int shape = 0; shape < 5; ++shape) EXPECT_NE(screenText.cursorPicture[shape], nullptr);
}

// The bar drawn again while a line is being drawn keeps the F3 caption inverted.
TEST_F(ScreenTextTest, MenuBarKeepsTheF3CaptionInvertedWhileALineIsDrawn) {
  drawMenuBar(false);
  int word = pixels(152, 0, 182, 8);  // the word "Line", inside the caption's image
  drawMenuBar(true);
  EXPECT_EQ(pixels(152, 0, 182, 8), 31 * 9 - word);
  EXPECT_EQ(getPixel(200, 4), 0);  // the F4 word stays as it is
  drawMenuBar(false);
  EXPECT_EQ(pixels(152, 0, 182, 8), word);
}

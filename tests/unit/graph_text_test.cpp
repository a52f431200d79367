/*
 * Measures and draws text in the bitmap default font and in a small stroked font built here byte
 * by byte, and compares the results with numbers worked out by hand. Each test calls startMode
 * first, then sets style and justification where it needs them, and outputs text last, because the
 * output depends on those settings. The drawing is read back from the shared screen, pixel by
 * pixel through glyphMatches or as the bounding box and pixel count of litExtent. The stroked-font
 * tests get their bytes from testFont, and the damage test spoils copies of them.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/builtin_fonts.h"
#include "graph_fixture.h"
#include "platform/graph.h"
#include "platform/screen.h"

namespace {

// The default font's glyph with the most pixels, so that a placement test sees its shape.
uint8_t boldestGlyph() {
  // The strict comparison keeps the lowest code on a tie, and a table without any set bit gives
  // code 0.
  int best = 0, bestCount = 0;
  for (int c = 32; c < 256; ++c) {
    int n = 0;
    for (int row = 0; row < 8; ++row) n += __builtin_popcount(defaultFont8x8[c][row]);
    if (n > bestCount) best = c, bestCount = n;
  }
  return static_cast<uint8_t>(best);
}

// Glyph pixel (gx, gy) of a text whose first cell starts at (x0, y0), n x n a pixel, read
// along the text: to the right, or upwards for vertical text.
bool glyphMatches(uint8_t code, int x0, int y0, int n, bool vertical) {
  for (int gy = 0; gy < 8 * n; ++gy)
    for (int gx = 0; gx < 8 * n; ++gx) {
      // The high bit of a row byte is its leftmost pixel, and dividing by n spreads a font pixel
      // over n screen pixels: with n = 2, gx = 5 reads column 2, mask 0x20. Unlit pixels are
      // compared too, so a stray one inside the cell fails.
      bool bit = defaultFont8x8[code][gy / n] & (0x80 >> (gx / n));
      // For vertical text gx runs up the screen and gy to the right, which makes (x0, y0) the
      // bottom left corner of the cell.
      int x = vertical ? x0 + gy : x0 + gx, y = vertical ? y0 - gx : y0 + gy;
      if ((screen.pixels[y][x] != 0) != bit) return false;
    }
  return true;
}

struct GlyphSpec {
  int code, advance;
  std::vector<int8_t> points;  // pairs; the end pair is added
};

// Lays out eight header bytes, three bytes per code (offset low, offset high, advance) and then
// the point lists. A code without a glyph keeps zeros in its entry. Glyph codes must lie within
// first..last, since the entry index is not checked.
std::vector<uint8_t> buildFont(int first, int last, int ascent, int descent,
                               const std::vector<GlyphSpec>& glyphs) {
  std::vector<uint8_t> f(8 + 3 * (last - first + 1), 0);
  const int header[] = {'Z', 'S', 'F', '1', first, last, ascent, descent};
  for (int i = 0; i < 8; ++i) f[i] = static_cast<uint8_t>(header[i]);
  for (const GlyphSpec& g : glyphs) {
    size_t entry = 8 + 3 * (g.code - first);
    // The offset is the size before the points are appended, so it has to be stored first. In
    // testFont the table ends at 17, where the list of 'A' starts; its 10 bytes and the end pair
    // put 'C' at 29.
    f[entry] = static_cast<uint8_t>(f.size() & 0xFF);
    f[entry + 1] = static_cast<uint8_t>(f.size() >> 8);
    f[entry + 2] = static_cast<uint8_t>(g.advance);
    for (int8_t v : g.points) f.push_back(static_cast<uint8_t>(v));
    // As a signed byte 0x80 is -128, so the end pair is (-128, -128), while (-128, 0) within a
    // list lifts the pen.
    f.push_back(0x80), f.push_back(0x80);
  }
  return f;
}

// 'A': two upright strokes from the base line to the ascent; 'B' has no glyph; 'C': a
// descender stroke 2 units below the base line.
std::vector<uint8_t> testFont() {
  return buildFont('A', 'C', 8, 2,
                   {{'A', 6, {0, 0, 0, 8, -128, 0, 4, 0, 4, 8}}, {'C', 4, {0, -2, 3, -2}}});
}
}  // namespace

TEST(GraphText, DefaultFontMeasuresEightPixelsTimesTheSize) {
  startMode(cgaHi);
  EXPECT_EQ(textWidth("abc"), 24);
  EXPECT_EQ(textHeight("abc"), 8);
  EXPECT_EQ(textWidth(""), 0);
  setTextStyle(defaultFont, horizDir, 3);
  EXPECT_EQ(textWidth("abc"), 72);
  EXPECT_EQ(textHeight("x"), 24);
  setTextStyle(defaultFont, vertDir, 20);  // sizes stop at 10
  EXPECT_EQ(textHeight("x"), 80);
}

TEST(GraphText, DefaultFontGlyphsArePlacedByJustificationAndDirection) {
  const uint8_t g = 'F';  // no turn or mirror of it looks the same
  if (defaultFont8x8[g][1] == 0) GTEST_SKIP() << "the default font has no glyphs yet";
  std::string text(3, static_cast<char>(g));
  struct Case {
    int dir, size, horiz, vert;
    // Three cells of size 1 are 24 long, so centring starts at 300 - 12 = 288 and right
    // justification at 276. Vertical text swaps the axes: rightText moves the start down to 100 +
    // 24 = 124, and bottomText moves it left to 300 - 8 = 292.
    int firstX, firstY;  // where the first cell starts for a text at (300, 100)
  } cases[] = {
      {horizDir, 1, leftText, topText, 300, 100},
      {horizDir, 1, centerText, topText, 288, 100},
      {horizDir, 1, rightText, bottomText, 276, 92},
      {horizDir, 2, leftText, centerText, 300, 92},
      {horizDir, 2, rightText, topText, 252, 100},
      {vertDir, 1, leftText, topText, 300, 100},
      {vertDir, 1, rightText, topText, 300, 124},
      {vertDir, 1, centerText, bottomText, 292, 112},
      {vertDir, 2, leftText, centerText, 292, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dir " << c.dir << " size " << c.size << " justify "
                                    << c.horiz << "/" << c.vert);
    startMode(cgaHi);
    setTextStyle(defaultFont, c.dir, c.size);
    setTextJustify(c.horiz, c.vert);
    outTextXY(300, 100, text);
    int step = 8 * c.size;
    for (int i = 0; i < 3; ++i) {
      bool vertical = c.dir == vertDir;
      int x = vertical ? c.firstX : c.firstX + i * step;
      int y = vertical ? c.firstY - i * step : c.firstY;
      EXPECT_TRUE(glyphMatches(g, x, y, c.size, vertical)) << "cell " << i;
    }
  }
}

TEST(GraphText, TextDrawsOnlyItsGlyphPixelsInTheViewPort) {
  startMode(cgaHi);
  setViewPort(100, 50, 300, 60, true);
  // Relative to the view port, the 320 pixels run from screen column 96 to 415 and the rows from
  // 55 to 62, so the text overruns the left, right and bottom edges.
  outTextXY(-4, 5, std::string(40, static_cast<char>(boldestGlyph())));
  Extent e = litExtent();
  if (e.lit == 0) GTEST_SKIP() << "the default font has no glyphs yet";
  EXPECT_GE(e.left, 100);
  EXPECT_LE(e.right, 300);
  EXPECT_GE(e.top, 55);
  EXPECT_LE(e.bottom, 60);
}

TEST(GraphText, OutTextAdvancesOnlyLeftJustifiedHorizontalText) {
  startMode(cgaHi);
  moveTo(10, 20);
  outText("abcd");
  // Four cells of 8 pixels: 10 + 32 = 42. The calls after this one must leave the position there.
  EXPECT_EQ(getX(), 42);
  setTextJustify(centerText, topText);
  outText("ab");
  EXPECT_EQ(getX(), 42);
  setTextJustify(leftText, topText);
  setTextStyle(defaultFont, vertDir, 1);
  outText("ab");
  EXPECT_EQ(getX(), 42);
  EXPECT_EQ(getY(), 20);
  setTextJustify(3, topText);
  EXPECT_EQ(graphResult(), grError);
}

TEST(GraphStrokedFont, RegisteredFontMeasuresAndDrawsItsStrokes) {
  startMode(cgaHi);
  std::vector<uint8_t> font = testFont();
  ASSERT_EQ(registerFont(font.data(), font.size()), smallFont);
  // In size 4 one font unit is one pixel, so the numbers below are those of testFont.
  setTextStyle(smallFont, horizDir, 4);
  EXPECT_EQ(graphResult(), grOk);
  EXPECT_EQ(textWidth("ABC"), 10);
  EXPECT_EQ(textWidth("A?C"), 10);  // a code without a glyph has no width
  EXPECT_EQ(textHeight("A"), 8);
  outTextXY(10, 20, "AC");
  Extent e = litExtent();
  // A stroke of 'A' covers units 0 to 8 with both ends, 9 pixels; the descender covers 0 to 3, 4
  // pixels.
  EXPECT_EQ(e.lit, 9 + 9 + 4);
  for (int y = 20; y <= 28; ++y) EXPECT_TRUE(screen.pixels[y][10] && screen.pixels[y][14]) << y;
  for (int x = 16; x <= 19; ++x) EXPECT_EQ(screen.pixels[30][x], 1) << x;  // the descender
  setTextStyle(smallFont, horizDir, 8);
  EXPECT_EQ(textWidth("ABC"), 20);
  EXPECT_EQ(textHeight("A"), 16);
  // The extent covers the whole screen, so the first text has to go before the doubled one is
  // measured.
  clearDevice();
  outTextXY(10, 20, "A");
  e = litExtent();
  EXPECT_EQ(e.left, 10);
  EXPECT_EQ(e.right, 18);
  EXPECT_EQ(e.top, 20);
  EXPECT_EQ(e.bottom, 36);
}

TEST(GraphStrokedFont, JustificationShiftsTheTextBox) {
  std::vector<uint8_t> font = testFont();
  struct Case {
    int dir, horiz, vert;
    // The lit box is 4 wide, but justification goes by the advance of 6: centring shifts by 3 and
    // right justification by 6.
    Extent box;  // of "A" (box 6 x 8) drawn at (100, 100) in size 4
  } cases[] = {
      {horizDir, leftText, topText, {100, 104, 100, 108}},
      {horizDir, centerText, topText, {97, 101, 100, 108}},
      {horizDir, rightText, topText, {94, 98, 100, 108}},
      {horizDir, leftText, centerText, {100, 104, 96, 104}},
      {horizDir, leftText, bottomText, {100, 104, 92, 100}},  // the base line on y
      {vertDir, leftText, topText, {100, 108, 96, 100}},
      {vertDir, centerText, topText, {100, 108, 99, 103}},
      {vertDir, leftText, bottomText, {92, 100, 96, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dir " << c.dir << " justify " << c.horiz << "/" << c.vert);
    startMode(cgaHi);
    // The font must be registered before setTextStyle can select it.
    ASSERT_EQ(registerFont(font.data(), font.size()), smallFont);
    setTextStyle(smallFont, c.dir, 4);
    setTextJustify(c.horiz, c.vert);
    outTextXY(100, 100, "A");
    Extent e = litExtent();
    EXPECT_EQ(e.left, c.box.left);
    EXPECT_EQ(e.right, c.box.right);
    EXPECT_EQ(e.top, c.box.top);
    EXPECT_EQ(e.bottom, c.box.bottom);
  }
}

TEST(GraphStrokedFont, DamagedFontsAreRefused) {
  std::vector<uint8_t> good = testFont();
  struct Case {
    const char* what;
    std::vector<uint8_t> font;
  } cases[] = {
      {"wrong magic", good}, {"codes out of order", good}, {"table cut short", good},
      {"offset past the end", good}, {"list without its end", good}, {"bad pen marker", good},
      {"header only", {'Z', 'S', 'F'}},
  };
  cases[0].font[3] = '2';
  cases[1].font[4] = 'D';
  // Keeps the header and 4 of the 9 table bytes.
  cases[2].font.resize(12);
  // The low offset byte of 'A' goes from 17 to 200, while the font has 35 bytes.
  cases[3].font[8] = 200;
  // Drops the end pair of 'C', the last list in the font.
  cases[4].font.resize(good.size() - 2);
  cases[5].font[8 + 9 + 5] = 5;  // the pen-up pair of 'A' becomes (-128, 5)
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startMode(cgaHi);
    EXPECT_LT(registerFont(c.font.data(), c.font.size()), 0);
    EXPECT_EQ(graphResult(), grInvalidFont);
    setTextStyle(smallFont, horizDir, 4);  // nothing registered: the default font stays
    EXPECT_EQ(graphResult(), grFontNotFound);
    // The size is taken over even though the font was not found: 8 * 4 = 32.
    EXPECT_EQ(textHeight("A"), 32);
  }
  startMode(cgaHi);
  EXPECT_EQ(registerFont(good.data(), good.size()), smallFont);
  setTextStyle(7, horizDir, 1);
  EXPECT_EQ(graphResult(), grInvalidFontNum);
  TextSettingsType ts;
  getTextSettings(ts);
  EXPECT_EQ(ts.font, defaultFont);
}

/*
 * Checks the adapter's state: entering and leaving graphics modes, the result code, the defaults,
 * single pixels and the view port. Calls go through the graph functions, and their effect is read
 * both from the getters and from the shared screen, which holds mode, size, colours and pixels.
 * Each test that draws begins with startMode, because the adapter's settings would otherwise carry
 * over from the test before.
 */
#include <gtest/gtest.h>
#include <set>
#include "graph_fixture.h"
#include "platform/graph.h"
#include "platform/screen.h"

namespace {
}  // namespace

TEST(GraphModes, InitGraphSetsTheModeOrReportsTheError) {
  struct Case {
    int driver, mode, result, maxX, maxColour, colours, palette;
  } cases[] = {
      {cgaDriver, cgaHi, grOk, 639, 1, 2, 0},  {detectDriver, cgaC2, grOk, 639, 1, 2, 0},
      {cgaDriver, cgaC0, grOk, 319, 3, 4, 0},  {cgaDriver, cgaC1, grOk, 319, 3, 4, 1},
      {cgaDriver, cgaC3, grOk, 319, 3, 4, 3},  {cgaDriver, 5, grInvalidMode, 0, 0, 0, 0},
      {cgaDriver, -1, grInvalidMode, 0, 0, 0, 0}, {7, cgaHi, grNotDetected, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "driver " << c.driver << " mode " << c.mode);
    resetScreen();
    resetGraph();
    int driver = c.driver, mode = c.mode;
    initGraph(driver, mode, "");
    EXPECT_EQ(graphResult(), c.result);
    EXPECT_EQ(graphResult(), grOk);  // reading the result resets it
    if (c.result != grOk) {
      // A failed start leaves the display in text mode. The zeros in those table rows are never
      // compared.
      EXPECT_EQ(screen.mode, DisplayMode::text);
      continue;
    }
    EXPECT_EQ(screen.mode, DisplayMode::graphics);
    EXPECT_EQ(getMaxX(), c.maxX);
    EXPECT_EQ(getMaxY(), 199);
    EXPECT_EQ(getMaxColor(), c.maxColour);
    // Drawing starts in the highest colour of the mode: 1 with two colours, 3 with four.
    EXPECT_EQ(getColor(), c.maxColour);
    EXPECT_EQ(screen.width, c.maxX + 1);
    EXPECT_EQ(screen.colours, c.colours);
    EXPECT_EQ(screen.palette, c.palette);
  }
}

TEST(GraphModes, ErrorMessagesAreDistinct) {
  std::set<std::string> texts;
  for (int code : {grOk, grNoInitGraph, grNotDetected, grInvalidMode, grFontNotFound,
                   grInvalidFont, grInvalidFontNum, grError, -99})
    texts.insert(graphErrorMessage(code));
  // Nine codes must give nine texts, since the set would drop a repeated one. A code without a
  // message of its own shows its number.
  EXPECT_EQ(texts.size(), 9u);
  EXPECT_NE(graphErrorMessage(-99).find("-99"), std::string::npos);
}

TEST(GraphModes, CrtModeKeepsTheFramebufferAndSetGraphModeClearsIt) {
  startMode(cgaHi);
  setColor(0);
  setViewPort(10, 10, 20, 20, false);
  putPixel(5, 5, 1);
  restoreCrtMode();
  EXPECT_EQ(screen.mode, DisplayMode::text);
  // (5, 5) in a view port at (10, 10) is (15, 15) on the screen, and the pixel outlives the change
  // to text mode.
  EXPECT_EQ(screen.pixels[15][15], 1);
  setGraphMode(cgaHi);
  EXPECT_EQ(screen.mode, DisplayMode::graphics);
  EXPECT_EQ(countLit(), 0);
  ViewPortType vp;
  getViewSettings(vp);
  // Entering the mode again also puts the view port and the colour back, not only the pixels.
  EXPECT_EQ(vp.x2, 639);
  EXPECT_EQ(getColor(), 1);
  closeGraph();
  EXPECT_EQ(screen.mode, DisplayMode::text);
  // After restoreCrtMode this call was enough to return to graphics, but closeGraph ends the
  // session and initGraph would have to come first.
  setGraphMode(cgaHi);  // no longer initialised
  EXPECT_EQ(graphResult(), grNoInitGraph);
}

TEST(GraphModes, ResetGraphRestoresEveryDefault) {
  // A four-colour mode is needed here, because setBkColor has no effect with two colours and the
  // reset of the background would prove nothing.
  startMode(cgaC1);
  setBkColor(4);
  setColor(2);
  setLineStyle(dashedLn, 0, thickWidth);
  setTextStyle(defaultFont, vertDir, 3);
  setTextJustify(rightText, bottomText);
  setViewPort(5, 5, 50, 50, false);
  moveTo(7, 8);
  resetGraph();
  EXPECT_EQ(screen.mode, DisplayMode::text);
  EXPECT_EQ(screen.colours, 2);
  // The reset also forgets cgaC1: the stored mode goes back to cgaHi, and screen.colours to 2.
  EXPECT_EQ(getGraphMode(), cgaHi);
  EXPECT_EQ(getBkColor(), 0);
  EXPECT_EQ(getX(), 0);
  LineSettingsType ls;
  getLineSettings(ls);
  EXPECT_EQ(ls.lineStyle, solidLn);
  EXPECT_EQ(ls.thickness, normWidth);
  TextSettingsType ts;
  getTextSettings(ts);
  EXPECT_EQ(ts.direction, horizDir);
  EXPECT_EQ(ts.charSize, 1);
  EXPECT_EQ(ts.horiz, leftText);
  EXPECT_EQ(ts.vert, topText);
  ViewPortType vp;
  getViewSettings(vp);
  EXPECT_TRUE(vp.clip);
  EXPECT_EQ(vp.x1, 0);
}

TEST(GraphPixels, TwoColourGetPixelGivesZeroOrFifteen) {
  startMode(cgaHi);
  putPixel(3, 4, 7);
  putPixel(639, 199, 1);
  putPixel(640, 0, 1);  // off the screen: nothing
  // Colour 7 is stored as 1, the only lit value with two colours, and getPixel turns that into 15.
  EXPECT_EQ(screen.pixels[4][3], 1);
  EXPECT_EQ(getPixel(3, 4), 15);
  EXPECT_EQ(getPixel(639, 199), 15);
  EXPECT_EQ(getPixel(2, 4), 0);
  EXPECT_EQ(countLit(), 2);
}

TEST(GraphPixels, FourColourKeepsColoursAndTheBackground) {
  startMode(cgaC2);
  for (int c = 0; c < 4; ++c) putPixel(c, 0, c);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(getPixel(c, 0), c);
  putPixel(319, 0, 3);
  putPixel(320, 0, 3);  // beyond the 320 columns of the mode
  // The framebuffer keeps its full width in this mode, so column 320 exists and can be checked for
  // a stray pixel.
  EXPECT_EQ(screen.pixels[0][320], 0);
  setBkColor(9);
  EXPECT_EQ(screen.background, 9);
  EXPECT_EQ(getBkColor(), 9);
  // The background colour changes only how value 0 is shown, so the stored pixel still reads as 0.
  EXPECT_EQ(getPixel(0, 0), 0);  // pixel values are unchanged
  graphDefaults();
  EXPECT_EQ(screen.background, 0);
}

TEST(GraphPixels, TwoColourBackgroundStaysBlack) {
  startMode(cgaHi);
  putPixel(1, 1, 1);
  setBkColor(4);
  // With two colours the call is ignored, and both the screen and the getter keep 0.
  EXPECT_EQ(screen.background, 0);
  EXPECT_EQ(getBkColor(), 0);
  EXPECT_EQ(getPixel(1, 1), 15);
}

TEST(GraphViewPort, CoordinatesAreRelativeAndClipped) {
  startMode(cgaHi);
  setViewPort(100, 50, 109, 59, true);
  putPixel(0, 0, 1);
  putPixel(9, 9, 1);
  putPixel(10, 0, 1);   // outside: clipped
  putPixel(-1, -1, 1);  // outside: clipped
  // The view port's corner (100, 50) is added to each position, so (9, 9) lands on (109, 59), its
  // last pixel.
  EXPECT_EQ(screen.pixels[50][100], 1);
  EXPECT_EQ(screen.pixels[59][109], 1);
  EXPECT_EQ(countLit(), 2);
  EXPECT_EQ(getPixel(0, 0), 15);
  setViewPort(100, 50, 109, 59, false);
  putPixel(10, 0, 1);  // clipping off: drawn
  EXPECT_EQ(screen.pixels[50][110], 1);
  ViewPortType vp;
  getViewSettings(vp);
  EXPECT_EQ(vp.x1, 100);
  EXPECT_EQ(vp.y2, 59);
  EXPECT_FALSE(vp.clip);
  setViewPort(10, 10, 5, 5, true);  // reversed corners are refused
  EXPECT_EQ(graphResult(), grError);
  getViewSettings(vp);
  // The refused call must leave the earlier view port in force, not a half-changed one.
  EXPECT_EQ(vp.x1, 100);
}

TEST(GraphViewPort, ClearViewPortClearsOnlyTheViewPort) {
  startMode(cgaHi);
  for (int x = 0; x < 640; ++x) putPixel(x, 20, 1);
  setViewPort(10, 15, 19, 25, true);
  // Moves away from the origin so that the return to (0, 0) by clearViewPort can be seen.
  moveTo(3, 3);
  clearViewPort();
  EXPECT_EQ(getX(), 0);
  EXPECT_EQ(getY(), 0);
  EXPECT_EQ(screen.pixels[20][9], 1);
  EXPECT_EQ(screen.pixels[20][10], 0);
  EXPECT_EQ(screen.pixels[20][19], 0);
  EXPECT_EQ(screen.pixels[20][20], 1);
  // Row 20 had 640 lit pixels, and columns 10 to 19 lose their ten.
  EXPECT_EQ(countLit(), 630);
  clearDevice();
  EXPECT_EQ(countLit(), 0);
  ViewPortType vp;
  getViewSettings(vp);
  // clearDevice also opens the view port to the full screen again, so code that clears inside a
  // smaller one has to set it anew.
  EXPECT_EQ(vp.x1, 0);
  EXPECT_EQ(vp.x2, 639);
}

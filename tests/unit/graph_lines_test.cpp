/*
 * Draws lines, rectangles and circles and checks which pixels are lit, either straight in
 * screen.pixels or through countLit and litExtent of the fixture. startMode gives a clean screen
 * and default settings, while clearDevice is used between shapes that are to keep the current line
 * style. View port coordinates go into the drawing calls, but the checks on screen.pixels use
 * screen coordinates.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include "graph_fixture.h"
#include "platform/graph.h"
#include "platform/screen.h"

namespace {
// Row y from x as '#' and '.'.
std::string rowText(int x, int y, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += screen.pixels[y][x + i] ? '#' : '.';
  return s;
}

}  // namespace

TEST(GraphLines, StylesRepeatTheirPatternFromTheFirstPixel) {
  struct Case {
    int style;
    uint16_t pattern;
    const char* pixels;  // the first 32 pixels of a line from x = 10
  } cases[] = {
      {solidLn, 0, "################################"},
      {dottedLn, 0, "##..##..##..##..##..##..##..##.."},
      {centerLn, 0, "######...####...######...####..."},
      {dashedLn, 0, "#####...#####...#####...#####..."},
      {userBitLn, 0x8001, "#..............##..............#"},
      {userBitLn, 0, "................................"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    startMode(cgaHi);
    // The pattern counts only for userBitLn: the other styles get 0 here and still draw their own.
    setLineStyle(c.style, c.pattern, normWidth);
    line(10, 5, 100, 5);
    // 32 pixels show the 16-bit pattern twice. 0x8001 lights its first and last pixel, so the 16th
    // and 17th pixels are lit side by side.
    EXPECT_EQ(rowText(10, 5, 32), c.pixels);
    // The row above stays empty, since a line of normWidth is one pixel thick.
    EXPECT_EQ(rowText(0, 4, 200), std::string(200, '.'));
  }
  startMode(cgaHi);
  setLineStyle(dashedLn, 0, normWidth);
  line(41, 5, 10, 5);  // drawn leftwards: the pattern starts at x = 41
  EXPECT_EQ(rowText(10, 5, 32), "...#####...#####...#####...#####");
}

TEST(GraphLines, EveryOctantDrawsBothEndsAndOnePixelAStep) {
  const int ends[][2] = {{40, 10}, {40, -10}, {-40, 10}, {-40, -10}, {10, 40},
                         {-10, 40}, {10, -40}, {-10, -40}, {0, 30}, {30, 30}, {0, 0}};
  for (const auto& e : ends) {
    SCOPED_TRACE(testing::Message() << e[0] << "," << e[1]);
    startMode(cgaHi);
    int x1 = 300, y1 = 100, x2 = x1 + e[0], y2 = y1 + e[1];
    line(x1, y1, x2, y2);
    // The lit colour of this mode is read back as 15, though the framebuffer holds 1.
    EXPECT_EQ(getPixel(x1, y1), 15);
    EXPECT_EQ(getPixel(x2, y2), 15);
    // One pixel for each step along the longer axis, plus the first: (40, -10) gives 41 and the
    // single point (0, 0) gives 1.
    EXPECT_EQ(countLit(), std::max(std::abs(e[0]), std::abs(e[1])) + 1);
    Extent box = litExtent();
    EXPECT_EQ(box.left, std::min(x1, x2));
    EXPECT_EQ(box.bottom, std::max(y1, y2));
    line(x2, y2, x1, y1);  // the reverse covers the same pixels
    EXPECT_EQ(countLit(), std::max(std::abs(e[0]), std::abs(e[1])) + 1);
  }
}

TEST(GraphLines, ThickLinesWidenAcrossTheMajorAxis) {
  startMode(cgaHi);
  setLineStyle(solidLn, 0, thickWidth);
  line(10, 10, 20, 10);
  // 11 steps of three pixels, one on either side of the line itself.
  EXPECT_EQ(countLit(), 33);
  for (int y : {9, 10, 11}) EXPECT_EQ(rowText(10, y, 11), std::string(11, '#'));
  clearDevice();
  line(50, 30, 54, 60);  // steep: widened in x
  Extent e = litExtent();
  EXPECT_EQ(e.left, 49);
  EXPECT_EQ(e.right, 55);
  EXPECT_EQ(e.top, 30);
  EXPECT_EQ(e.bottom, 60);
  // 30 rows down against 4 columns across makes this line steep, so each of its 31 rows has three
  // pixels side by side and columns 50 to 54 grow to 49 to 55.
  EXPECT_EQ(countLit(), 3 * 31);
  clearDevice();
  setLineStyle(dottedLn, 0, thickWidth);
  line(10, 10, 17, 10);
  // The three rows share one pattern position, so the dots line up instead of slanting.
  for (int y : {9, 10, 11}) EXPECT_EQ(rowText(10, y, 8), "##..##..");
}

TEST(GraphLines, RectangleDrawsItsFourSides) {
  startMode(cgaHi);
  setViewPort(100, 100, 300, 150, true);
  rectangle(10, 5, 20, 9);
  for (auto [x, y] : {std::pair{110, 105}, {120, 105}, {110, 109}, {120, 109}})
    EXPECT_EQ(screen.pixels[y][x], 1) << x << "," << y;
  // Top and bottom have 11 pixels each. The sides add only rows 6 to 8, because the corners are
  // already counted.
  EXPECT_EQ(countLit(), 2 * 11 + 2 * 3);
  EXPECT_EQ(screen.pixels[107][115], 0);
}

TEST(GraphLines, CurrentPositionFollowsLineToAndLineRel) {
  startMode(cgaHi);
  moveTo(10, 10);
  lineTo(20, 10);
  lineRel(0, 5);
  moveRel(5, 0);
  EXPECT_EQ(getX(), 25);
  EXPECT_EQ(getY(), 15);
  line(0, 0, 5, 0);  // line does not move the position
  EXPECT_EQ(getX(), 25);
  EXPECT_EQ(screen.pixels[15][20], 1);
  // lineTo lights 11 pixels and lineRel only 5 new ones, as they share the corner (20, 10).
  // moveRel draws nothing, and the separate line adds 6.
  EXPECT_EQ(countLit(), 11 + 5 + 6);
}

TEST(GraphLines, LinesAcrossTheViewPortEdgeStayInside) {
  startMode(cgaHi);
  setViewPort(100, 50, 199, 99, true);
  setLineStyle(solidLn, 0, thickWidth);
  line(-50, 10, 150, 10);
  line(-20, -20, 120, 120);
  // The centre is the view port's corner, so only a quarter of the circle may appear.
  circle(0, 0, 30);
  Extent e = litExtent();
  EXPECT_EQ(e.left, 100);
  EXPECT_EQ(e.right, 199);
  EXPECT_EQ(e.top, 50);
  EXPECT_EQ(e.bottom, 99);
  line(-400, -300, -300, -200);  // wholly outside
  line(2000, 0, 3000, 0);
  EXPECT_EQ(litExtent().left, 100);
}

TEST(GraphCircle, ExtentsFollowTheAspectRatio) {
  struct Case {
    // ry is the expected vertical radius. In cgaHi it is 5/12 of r: 40 gives 16.7, drawn as 17,
    // and 1 gives 0.4, drawn as 0.
    int mode, r, ry;
  } cases[] = {{cgaHi, 40, 17}, {cgaHi, 5, 2}, {cgaHi, 1, 0}, {cgaHi, 0, 0},
               {cgaC0, 40, 33}, {cgaC1, 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " r " << c.r);
    startMode(c.mode);
    setLineStyle(dashedLn, 0, normWidth);  // circles are drawn solid whatever the style
    circle(100, 100, c.r);
    Extent e = litExtent();
    EXPECT_EQ(e.left, 100 - c.r);
    EXPECT_EQ(e.right, 100 + c.r);
    EXPECT_EQ(e.top, 100 - c.ry);
    EXPECT_EQ(e.bottom, 100 + c.ry);
    for (int x = e.left; x <= e.right; ++x) {  // closed: every column has its top and bottom
      bool lit = false;
      for (int y = e.top; y <= 100; ++y) lit |= screen.pixels[y][x] != 0;
      EXPECT_TRUE(lit) << x;
    }
    // With ry 0 the circle shrinks to a stretch of row 100, which runs through the centre.
    EXPECT_EQ(screen.pixels[100][100], c.ry == 0 ? 1 : 0);  // the centre only on a flat one
  }
  int xAsp, yAsp;
  startMode(cgaHi);
  getAspectRatio(xAsp, yAsp);
  EXPECT_NEAR(static_cast<double>(xAsp) / yAsp, 5.0 / 12.0, 0.001);
}

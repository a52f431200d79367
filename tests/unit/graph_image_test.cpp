/*
 * Checks imageSize, getImage and putImage by drawing known pixels, taking them into byte vectors
 * and putting them back. The results are compared with the framebuffer in two-colour and
 * four-colour modes, since the two pack their pixels differently. Each test calls startMode first,
 * which clears the screen and opens the view port to its full size.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "graph_fixture.h"
#include "platform/graph.h"
#include "platform/screen.h"

namespace {
// Fills the screen with a fixed pattern of all the mode's colours.
void fillPattern() {
  int colours = getMaxColor() + 1;
  for (int y = 0; y <= getMaxY(); ++y)
    for (int x = 0; x <= getMaxX(); ++x) putPixel(x, y, (x * 7 + y * 3 + x * y) % colours);
}

std::vector<uint8_t> grab(int x1, int y1, int x2, int y2) {
  // The buffer must be sized by imageSize with the same corners, because getImage gets only a bare
  // pointer and no length.
  std::vector<uint8_t> image(imageSize(x1, y1, x2, y2));
  getImage(x1, y1, x2, y2, image.data());
  return image;
}

std::vector<uint8_t> framebuffer() {
  // Copies the full framebuffer, so a stray pixel outside the drawn area also makes a comparison
  // fail.
  return std::vector<uint8_t>(&screen.pixels[0][0], &screen.pixels[0][0] + sizeof screen.pixels);
}
}  // namespace

TEST(GraphImage, SizeAndHeaderFollowTheFormat) {
  startMode(cgaHi);
  EXPECT_EQ(imageSize(0, 0, 639, 199), 4u + 200 * 80);
  EXPECT_EQ(imageSize(0, 0, 7, 9), 4u + 10);
  // Columns 5 to 13 are 9 pixels, and at one bit each they need 2 bytes.
  EXPECT_EQ(imageSize(5, 5, 13, 5), 4u + 2);
  putPixel(10, 20, 1);
  std::vector<uint8_t> image = grab(10, 20, 18, 21);
  // The header holds the last column 8 and last row 1 as words, low byte first. The leftmost pixel
  // is the top bit, 0x80, and each row of 9 pixels fills 2 bytes.
  EXPECT_EQ(image, (std::vector<uint8_t>{8, 0, 1, 0, 0x80, 0, 0, 0}));
  startMode(cgaC0);
  EXPECT_EQ(imageSize(0, 0, 319, 199), 4u + 200 * 80);
  EXPECT_EQ(imageSize(0, 0, 4, 0), 4u + 2);
  putPixel(0, 0, 2);
  putPixel(3, 0, 3);
  putPixel(4, 0, 1);
  image = grab(0, 0, 4, 0);
  // At two bits a pixel 2, 0, 0, 3 pack into 10 00 00 11 = 0x83, and the fifth pixel, 1, into 01
  // followed by zeros = 0x40.
  EXPECT_EQ(image, (std::vector<uint8_t>{4, 0, 0, 0, 0x83, 0x40}));
}

TEST(GraphImage, GetAndCopyPutRestoreTheRectangleInBothModes) {
  for (int mode : {cgaHi, cgaC3}) {
    SCOPED_TRACE(mode);
    startMode(mode);
    fillPattern();
    std::vector<uint8_t> before = framebuffer();
    // Neither the left edge 13 nor the width 49 is a multiple of 8, so the rows don't fall on byte
    // borders.
    std::vector<uint8_t> area = grab(13, 7, 61, 30), whole = grab(0, 0, getMaxX(), getMaxY());
    setViewPort(13, 7, 61, 30, true);
    clearViewPort();
    // putImage takes coordinates relative to the view port, so the full screen has to be set again
    // before the image goes back to (13, 7).
    setViewPort(0, 0, getMaxX(), getMaxY(), true);
    EXPECT_NE(framebuffer(), before);
    putImage(13, 7, area.data(), copyPut);
    EXPECT_EQ(framebuffer(), before);
    clearDevice();
    putImage(0, 0, whole.data(), copyPut);
    EXPECT_EQ(framebuffer(), before);
  }
}

TEST(GraphImage, PutModesCombineWithTheScreen) {
  for (int mode : {cgaHi, cgaC1}) {
    SCOPED_TRACE(mode);
    startMode(mode);
    int colours = getMaxColor() + 1;
    // Row 0: every image colour; rows 1..colours: the same row over each screen colour.
    for (int s = 0; s < colours; ++s) putPixel(s, 0, s);
    std::vector<uint8_t> image = grab(0, 0, colours - 1, 0);
    struct Op {
      int op;
      int (*expect)(int dest, int src, int mask);
    } ops[] = {
        {copyPut, [](int, int s, int) { return s; }},
        {xorPut, [](int d, int s, int) { return d ^ s; }},
        {orPut, [](int d, int s, int) { return d | s; }},
        {andPut, [](int d, int s, int) { return d & s; }},
        {notPut, [](int, int s, int m) { return ~s & m; }},
    };
    for (const Op& op : ops)
      for (int d = 0; d < colours; ++d) {
        // Filled again for each operation and colour, because the put before it has changed the
        // row. Column s then shows image colour s over screen colour d.
        for (int s = 0; s < colours; ++s) putPixel(s, 10, d);
        putImage(0, 10, image.data(), op.op);
        for (int s = 0; s < colours; ++s)
          EXPECT_EQ(screen.pixels[10][s], op.expect(d, s, colours - 1))
              << "op " << op.op << " dest " << d << " src " << s;
      }
  }
}

TEST(GraphImage, XorTwiceRestoresAndNotInverts) {
  for (int mode : {cgaHi, cgaC0}) {
    SCOPED_TRACE(mode);
    startMode(mode);
    fillPattern();
    std::vector<uint8_t> before = framebuffer(), image = grab(100, 50, 150, 90);
    putImage(20, 30, image.data(), xorPut);
    EXPECT_NE(framebuffer(), before);
    putImage(20, 30, image.data(), xorPut);
    EXPECT_EQ(framebuffer(), before);
    // The image goes back over its own source, which the second xorPut left as it was, so each
    // pixel must come out inverted.
    putImage(100, 50, image.data(), notPut);
    for (int y = 50; y <= 90; ++y)
      for (int x = 100; x <= 150; ++x)
        ASSERT_EQ(screen.pixels[y][x], before[y * frameWidth + x] ^ getMaxColor()) << x << "," << y;
    EXPECT_EQ(screen.pixels[49][100], before[49 * frameWidth + 100]);
  }
}

TEST(GraphImage, PutAcrossTheViewPortEdgeChangesNothingOutside) {
  startMode(cgaHi);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) putPixel(x, y, 1);
  std::vector<uint8_t> solid = grab(0, 0, 39, 39);
  clearDevice();
  setViewPort(100, 100, 149, 139, true);
  // Positions are relative to the view port: (-20, -20) is (80, 80) on the screen, (-100, -100)
  // lies wholly outside, and (600, 0) starts at column 700, beyond the framebuffer.
  const int places[][2] = {{-20, -20}, {30, 20}, {-20, 25}, {45, -35}, {-100, -100}, {600, 0}};
  for (const auto& p : places) putImage(p[0], p[1], solid.data(), copyPut);
  for (int y = 0; y < frameHeight; ++y)
    for (int x = 0; x < frameWidth; ++x) {
      bool inside = x >= 100 && x <= 149 && y >= 100 && y <= 139;
      if (!inside) {
        ASSERT_EQ(screen.pixels[y][x], 0) << x << "," << y;
      }
    }
  EXPECT_EQ(screen.pixels[100][100], 1);  // (-20, -20) reaches into the corner
  EXPECT_EQ(screen.pixels[139][149], 1);  // (30, 20) reaches the far corner
  setViewPort(100, 100, 149, 139, false);  // clipping off: the screen's edge still holds
  // Lands at (610, 170) and would reach (649, 209), so it is cut at the last column and row.
  putImage(510, 70, solid.data(), copyPut);
  EXPECT_EQ(screen.pixels[199][639], 1);
  EXPECT_EQ(screen.pixels[170][610], 1);
}

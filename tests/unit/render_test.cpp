/*
 * Checks how the global screen's state becomes output: an RGB image, a UTF-8 text dump and a JSON
 * state, plus the rectangle the picture fills in a window. The drawing tests reset the shared
 * screen, then fill it by setting fields and pixels directly or through console calls, and compare
 * single pixels of the result. An image is a snapshot, so it is rendered again after the mode
 * settings change. The rectangle test works from window sizes alone.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>
#include "platform/charset.h"
#include "platform/console.h"
#include "platform/render.h"
#include "platform/screen.h"
#include "platform/state_dump.h"

namespace {
uint32_t rgbAt(const RgbImage& img, int x, int y) {
  const uint8_t* p = &img.rgb[(static_cast<size_t>(y) * img.width + x) * 3];
  return (p[0] << 16) | (p[1] << 8) | p[2];
}
}  // namespace

TEST(Render, GraphicsModesShowCgaColours) {
  resetScreen();
  screen.mode = DisplayMode::graphics;
  screen.pixels[5][7] = 1;
  RgbImage img = renderScreen();
  ASSERT_EQ(img.width, 640);
  EXPECT_EQ(rgbAt(img, 7, 5), 0xFFFFFFu);
  EXPECT_EQ(rgbAt(img, 8, 5), 0x000000u);
  // The pixel set at (7, 5) stays in the buffer, so its value 1, white before, now selects colour
  // 1 of the palette.
  screen.width = 320, screen.colours = 4, screen.palette = 1, screen.background = 1;
  screen.pixels[0][0] = 3;
  img = renderScreen();
  ASSERT_EQ(img.width, 320);
  EXPECT_EQ(rgbAt(img, 0, 0), 0xFFFFFFu);  // palette 1, colour 3: white
  EXPECT_EQ(rgbAt(img, 7, 5), 0x55FFFFu);  // colour 1: light cyan
  EXPECT_EQ(rgbAt(img, 1, 0), 0x0000AAu);  // the background colour
  resetScreen();
}

TEST(Render, TextScreenDumpIsUtf8WithItsColours) {
  resetScreen();
  resetConsole();
  textMode(co80);
  textColor(14);
  textBackground(1);
  clrScr();
  std::string frame = {static_cast<char>(201), static_cast<char>(205), static_cast<char>(187)};
  writeText(frame + "Ab");
  std::string dump = textScreenDump();
  EXPECT_EQ(dump.substr(0, dump.find(' ')), "╔═╗Ab");
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 25);
  RgbImage img = renderScreen();
  ASSERT_EQ(img.width, 640);
  EXPECT_EQ(rgbAt(img, 8 * 5 + 7, 7), 0x0000AAu);  // a blank cell on blue
  // A is the fourth cell, so its columns start at 3 * 8 = 24.
  int yellow = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 24; x < 32; ++x) yellow += rgbAt(img, x, y) == 0xFFFF55u;
  EXPECT_GT(yellow, 5);  // the letter A is drawn in yellow
}

TEST(StateDump, RealsHaveNineSignificantDigits) {
  EXPECT_EQ(jsonReal(0.1f).dump(), "0.100000001");
  EXPECT_EQ(jsonReal(1.0 / 3.0).dump(), "0.333333333");
  EXPECT_EQ(jsonReal(1e20).dump(), "1e+20");
  // JSON has no number for infinity, so null stands in.
  EXPECT_TRUE(jsonReal(1.0 / 0.0).is_null());
  resetScreen();
  EXPECT_EQ(stateDump()["screen"], "text");
}

// Under nearest-pixel scaling (each window pixel shows the screen pixel under its centre) the
// rectangle where the window shows the screen keeps every column and row of the 640 x 200 and
// 320 x 200 screens, in the smallest window and above, and stays a centred 4:3 rectangle.
TEST(Render, TheWindowShowsEveryPixelOfTheScreen) {
  const std::pair<int, int> outputs[] = {{320, 240}, {640, 480}, {641, 481}, {800, 600}, {1000, 600},
                                         {1280, 960}, {1920, 1080}, {700, 2000}};
  for (auto [ow, oh] : outputs) {
    DisplayRect r = displayRect(ow, oh);
    // Rounding the width by one pixel shifts this difference by 3, the height by 4.
    EXPECT_LE(std::abs(r.w * 3 - r.h * 4), 4) << ow << "x" << oh;
    EXPECT_GE(r.w, minimumWindowWidth) << ow << "x" << oh;
    // A smaller window still gets the minimum width, so the rectangle may stick out of it.
    if (ow >= minimumWindowWidth && oh >= minimumWindowHeight) {
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= ow && r.y + r.h <= oh) << ow << "x" << oh;
      EXPECT_TRUE(r.w == ow || r.h == oh) << "the largest: " << ow << "x" << oh;
    }
    EXPECT_LE(std::abs(2 * r.x + r.w - ow), 1);
    EXPECT_LE(std::abs(2 * r.y + r.h - oh), 1);
    for (auto [sw, sh] : {std::pair{640, 200}, {320, 200}}) {
      std::vector<bool> column(static_cast<size_t>(sw)), row(static_cast<size_t>(sh));
      // The centre d + 1/2 is doubled to stay in integers: with r.w = 640 and sw = 320, d = 1
      // gives 960 / 1280 = 0 and d = 2 gives 1600 / 1280 = 1.
      for (int d = 0; d < r.w; ++d) column[static_cast<size_t>((2 * d + 1) * sw / (2 * r.w))] = true;
      for (int d = 0; d < r.h; ++d) row[static_cast<size_t>((2 * d + 1) * sh / (2 * r.h))] = true;
      EXPECT_EQ(std::count(column.begin(), column.end(), false), 0) << ow << "x" << oh << " from " << sw;
      EXPECT_EQ(std::count(row.begin(), row.end(), false), 0) << ow << "x" << oh << " from " << sw;
    }
  }
}

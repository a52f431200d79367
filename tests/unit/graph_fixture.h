// Helpers of the adapter's tests: a fresh adapter in a given mode, and lit-pixel counts.
#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include "platform/graph.h"
#include "platform/screen.h"

// Puts the display memory and the adapter back to their start, then enters `mode`.
inline void startMode(int mode) {
  resetScreen();
  resetGraph();
  int driver = cgaDriver;
  initGraph(driver, mode, "");
  ASSERT_EQ(graphResult(), grOk);
}

// The number of non-background pixels on the whole framebuffer.
inline int countLit() {
  int n = 0;
  for (auto& row : screen.pixels)
    for (uint8_t v : row) n += v != 0;
  return n;
}

// The bounding box of the lit pixels, and their count.
struct Extent {
  int left = 9999, right = -1, top = 9999, bottom = -1, lit = 0;
};

inline Extent litExtent() {
  Extent e;
  for (int y = 0; y < frameHeight; ++y)
    for (int x = 0; x < frameWidth; ++x)
      if (screen.pixels[y][x]) {
        e.left = std::min(e.left, x), e.right = std::max(e.right, x);
        e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
        ++e.lit;
      }
  return e;
}

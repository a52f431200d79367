// Helpers of the adapter's tests: a fresh adapter in a given mode, and lit-pixel counts.
#pragma once
#include <gtest/gtest.h>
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

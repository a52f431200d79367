// The CSV's shortest numbers: the printf search (the browser build's) writes what to_chars
// writes, and each text reads back to its single.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include "app/shortest_text.h"

namespace {
float fromBits(uint32_t bits) {
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
}  // namespace

TEST(ShortestText, ThePrintfSearchWritesWhatToCharsWrites) {
  const float named[] = {0.0f, -0.0f, 0.1f, 0.2f, 1.0f, 2.0f, 100.0f, 1e-5f, 123456789.0f, 1e38f,
                         3.4028235e38f, 1.4e-45f, -0.786938608f, 1e7f, 1e-7f,
                         std::numeric_limits<float>::infinity()};
  for (float v : named) EXPECT_EQ(shortestTextByPrintf(v), shortestText(v)) << v;
  EXPECT_EQ(shortestText(0.1f), "0.1");
  EXPECT_EQ(shortestText(0.2f), "0.2");
  uint32_t state = 12345;
  for (int i = 0; i < 200000; ++i) {
    state = state * 134775813u + 1;
    const float v = fromBits(state);
    if (std::isnan(v)) continue;
    const std::string text = shortestText(v);
    ASSERT_EQ(shortestTextByPrintf(v), text) << std::hexfloat << v;
    ASSERT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
  }
  // Values of few digits, as a grid of times and the parameters give them.
  for (int i = 1; i < 100000; ++i)
    for (float v : {i * 0.001f, i * 0.1f, static_cast<float>(i) * 1e-9f, static_cast<float>(i) * 1e20f})
      ASSERT_EQ(shortestTextByPrintf(v), shortestText(v)) << std::hexfloat << v;
}

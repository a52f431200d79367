/*
 * Runs parseReal and parseInteger over tables of texts. Both return 0 for a good number, or else
 * the position, counted from 1, where the text went wrong. A text that stops too early gives one
 * past its end, as "1E" gives 3, and a number out of range gives its last character, as
 * "2147483648" gives 10.
 */
#include <gtest/gtest.h>
#include "platform/decimal.h"

TEST(ParseReal, ValuesAndErrorPositions) {
  struct Case { const char* text; int error; Extended value; };
  const Case cases[] = {
      {"1e3", 0, 1000},   {"-2.5", 0, -2.5}, {"+0.125E-2", 0, 0.00125}, {"42", 0, 42},
      {"1-2", 2, 0},      {"1E", 3, 0},      {"", 1, 0},                {"-", 2, 0},
      {".5", 1, 0},       {"5.", 3, 0},      {"1.2.3", 4, 0},           {"1e+", 4, 0},
      {" 1", 1, 0},       {"1 ", 2, 0},      {"12a", 3, 0},             {"1e99999", 7, 0},
  };
  for (const Case& c : cases) {
    // A start value that no case yields, so a write on failure shows up.
    Extended v = -99;
    EXPECT_EQ(parseReal(c.text, v), c.error) << c.text;
    if (c.error == 0) {
      EXPECT_NEAR(static_cast<double>(v), static_cast<double>(c.value), 1e-12) << c.text;
    } else {
      EXPECT_EQ(v, -99) << c.text << " must leave the value alone";
    }
  }
}

TEST(ParseInteger, ValuesAndErrorPositions) {
  struct Case { const char* text; int error; int32_t value; };
  const Case cases[] = {
      {"0", 0, 0}, {"-17", 0, -17}, {"+5", 0, 5}, {"2147483647", 0, 2147483647},
      {"-2147483648", 0, INT32_MIN}, {"2147483648", 10, 0}, {"1.5", 2, 0}, {"", 1, 0},
      {"-", 2, 0}, {"12x", 3, 0},
  };
  for (const Case& c : cases) {
    int32_t v = 0;
    EXPECT_EQ(parseInteger(c.text, v), c.error) << c.text;
    if (c.error == 0) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

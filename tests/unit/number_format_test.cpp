/*
 * Checks the text that formatReal gives for a Single, first on fixed examples and then on random
 * bit patterns whose text is read back and compared with the value. The fixed cases cover what the
 * random test skips, namely zero and the non-finite values, and the borders between plain and
 * exponent form. A separate table covers the small real and complex helpers. The tests share no
 * state, so their order does not matter.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <limits>
#include <random>
#include "ui/number_format.h"

TEST(FormatReal, ExampleTable) {
  struct Case { Single x; const char* text; };
  // The form depends on the value after rounding. 999999.5 still fits the plain form as
  // 1000000.000, while 9999999.5 has no exact Single, is already 1e7 when passed in, and so takes
  // an exponent.
  const Case cases[] = {
      {0, " 0.0"},                  {123.456f, " 123.4560000"}, {0.5f, " 0.500000000"},
      {-0.5f, "-0.500000000"},      {0.0078125f, " 0.007812500"}, {999999, " 999999.0000"},
      {1234567, " 1234567.000"},    {1.5e10f, " 1.50000E+10"}, {-2.5e-7f, "-2.50000E-07"},
      {1e7f, " 1.00000E+07"},       {1e-7f, " 1.00000E-07"},   {1, " 1.000000000"},
      {999999.5f, " 1000000.000"},  {9999999.5f, " 1.00000E+07"}, {0.9999999f, " 1.000000000"},
      {1.234567e-6f, " 0.000001235"}, {1.23456e-5f, " 0.000012346"}, {3.4e38f, " 3.40000E+38"},
      {1.4e-45f, " 1.40130E-45"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatReal(c.x), c.text) << c.x;
}

// An overflowed value is shown in 12 characters like every other.
TEST(FormatReal, NonFiniteValuesStillGiveTwelveCharacters) {
  const Single inf = std::numeric_limits<Single>::infinity();
  EXPECT_EQ(formatReal(inf), " INF        ");
  EXPECT_EQ(formatReal(-inf), "-INF        ");
  EXPECT_EQ(formatReal(std::numeric_limits<Single>::quiet_NaN()).size(), 12u);
}

// Every non-zero value gives 12 characters whose digits are the value's leading digits
// rounded once at the last digit shown.
TEST(FormatReal, TwelveCharactersAndRoundedLeadingDigits) {
  std::mt19937 gen(12345);
  // Drawing raw bits rather than values spreads the trials over all exponents, including the
  // denormal numbers.
  std::uniform_int_distribution<uint32_t> bits;
  for (int i = 0; i < 200000; ++i) {
    uint32_t b = bits(gen);
    Single x;
    std::memcpy(&x, &b, 4);
    if (!std::isfinite(x) || x == 0) continue;
    ShortText s = formatReal(x);
    ASSERT_EQ(s.size(), 12u) << x;
    ASSERT_EQ(s[0], x < 0 ? '-' : ' ');
    // Read the text back: the digits shown, then compare with the value rounded there.
    double shown = std::strtod(s.c_str() + 1, nullptr);
    std::string digits;
    // Digits are gathered only up to the E, so a non-zero exponent cannot hide a mantissa of
    // zeros.
    size_t ePos = s.find('E');
    for (size_t k = 1; k < (ePos == std::string::npos ? s.size() : ePos); ++k)
      if (std::isdigit(static_cast<unsigned char>(s[k]))) digits += s[k];
    size_t firstNonZero = digits.find_first_not_of('0');
    ASSERT_NE(firstNonZero, std::string::npos) << s;
    double value = std::fabs(static_cast<double>(x));
    // The exponent comes from the shown number, because rounding can carry into a new digit:
    // 999999.5 is shown as 1000000, which gives 6 and not 5.
    int e = static_cast<int>(std::floor(std::log10(shown)));
    // For 123.456 the exponent 2 makes the last place -3, a unit of 0.001. Small plain numbers
    // stop at nine decimals, so 1.234567e-6 is held to a unit of 1e-9.
    int lastPlace = ePos != std::string::npos ? e - 5 : (e == 6 ? 0 : std::max(e - 5, -9));
    double unit = std::pow(10.0, lastPlace);
    ASSERT_LE(std::fabs(value - shown), unit * 0.5000001) << x << " " << s;
  }
}

TEST(NumericRoutines, Table) {
  // A zero second argument gives 0 and not the magnitude, unlike std::copysign.
  EXPECT_EQ(transferSign(-3, 0), 0);
  EXPECT_EQ(transferSign(-3, 2), 3);
  EXPECT_EQ(transferSign(3, -0.5f), -3);
  EXPECT_EQ(fracOfQuotient(10, 4), 0.5f);
  // -10 / 4 is -2.5 and the fraction keeps its sign; rounding down instead would give 0.5.
  EXPECT_EQ(fracOfQuotient(-10, 4), -0.5f);
  EXPECT_EQ(fracOfQuotient(8, 4), 0);
  EXPECT_EQ(fracOfQuotient(7, 2), 0.5f);
  EXPECT_EQ(minReal(1, 2), 1);
  EXPECT_EQ(maxReal(1, 2), 2);
  EXPECT_EQ(log10Real(1000), 3);
  EXPECT_EQ(log10Real(1), 0);
  Complex z = makeComplex(2, -3);
  Complex p0 = complexPower(z, 0), p1 = complexPower(z, 1), p3 = complexPower(z, 3);
  EXPECT_EQ(p0.re, 1);
  EXPECT_EQ(p0.im, 0);
  EXPECT_EQ(p1.re, 2);
  EXPECT_EQ(p1.im, -3);
  EXPECT_EQ(p3.re, -46);  // (2 - 3i)^3 = -46 - 9i
  EXPECT_EQ(p3.im, -9);
  Complex s = complexAdd(z, makeComplex(1, 1));
  EXPECT_EQ(s.re, 3);
  EXPECT_EQ(s.im, -2);
  Complex m = complexMultiply(makeComplex(0, 1), makeComplex(0, 1));
  EXPECT_EQ(m.re, -1);
  EXPECT_EQ(m.im, 0);
}

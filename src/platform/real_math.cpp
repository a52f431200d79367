#include "platform/real_math.h"
#include <array>
#include <cfloat>
#include <cstdint>
#include <cmath>

Single fracOfQuotient(Single a, Single b) {
  Single c = static_cast<Single>(static_cast<Extended>(a) / b);
  if (!(std::fabs(c) < 2147483648.0f)) return 0;  // no value is defined there
  int32_t whole = static_cast<int32_t>(c);
  return static_cast<Single>(static_cast<Extended>(c) - whole);
}

Single transferSign(Single a, Single b) {
  if (b > 0) return std::fabs(a);
  if (b < 0) return -std::fabs(a);
  return 0;
}

Single minReal(Single a, Single b) { return a > b ? b : a; }
Single maxReal(Single a, Single b) { return a < b ? b : a; }

Single log10Real(Single x) {
  return static_cast<Single>(std::log(static_cast<Extended>(x)) / std::log(10.0L));
}

Complex makeComplex(Single re, Single im) { return {re, im}; }
Complex complexAdd(Complex a, Complex b) { return {a.re + b.re, a.im + b.im}; }

Complex complexMultiply(Complex a, Complex b) {
  return {a.re * b.re - a.im * b.im, a.im * b.re + a.re * b.im};
}

Complex complexPower(Complex z, int16_t n) {
  if (n <= 0) return {1, 0};
  Complex r = z;
  for (int i = 1; i < n; ++i) r = complexMultiply(z, r);
  return r;
}

namespace {
// q^(-1/5) for q = m 2^(5k + r), m in [1, 2): 2^-k times the single of (2^r m)^(-1/5) at the
// middle of m's cell of 1/256, good to 4e-4.
constexpr int rootCellBits = 8;
using RootTable = std::array<float, 5 << rootCellBits>;
RootTable inverseRootTable() {
  RootTable table{};
  for (int r = 0; r < 5; ++r)
    for (int j = 0; j < (1 << rootCellBits); ++j)
      table[(r << rootCellBits) + j] =
          static_cast<float>(std::pow(std::ldexp(1 + (j + 0.5) / (1 << rootCellBits), r), -0.2));
  return table;
}
const RootTable inverseRoots = inverseRootTable();
}  // namespace

// The inverse root y from the table, two Newton steps y += y (1 - q y^5) / 5 in double (to some
// 1e-12), the root x = q y^4 and one Newton step in extended, x -= (x^5 - q) y^4 / 5: no division.
Extended fifthRoot(Extended q) {
  double d = static_cast<double>(q);
  if (!(d >= DBL_MIN && d <= DBL_MAX)) return std::pow(q, 0.2L);  // beyond the double's range
  uint64_t bits = __builtin_bit_cast(uint64_t, d);
  int e = static_cast<int>(bits >> 52) - 1023;
  int k = (e + 1025) / 5 - 205;  // the floor of e / 5 for every exponent of a normal double
  int cell = static_cast<int>(bits >> (52 - rootCellBits)) & ((1 << rootCellBits) - 1);
  double y = inverseRoots[((e - 5 * k) << rootCellBits) + cell] *
             __builtin_bit_cast(double, static_cast<uint64_t>(1023 - k) << 52);
  for (int i = 0; i < 2; ++i) {
    double y2 = y * y;
    y += y * (1 - d * (y2 * y2 * y)) * 0.2;
  }
  double y4 = (y * y) * (y * y);
  Extended x = d * y4, x2 = x * x;
  return x - (x2 * x2 * x - q) * static_cast<Extended>(y4 * 0.2);
}

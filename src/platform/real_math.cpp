#include "platform/real_math.h"
#include <cfloat>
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

Extended fifthRoot(Extended q) {
  double d = static_cast<double>(q);
  if (!(d >= DBL_MIN && d <= DBL_MAX)) return std::pow(q, 0.2L);  // beyond the double's range
  Extended x = std::pow(d, 0.2), x4 = x * x * x * x;
  return x - (x4 * x - q) / (5 * x4);
}

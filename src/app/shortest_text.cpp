#include "shortest_text.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Whether printf's "%.*e" text reads back to v. Its digits make an exact whole number and a
// power of ten up to 1e22 is exact, so one multiplication or division rounds the value to a
// double once; rounding that to a single gives the single nearest the text unless the double
// stands exactly halfway between two singles. Every other case asks strtof (which in the browser
// build computes in a slow software type).
bool readsBack(const char* text, Single v) {
  static const double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const char* p = text;
  const bool negative = *p == '-';
  if (negative) ++p;
  double whole = 0;
  int digits = 0;
  for (; (*p >= '0' && *p <= '9') || *p == '.'; ++p)
    if (*p != '.') whole = whole * 10 + (*p - '0'), ++digits;
  const int scale = (*p == 'e' ? std::atoi(p + 1) : 0) - (digits - 1);
  double d;
  if (scale >= 0 && scale <= 22) d = whole * powers[scale];
  else if (scale < 0 && scale >= -22) d = whole / powers[-scale];
  else return std::strtof(text, nullptr) == v;
  const float f = static_cast<float>(d);
  if (static_cast<double>(f) == d) return (negative ? -f : f) == v;  // the text is a single
  const double halfway = (static_cast<double>(f) + static_cast<double>(std::nextafter(f, 2 * d - f))) / 2;
  if (d == halfway) return std::strtof(text, nullptr) == v;
  return (negative ? -f : f) == v;
}
}  // namespace

std::string shortestTextByPrintf(Single v) {
  char sci[32], fixed[64];
  // Reading back is monotone in the digits: search the fewest from 1 to 9 by halving.
  int low = 1, high = 9;
  while (low < high) {
    const int mid = (low + high) / 2;
    std::snprintf(sci, sizeof sci, "%.*e", mid - 1, static_cast<double>(v));
    if (readsBack(sci, v)) high = mid;
    else low = mid + 1;
  }
  const int digits = low;
  std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
  const char* e = std::strchr(sci, 'e');
  if (!e) return sci;  // not a number, or infinite
  const int decimals = std::max(0, digits - 1 - std::atoi(e + 1));
  std::snprintf(fixed, sizeof fixed, "%.*f", decimals, static_cast<double>(v));
  return std::strlen(fixed) <= std::strlen(sci) ? fixed : sci;
}

std::string shortestText(Single v) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  char text[64];
  const std::to_chars_result r = std::to_chars(text, text + sizeof text, v);
  return std::string(text, r.ptr);
#else
  return shortestTextByPrintf(v);
#endif
}

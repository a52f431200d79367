#include "number_format.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// How many leading digits a form shows for the decimal exponent e: the small forms lose
// digits to the 12-character cut, and e = 6 shows the seven digits of the integer part.
int digitsShown(int e) {
  if (e == 6) return 7;
  if (e == -5) return 5;
  if (e == -6) return 4;
  return 6;
}

// The exact decimal expansion of |x| as digits d1 d2 ... and exponent e (d1 != 0).
void expand(Single x, std::string& digits, int& e) {
  char text[200];
  std::snprintf(text, sizeof text, "%.150e", static_cast<double>(std::fabs(x)));
  char* mark = std::strchr(text, 'e');
  e = std::atoi(mark + 1);
  *mark = 0;
  digits = std::string(1, text[0]) + (text + 2);
}

// The first n digits, rounded half up at the n-th; a carry out of d1 raises e.
std::string roundDigits(const std::string& digits, int n, int& e) {
  std::string r = digits.substr(0, static_cast<size_t>(n));
  if (digits[static_cast<size_t>(n)] >= '5') {
    int i = n - 1;
    while (i >= 0 && r[static_cast<size_t>(i)] == '9') r[static_cast<size_t>(i--)] = '0';
    if (i >= 0) ++r[static_cast<size_t>(i)];
    else {  // 9 ... 9 rounds up to the next power of ten
      ++e;
      r.assign(static_cast<size_t>(n), '0');
      r[0] = '1';
    }
  }
  return r;
}
}  // namespace

ShortText formatReal(Single x) {
  if (x == 0) return " 0.0";
  if (!std::isfinite(x)) {  // an overflowed value is shown, never expanded into digits
    ShortText out = std::isnan(x) ? " NAN" : (x < 0 ? "-INF" : " INF");
    out.resize(12, ' ');
    return out;
  }
  std::string digits;
  int e;
  expand(x, digits, e);
  std::string d = roundDigits(digits, digitsShown(e), e);
  d.resize(static_cast<size_t>(digitsShown(e)), '0');  // after a carry the exact power of ten
  std::string out(1, x < 0 ? '-' : ' ');
  if (e > 6 || e < -6) {
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
    out += d.substr(0, 1) + "." + d.substr(1, 5) + exp;
  } else if (e < 0) {
    out += "0." + std::string(static_cast<size_t>(-e - 1), '0') + d;
  } else {
    out += d.substr(0, static_cast<size_t>(e + 1)) + "." + d.substr(static_cast<size_t>(e + 1));
  }
  out.resize(12, '0');
  return out;
}

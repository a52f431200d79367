#include "shortest_text.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
const double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// 1 when the decimal whole · 10^scale (whole exact in a double) reads back to the single of
// magnitude |v|, 0 when it does not, -1 when one rounding in double cannot tell. A power of ten
// up to 1e22 is exact, so the product or quotient is rounded once; rounding that to a single
// gives the single nearest the decimal unless the double stands exactly halfway between two.
int readsBack(double whole, int scale, Single v) {
  double d;
  if (scale >= 0 && scale <= 22) d = whole * powers[scale];
  else if (scale < 0 && scale >= -22) d = whole / powers[-scale];
  else return -1;
  const float f = static_cast<float>(d);
  if (static_cast<double>(f) != d &&
      d == (static_cast<double>(f) + static_cast<double>(std::nextafter(f, 2 * d - f))) / 2)
    return -1;
  return f == std::fabs(v) ? 1 : 0;
}

// Whether printf's "%.*e" text reads back to v (strtof where the double cannot tell; in the
// browser build strtof computes in a slow software type).
bool textReadsBack(const char* text, Single v) {
  const char* p = text + (*text == '-');
  double whole = 0;
  int digits = 0;
  for (; (*p >= '0' && *p <= '9') || *p == '.'; ++p)
    if (*p != '.') whole = whole * 10 + (*p - '0'), ++digits;
  const int answer = readsBack(whole, (*p == 'e' ? std::atoi(p + 1) : 0) - (digits - 1), v);
  return answer < 0 ? std::strtof(text, nullptr) == v : answer == 1;
}

// The first d of printf's twelve digits of v, rounded, into r (d characters), and their exponent;
// false where the digits cannot decide the rounding (a tail that reads 5000… or 4999…).
bool roundedDigits(const char* all, int exponent, int d, char* r, int& e) {
  bool zeros = true, nines = true;
  for (int i = d + 1; i < 12; ++i) zeros = zeros && all[i] == '0', nines = nines && all[i] == '9';
  if ((all[d] == '5' && zeros) || (all[d] == '4' && nines)) return false;
  std::memcpy(r, all, static_cast<size_t>(d));
  e = exponent;
  if (all[d] >= '5') {
    int i = d - 1;
    for (; i >= 0 && r[i] == '9'; --i) r[i] = '0';
    if (i >= 0) ++r[i];
    else r[0] = '1', ++e;  // 99…9 rounds up to 10…0: the digits after the 1 are zeros already
  }
  return true;
}

// The two ways of writing the digits r of exponent e, the shorter (fixed on a tie); a whole
// number is written fixed with all its own digits, as printf's "%.0f" writes it.
std::string written(bool negative, const std::string& r, int e, double magnitude) {
  const int d = static_cast<int>(r.size());
  std::string sci = r;
  if (d > 1) sci.insert(1, 1, '.');
  const int a = std::abs(e);
  sci += e < 0 ? "e-" : "e+";
  if (a >= 100) sci += static_cast<char>('0' + a / 100);
  sci += static_cast<char>('0' + a / 10 % 10);
  sci += static_cast<char>('0' + a % 10);
  std::string fixed;
  if (e < 0) fixed = "0." + std::string(-e - 1, '0') + r;
  else if (e + 1 >= d) {
    char whole[48];
    std::snprintf(whole, sizeof whole, "%.0f", magnitude);
    fixed = whole;
  }
  else fixed = r.substr(0, e + 1) + "." + r.substr(e + 1);
  const std::string& shorter = fixed.size() <= sci.size() ? fixed : sci;
  return negative ? "-" + shorter : shorter;
}

// The first twelve significant digits of |v|, exact (cut, not rounded), and the decimal
// exponent of the first, in 128-bit whole numbers: |v| = m · 2^q, and m · 2^q · 10^k is divided
// out for the k that leaves twelve digits. False where 128 bits cannot hold the terms.
bool exactDigits(Single v, char* all, int& exponent) {
  int q = 0;
  const double fraction = std::frexp(std::fabs(static_cast<double>(v)), &q);
  const auto m = static_cast<unsigned __int128>(std::ldexp(fraction, 24));
  q -= 24;
  int e10 = static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(v)))));
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int k = 11 - e10;
    // Bits: m has 24, 10^k some 3.33 k; keep both sides below 2^120.
    const int numBits = 24 + (k > 0 ? (k * 10 + 2) / 3 : 0) + (q > 0 ? q : 0);
    const int denBits = (k < 0 ? (-k * 10 + 2) / 3 + 1 : 0) + (q < 0 ? -q : 0);
    if (numBits > 120 || denBits > 120) return false;
    unsigned __int128 num = m, den = 1;
    for (int i = 0; i < k; ++i) num *= 10;
    for (int i = 0; i > k; --i) den *= 10;
    if (q > 0) num <<= q;
    else den <<= -q;
    unsigned __int128 digits = num / den;
    const unsigned __int128 low = 100000000000ULL, high = 1000000000000ULL;
    if (digits < low) { --e10; continue; }
    if (digits >= high) { ++e10; continue; }
    for (int i = 11; i >= 0; --i) all[i] = static_cast<char>('0' + static_cast<int>(digits % 10)), digits /= 10;
    exponent = e10;
    return true;
  }
  return false;
}

// The shortest text from twelve digits of v (whole-number arithmetic, or printf where that
// cannot hold them); false where they cannot decide. Reading
// back is monotone in the digits, so the fewest from 1 to 9 are found by halving.
bool shortestFromDigits(Single v, std::string& text) {
  if (!std::isfinite(v) || v == 0) return false;
  char all[12];  // twelve digits: three beyond the most a single needs
  int exponent = 0;
  if (!exactDigits(v, all, exponent)) {
    char printed[40];
    std::snprintf(printed, sizeof printed, "%.11e", std::fabs(static_cast<double>(v)));
    all[0] = printed[0];
    std::memcpy(all + 1, printed + 2, 11);
    exponent = std::atoi(printed + 14);
  }
  char r[9];
  int e = 0, low = 1, high = 9;
  while (low < high) {
    const int mid = (low + high) / 2;
    if (!roundedDigits(all, exponent, mid, r, e)) return false;
    double whole = 0;
    for (int i = 0; i < mid; ++i) whole = whole * 10 + (r[i] - '0');
    const int answer = readsBack(whole, e - (mid - 1), v);
    if (answer < 0) return false;
    if (answer == 1) high = mid;
    else low = mid + 1;
  }
  if (!roundedDigits(all, exponent, low, r, e)) return false;  // nine digits always read back
  text = written(v < 0, std::string(r, static_cast<size_t>(low)), e, std::fabs(static_cast<double>(v)));
  return true;
}
}  // namespace

std::string shortestTextByPrintf(Single v) {
  std::string quick;
  if (shortestFromDigits(v, quick)) return quick;
  char sci[32], fixed[64];
  // Reading back is monotone in the digits: search the fewest from 1 to 9 by halving.
  int low = 1, high = 9;
  while (low < high) {
    const int mid = (low + high) / 2;
    std::snprintf(sci, sizeof sci, "%.*e", mid - 1, static_cast<double>(v));
    if (textReadsBack(sci, v)) high = mid;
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

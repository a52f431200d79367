/*
 * Checks typed numbers by hand, moving an index through the text so that a failure can be reported
 * by position; the result value is written only on success.
 */
#include "decimal.h"
#include <cmath>
#include <cstdlib>
#include <string>

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Skips digits from i; returns the index after them.
size_t skipDigits(std::string_view s, size_t i) {
  while (i < s.size() && isDigit(s[i])) ++i;
  return i;
}

// The 1-based error position for index i (length + 1 when the text ended).
int errorAt(size_t i) { return static_cast<int>(i) + 1; }
}  // namespace

int parseReal(std::string_view s, Extended& value) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t j = skipDigits(s, i);
  if (j == i) return errorAt(i);
  i = j;
  if (i < s.size() && s[i] == '.') {
    j = skipDigits(s, i + 1);
    // A point needs a digit after it: "1." fails at position 3.
    if (j == i + 1) return errorAt(j);
    i = j;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    j = skipDigits(s, i);
    if (j == i) return errorAt(i);
    i = j;
  }
  if (i < s.size()) return errorAt(i);
  // The grammar has been checked by now, so strtold only converts; the copy gives it the
  // terminating zero a string_view may lack.
  Extended v = std::strtold(std::string(s).c_str(), nullptr);
  if (!std::isfinite(v)) return static_cast<int>(s.size());  // too large: blame the last digit
  value = v;
  return 0;
}

int parseInteger(std::string_view s, int32_t& value) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i >= s.size()) return errorAt(i);
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (!isDigit(s[i])) return errorAt(i);
    v = v * 10 + (s[i] - '0');
    // Checked after each digit, so the 64-bit sum cannot overflow; "2147483648" fails at position
    // 10, while "-2147483648" is accepted.
    if (v > (negative ? 2147483648LL : 2147483647LL)) return errorAt(i);
  }
  value = static_cast<int32_t>(negative ? -v : v);
  return 0;
}

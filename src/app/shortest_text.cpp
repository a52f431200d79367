#include "shortest_text.h"
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string shortestTextByPrintf(Single v) {
  char sci[32], fixed[64];
  // Reading back is monotone in the digits: search the fewest from 1 to 9 by halving.
  int low = 1, high = 9;
  while (low < high) {
    const int mid = (low + high) / 2;
    std::snprintf(sci, sizeof sci, "%.*e", mid - 1, static_cast<double>(v));
    if (std::strtof(sci, nullptr) == v) high = mid;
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

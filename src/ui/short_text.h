// ShortText: a text of at most 255 characters in the system's code. We keep it as a
// std::string whose length never passes 255; message records hold at most 78.
#pragma once
#include <string>

using ShortText = std::string;
constexpr size_t shortTextMax = 255;

// s cut to the ShortText limit.
inline ShortText shortText(std::string s) {
  if (s.size() > shortTextMax) s.resize(shortTextMax);
  return s;
}

// The CSV's numbers: the shortest text that reads back to the same single.
#pragma once
#include <string>
#include "platform/reals.h"

// The fewest significant digits that read back to `v`, written fixed or with an exponent,
// whichever is shorter (fixed on a tie): what std::to_chars writes for a float.
std::string shortestText(Single v);
// The same text found with printf and strtof, for libraries without a float to_chars (the
// browser build's); shortestText uses it there.
std::string shortestTextByPrintf(Single v);

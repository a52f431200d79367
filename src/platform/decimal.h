// Decimal conversion of typed text. Accepted: optional sign, digits, optional fraction (a point
// and digits), optional exponent (e or E, optional sign, digits). The result is 0 on success,
// else the 1-based position of the first character that does not fit (length + 1 when the
// text ends too early).
#pragma once
#include <cstdint>
#include <string_view>
#include "reals.h"

int parseReal(std::string_view s, Extended& value);
// Optional sign and digits; a value outside 32 bits fails at the digit that overflows.
int parseInteger(std::string_view s, int32_t& value);

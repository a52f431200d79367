// What the data tool checks of the 52 block kinds beyond the kind table (model/kind_table.h):
// the parameter dialog's rules for the defaults of a kind.
#pragma once
#include <string>
#include "model/kind_table.h"

constexpr int maxParams = 7;  // parameters of a library record

// Checks a kind's parameter values as the parameter dialog does when it is confirmed, plus the
// degrees and point count that must be whole numbers on the first screen of the transfer and
// table functions. Empty when they pass; otherwise what is wrong, and `param` = the 1-based
// parameter at fault.
std::string kindRuleError(int kind, const float* values, int& param);

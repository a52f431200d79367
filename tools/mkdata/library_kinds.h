// What the data tool knows of the 52 block kinds: their names, the parameter counts that the
// equations read, and the parameter dialog's rules for the values of a kind.
#pragma once
#include <string>

constexpr int kindCount = 52;
constexpr int maxParams = 7;

struct KindInfo {
  const char* name;  // the kind's name, as its source section gives it
  int paramCount;    // parameters of a new block (for kinds 1 and 52: the first screen's rows)
};

// Kind k (1 to 52) is kindTable[k - 1].
extern const KindInfo kindTable[kindCount];

// Largest number of points of a table function (the dialog's second screen has 20 rows).
constexpr int maxTablePoints = 20;

// Checks a kind's parameter values as the parameter dialog does when it is confirmed, plus the
// degrees and point count that must be whole numbers on the first screen of kinds 1 and 52.
// Empty when they pass; otherwise what is wrong, and `param` = the 1-based parameter at fault.
std::string kindRuleError(int kind, const float* values, int& param);

// The parameter dialog's rules on the defaults of the library.
#include "library_kinds.h"
#include <cmath>

namespace {
bool isWhole(float v) { return std::nearbyint(v) == v; }

// A transfer function: P1 = numerator degree m, P2 = denominator degree n.
std::string degreeError(const float* values, int& param) {
  // Whole numbers are demanded before rounding, since lround would quietly turn 2.5 into 3.
  if (!isWhole(values[0])) return param = 1, "the numerator degree must be a whole number";
  if (!isWhole(values[1])) return param = 2, "the denominator degree must be a whole number";
  const long m = std::lround(values[0]), n = std::lround(values[1]);
  // The denominator is settled first, so the numerator is only compared with a valid degree: m = 3
  // with n = 2 blames parameter 1, while m = 2 with n = 2 passes.
  if (n < 1) return param = 2, "the denominator degree must be at least 1";
  if (n > maxDenominatorDegree)
    return param = 2,
           "the denominator degree must be at most " + std::to_string(maxDenominatorDegree);
  if (m < 0) return param = 1, "the numerator degree must not be negative";
  if (m > n) return param = 1, "the numerator degree must not exceed the denominator degree";
  return "";
}

// A table function: P1 = number of points.
std::string pointCountError(const float* values, int& param) {
  // Set even when the check passes, so callers must go by the returned text and not by `param`.
  param = 1;
  if (!isWhole(values[0])) return "the number of points must be a whole number";
  if (values[0] < 1 || values[0] > maxTablePoints)
    return "the number of points must be 1 to " + std::to_string(maxTablePoints);
  return "";
}
}  // namespace

// Transfer and table functions return with their own rule, so the non-zero list is consulted only
// for the other kinds.
std::string kindRuleError(int kind, const float* values, int& param) {
  if (paramForm(kind) == ParamForm::transferFunction) return degreeError(values, param);
  if (paramForm(kind) == ParamForm::tableFunction) return pointCountError(values, param);
  for (const NonZeroParam& p : kindRow(kind).nonZero)
    if (p.place != 0 && values[p.place - 1] == 0.0f)
      return param = p.place, "a time constant must not be zero";
  return "";
}

// The block kinds as the data tool sees them, and the parameter dialog's rules.
#include "library_kinds.h"
#include <cmath>

const KindInfo kindTable[kindCount] = {
    {"TransferFunctionBlock", 2}, {"Integrator", 2}, {"FirstOrderLag", 3},
    {"OscillatoryLink", 5}, {"LeadLag", 4}, {"PadeDelay", 3}, {"TwoLags", 5},
    {"IntegratorWithLag", 4}, {"IntegratorWithOscillation", 6}, {"ForcedOscillatoryLink", 6},
    {"MeanSquare", 1}, {"RealDifferentiator", 3},
    {"Constant", 1}, {"Ramp", 1}, {"Parabola", 1}, {"SineSource", 1}, {"SquareWave", 1},
    {"TriangleWave", 1}, {"Sawtooth", 1}, {"Clock", 0}, {"UniformNoise", 2}, {"NormalNoise", 1},
    {"Difference", 0}, {"Sum", 0}, {"Product", 0}, {"Quotient", 0}, {"SquareLaw", 1},
    {"SquareRoot", 1}, {"Exponential", 1}, {"NaturalLog", 1}, {"DecimalLog", 1},
    {"SineFunction", 1}, {"CosineFunction", 1}, {"TangentFunction", 0},
    {"ArcTangentFunction", 0}, {"AbsoluteValue", 0}, {"LogicalAnd", 0}, {"LogicalOr", 0},
    {"LogicalNot", 0}, {"RunningMinimum", 1}, {"RunningMaximum", 1}, {"Switch", 0},
    {"Gain", 1}, {"Saturation", 3}, {"DeadZone", 3}, {"DeadZoneWithSaturation", 5},
    {"IdealRelay", 2}, {"HysteresisRelay", 3}, {"ThreePositionRelay", 5}, {"Backlash", 3},
    {"TwoSlopeGain", 2}, {"TableFunction", 1},
};

namespace {
// The time constants that the dialog refuses to be zero: kind, parameter.
struct NonZeroRule {
  int kind;
  int param;
};
const NonZeroRule nonZeroRules[] = {
    {3, 2}, {4, 2}, {6, 2}, {8, 2}, {9, 2}, {12, 2}, {5, 3}, {7, 2}, {7, 3}, {10, 3},
};

bool isWhole(float v) { return std::nearbyint(v) == v; }

// Kind 1: P1 = numerator degree m, P2 = denominator degree n.
std::string degreeError(const float* values, int& param) {
  if (!isWhole(values[0])) return param = 1, "the numerator degree must be a whole number";
  if (!isWhole(values[1])) return param = 2, "the denominator degree must be a whole number";
  const long m = std::lround(values[0]), n = std::lround(values[1]);
  if (n < 1) return param = 2, "the denominator degree must be at least 1";
  if (n > 20) return param = 2, "the denominator degree must be at most 20";
  if (m < 0) return param = 1, "the numerator degree must not be negative";
  if (m > n) return param = 1, "the numerator degree must not exceed the denominator degree";
  return "";
}

// Kind 52: P1 = number of points.
std::string pointCountError(const float* values, int& param) {
  param = 1;
  if (!isWhole(values[0])) return "the number of points must be a whole number";
  if (values[0] < 1 || values[0] > maxTablePoints)
    return "the number of points must be 1 to " + std::to_string(maxTablePoints);
  return "";
}
}  // namespace

std::string kindRuleError(int kind, const float* values, int& param) {
  if (kind == 1) return degreeError(values, param);
  if (kind == 52) return pointCountError(values, param);
  for (const NonZeroRule& r : nonZeroRules)
    if (r.kind == kind && values[r.param - 1] == 0.0f)
      return param = r.param, "a time constant must not be zero";
  return "";
}

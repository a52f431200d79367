#include "engine/block_kinds.h"
#include <cmath>

const uint8_t kindStateCount[lastBlockKind + 1] = {
    0, 0, 1, 1, 2, 1, 1, 2, 2, 3, 2, 1, 1};

const uint8_t kindParamCount[lastBlockKind + 1] = {
    0,                                     // (no kind 0)
    2, 2, 3, 5, 4, 3, 5, 4, 6, 6, 1, 3,    // 1-12 dynamic links
    1, 1, 1, 1, 1, 1, 1, 0, 2, 1,          // 13-22 sources
    0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0,    // 23-34
    0, 0, 0, 0, 0, 1, 1, 0, 1, 3, 3, 5,    // 35-46
    2, 3, 5, 3, 2, 0};                     // 47-52

const char* const kindName[lastBlockKind + 1] = {
    "",
    "TransferFunctionBlock", "Integrator", "FirstOrderLag", "OscillatoryLink", "LeadLag",
    "PadeDelay", "TwoLags", "IntegratorWithLag", "IntegratorWithOscillation",
    "ForcedOscillatoryLink", "MeanSquare", "RealDifferentiator",
    "Constant", "Ramp", "Parabola", "SineSource", "SquareWave", "TriangleWave", "Sawtooth",
    "Clock", "UniformNoise", "NormalNoise",
    "Difference", "Sum", "Product", "Quotient", "SquareLaw", "SquareRoot", "Exponential",
    "NaturalLog", "DecimalLog", "SineFunction", "CosineFunction", "TangentFunction",
    "ArcTangentFunction", "AbsoluteValue", "LogicalAnd", "LogicalOr", "LogicalNot",
    "RunningMinimum", "RunningMaximum", "Switch", "Gain", "Saturation", "DeadZone",
    "DeadZoneWithSaturation", "IdealRelay", "HysteresisRelay", "ThreePositionRelay",
    "Backlash", "TwoSlopeGain", "TableFunction"};

bool isSourceKind(int kind) { return kind >= 13 && kind <= 22; }

bool isDynamicKind(int kind) { return kind >= 1 && kind <= 12; }

bool isStateOnlyKind(int kind) {
  switch (kind) {
    case 2: case 3: case 4: case 7: case 8: case 9: case 11: return true;
    default: return false;
  }
}

int transferNumeratorDegree(const Single* params) {
  Single m = params[0];
  if (!(std::fabs(m) < 32767)) return -1;  // no sensible degree
  return static_cast<int>(std::lround(m));
}

int transferDenominatorDegree(const Single* params, int paramCount) {
  return (paramCount - transferNumeratorDegree(params) - 5) / 2;
}

bool transferBlockValid(const Single* params, int paramCount) {
  if (paramCount < 1) return false;
  int n = transferNumeratorDegree(params);
  int d = transferDenominatorDegree(params, paramCount);
  return n >= 0 && d >= 1 && n <= d;
}

// The transfer-function calculator as the Python module uses it: the names of the blocks, the
// transfer function of a named block, the combinations of Mk=X op Y and the frequency points
// of L=X, by the calculator's own code. Nothing here touches Python.
#pragma once
#include <string>
#include <vector>
#include "engine_bridge.h"

// Coefficients lowest power first, as X=? lists them.
struct Coefficients {
  std::vector<float> numerator, denominator;
};

// The calculator's name of every block ("" for a block of a kind it does not name).
bool bridgeBlockNames(ModelData& model, std::vector<std::string>& names, Failure& failure);
// The transfer function of block `block`; false for a block that is not named (or none).
bool bridgeTransferFunction(ModelData& model, int block, Coefficients& tf, Failure& failure);
// left op right (1 +, 2 -, 3 *, 4 /); false with the calculator's message (35, 37) or a
// polynomial beyond the calculator's 51 places.
bool combineCoefficients(int op, const Coefficients& left, const Coefficients& right,
                         Coefficients& result, Failure& failure);
// Amplitude (dB) and phase (degrees) at the frequencies; with none given, at those of L=X
// (301 points from 0.01 to 1000 1/s), which `omega` then receives.
bool frequencyResponseOf(const Coefficients& tf, std::vector<double>& omega, std::vector<float>& amplitude,
                         std::vector<float>& phase, Failure& failure);

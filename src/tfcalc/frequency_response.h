// W(jw) of a transfer function over frequencies spaced evenly in lg w: amplitude (dB) and
// phase (degrees, continued across +-180), or real and imaginary part.
#pragma once
#include "tfcalc/polynomial.h"

constexpr int maxFrequencyPoints = 551;

// The two result arrays of one display with their extremes.
struct FrequencyCurves {
  int count = 0;
  Single first[maxFrequencyPoints] = {};   // amplitude, or real part
  Single second[maxFrequencyPoints] = {};  // phase, or imaginary part
  Single firstMin = 0, firstMax = 0, secondMin = 0, secondMax = 0;
};

// n points (2..551) from omegaMin to omegaMax; mode 1 amplitude and phase, 0 real and
// imaginary part. Values that have no finite single (a pole on the axis, an overflow) are
// held at a bound, so every array stays finite.
void frequencyResponse(int n, const TransferFunction& tf, Extended omegaMin, Extended omegaMax,
                       int mode, FrequencyCurves& out);
// The n frequencies of a display: lg w from lg omegaMin up by equal steps (a running sum) to
// lg omegaMax.
void frequencyPoints(int n, Extended omegaMin, Extended omegaMax, Extended* omega);
// W(jw) at the n frequencies in their order into first and second (mode as above; the phases
// are continued from each point to the next).
void responseAt(const TransferFunction& tf, const Extended* omega, int n, int mode, Single* first,
                Single* second);
// 10^x as exp(ln 10 * x).
Extended powerOfTen(Extended x);

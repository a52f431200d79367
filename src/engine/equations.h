// The block equations: evaluateModel gives the output of every block at (t, states) into the
// OutputTable and the derivative of every state into the DerivativeVector.
#pragma once
#include <cstddef>
#include "platform/reals.h"

struct EquationState {
  Single* outputTable = nullptr;  // entry b - 1 is the output of block b
  size_t outputTableSize = 0;     // bytes, as taken from the heap
  bool normalPending = false;     // a second normal deviate is kept for the next NormalNoise
  Single normalKept = 0;
};
extern EquationState equations;

// Phase 1 sets the outputs that the states determine, phase 2 evaluates every block in the
// compiled order. Walks the compiled arrays only; allocates nothing and checks nothing.
void evaluateModel(Single t, const Single* stateVector, Single* derivativeVector);
// The output of block b (1-based) in the OutputTable.
inline Single blockOutput(int b) { return equations.outputTable[b - 1]; }

// The block equations: evaluateModel gives the output of every block at (t, states) into the
// OutputTable and the derivative of every state into the DerivativeVector.
#pragma once
#include <cstddef>
#include <cstdint>
#include "platform/reals.h"

struct EquationState {
  Single* outputTable = nullptr;  // entry b - 1 is the output of block b
  size_t outputTableSize = 0;     // bytes, as taken from the heap
  bool normalPending = false;     // a second normal deviate is kept for the next NormalNoise
  Single normalKept = 0;
  // The outputs of the sources that read only the time belong to sourcesTime (when held).
  bool sourcesHeld = false;
  Single sourcesTime = 0;
  int32_t evaluations = 0;  // since the run started from t0
};
extern EquationState equations;

// Phase 1 sets the outputs that the states determine, phase 2 evaluates every block in the
// compiled order. Walks the compiled arrays only; allocates nothing and checks nothing. The
// sources that read only the time are evaluated once per distinct t (their outputs stay in the
// OutputTable meanwhile).
void evaluateModel(Single t, const Single* stateVector, Single* derivativeVector);
// The sources that read only the time are evaluated anew at the next evaluation, whatever its
// time: startRun calls it, as a run may start with new parameters or a new model.
inline void forgetSourceOutputs() { equations.sourcesHeld = false; }
// The output of block b (1-based) in the OutputTable.
inline Single blockOutput(int b) { return equations.outputTable[b - 1]; }

// What a search needs beside its methods and its screen: which parameters may be varied, the
// slots taken from the table of varied parameters, the chosen method, and one trial run of the
// current values. Nothing here draws or reads a key.
#pragma once
#include <cstdint>
#include "engine/run_observer.h"
#include "model/diagram.h"
#include "optim/optimization_state.h"

// The rows of the parameter window of a block: its parameter count (one fewer for a transfer
// function), at most 23.
int windowRows(const Block& b);
// Whether parameter p of the block may be varied: a row of its window, and not the numerator
// degree of a transfer function (it fixes the state layout of the compiled model).
bool mayVary(const Block& b, int p);
// Whether the table names an existing criterion block and existing, variable parameters.
bool variedTableValid(const OptimizationState& o);
// The slots from the table: bounds, the start (the middle of the interval for a value outside
// it), the best vector (the present values), the counters and bestCriterion at their start.
void prepareSlots(const OptimizationState& o);
// Runs method 1, 2 or 3 (any other: 3) over the prepared slots until it ends.
void runMethod(int method, Single precision);
// One function value: the current values written into the blocks, one silent run with the
// watcher, the criterion read and counted (countRun). False when the run was stopped or a
// block diverged: nothing is counted then. `elapsed`: the run loop's hundredths of a second.
bool trialRun(const RunObserver& watcher, Single& value, int32_t& elapsed);

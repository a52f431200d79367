// The three search methods over the slots of `search`. Every function value is one call of
// search.evaluate; a method ends when it converges (methods 1 and 2) or when an evaluation
// returns false (Esc or a fault), at once. All arithmetic is extended, every variable a single.
#pragma once
#include "platform/reals.h"

// Method 1: a line search on each slot in turn, sweep after sweep, until the best value of the
// first slot changes by less than the precision (relatively; absolutely when it was 0).
void coordinateSearch(Single precision);
// Method 2: exploratory moves and pattern moves with steps that halve until the relative step
// falls below the precision.
void patternSearch(Single precision);
// Method 3: uniform random trials within the bounds until an evaluation returns false.
void randomSearch();

// The minimizer of slot `slot`'s function value on [a, b] (golden sections and parabolas);
// `go` becomes false when an evaluation stopped the search.
Single lineMinimize(Single a, Single b, Single tol, int slot, bool& go);
// The function value at z, or 1e37 without a run when a coordinate lies outside its bounds
// (the coordinates before it are already copied into the current values); false to stop.
bool pointValue(const Single* z, Single& value);
// Counts a finished run: runCount + 1, and a value below bestCriterion makes the current
// vector the best one.
void countRun(Single value);
// The machine constant of both methods: the square root of the smallest eta with 1 + eta > 1
// in extended arithmetic, found by halving.
Single machineEpsilon();

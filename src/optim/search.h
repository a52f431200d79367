// The search (F3 of the optimization screen): silent runs of the model for trial parameter
// vectors, the run log, and the best vector written into the blocks at the end.
#pragma once
#include "platform/reals.h"

// Runs the chosen method from the parameters' present values (messages 39 and 40 lead to the
// criterion and parameter choices first). However it ends, every varied parameter receives
// its best value; the diagram is marked changed when that changed a value.
void runOptimization();
// One function value: the current values written into the blocks, one silent run, the
// criterion read and counted and the run logged. False when the run was stopped (ESC, a
// diverging block): nothing is counted then.
bool evaluateCriterion(Single& value);
// The log panel: the newest four runs (the newest at the bottom) and the time of the newest
// run. A search leaves it to be drawn when the screen is next shown.
void drawSearchLog();

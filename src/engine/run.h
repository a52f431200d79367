// A simulation run: startRun prepares (or prepares to continue) a run of the compiled model,
// runLoop integrates it output time by output time, recording every block's output at each.
// The optimization uses the same road unrecorded (one interval t0 -> tK). What a run shows goes
// to the observer its caller hands in.
#pragma once
#include <cstddef>
#include "engine/run_observer.h"
#include "engine/run_state.h"
#include "platform/reals.h"

// Prepares a run; true when runLoop may be called. With results and recorded: continue (a
// finished run doubles tK first). Faults: message 20 (no memory), the offer of the result file
// when the results do not fit, message 26 when an output is not finite at t0.
bool startRun(bool recorded, const RunObserver& watcher = {});
// Integrates interval by interval until tK, a fault or a stop; reports through errorBlock and
// resultsExist, and to the watcher (rows, the time reached, the run's end).
void runLoop(const RunObserver& watcher = {});
// Advances the states from run.t to tEnd with the method of the settings.
void integrateInterval(Single tEnd);
// Gives back the state storage and the OutputTable.
void releaseRunStorage();

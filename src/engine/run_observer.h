// Who watches a compile or a run: its caller hands compileModel, startRun and runLoop one of
// these. The engine calls what is set and skips what is not; no flag inside the engine says
// who is watching. With nothing set a run is silent: faults are only kept (runFaults.last),
// nothing is asked and a result file that is needed is taken unasked.
#pragma once
#include <cstddef>
#include <cstdint>
#include "platform/reals.h"

struct RunObserver {
  // A fault: its message number and the block concerned (0 none); with waitForKey the
  // watcher may wait for a key before the caller goes on.
  void (*fault)(int message, int block, bool waitForKey) = nullptr;
  // A recorded run begins from t0 with its first row stored (the charts are prepared).
  void (*recordingStarted)() = nullptr;
  // A new row was stored (results.plotRedraw: the rows moved since the last one).
  void (*rowStored)() = nullptr;
  // The model time shown: t0 at a recorded start, the time reached at the end of a run.
  void (*timeReached)(Single t) = nullptr;
  // Continuing a finished run doubled tK.
  void (*endTimeChanged)(Single tK) = nullptr;
  // Polled after every step while the checks are on: true stops the run (errorBlock -1).
  bool (*shouldStop)() = nullptr;
  // The results do not fit in memory: may they go to the result file? True when the watcher
  // has prepared it (prepareResultFile). Unset: the file is prepared unasked.
  bool (*offerResultFile)() = nullptr;
  // The heap that offering the file takes on the way (its screen), counted before the offer.
  size_t (*offerHeapNeed)() = nullptr;
  // The run loop ended without a fault, after hundredths of a second.
  void (*runEnded)(int32_t hundredths) = nullptr;
};

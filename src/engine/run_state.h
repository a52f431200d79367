// The record of the run under way: the model time, the output interval, the state storage.
// startRun and runLoop write it; the results read the time and the interval of their rows.
#pragma once
#include <cstddef>
#include <cstdint>
#include "platform/reals.h"

struct RunState {
  Single t = 0;               // the model time
  Single outputInterval = 0;  // time between recorded rows; doubled by each compression
  int32_t outputIndex = 0;    // k of the output time t0 + k * outputInterval last reached
  bool recorded = false;      // the run stores rows (startRun's choice)
  Single* storage = nullptr;  // the method's vectors: Y, F and the work vectors
  size_t storageSize = 0;     // bytes
  int storageVectors = 0;
  bool stoppedInside = false;  // the last run stopped before intervalEnd, its output time
  Single intervalEnd = 0;
};
extern RunState run;

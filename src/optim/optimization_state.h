// The optimization's program-wide values, the table of varied parameters that the screen owns,
// and the working record of a search.
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include "platform/reals.h"

constexpr int maxVaried = 10;

struct VariedParameter {
  int16_t block = 0;      // block number
  int16_t parameter = 0;  // 1-based, the row of the parameter window
  Single lower = 0;
  Single upper = 0;       // never equal to lower
};

struct OptimizationState {
  int16_t criterionBlock = 0;  // 0 none; set to 0 each time F8 opens
  int16_t variedCount = 0;     // entries of variedParameters; set to 0 each time F8 opens
  Single precision = 0.1f;     // relative precision of methods 1 and 2
  int16_t optimizationMethod = 1;  // 1 coordinate, 2 pattern, 3 random search
  int16_t criterionCursor = 0;     // block last highlighted by F5
  int16_t parameterCursor = 0;     // block last highlighted by F6; 0 none yet
  VariedParameter variedParameters[maxVaried];
};
extern OptimizationState optimization;

// One slot per varied parameter while a search runs.
struct OptimizationRun {
  Single* parameterAddress[maxVaried] = {};
  Single current[maxVaried] = {};
  Single lower[maxVaried] = {};
  Single upper[maxVaried] = {};
  Single best[maxVaried] = {};
  Single bestCriterion = 1e37f;
  int32_t runCount = 0;          // counted runs (a long random search passes 32767)
  int32_t improvementCount = 0;  // runs that lowered bestCriterion
  int16_t criterionBlock = 0;  // whose OutputTable entry is the criterion
  int16_t slots = 0;
  // One function value: writes the current values, runs and reads the criterion; false to stop.
  // evaluateCriterion by default; tests put a plain function here.
  bool (*evaluate)(Single& value) = nullptr;
};
extern OptimizationRun search;

// The `optimization` part of the state dump.
void writeOptimizationState(nlohmann::json& state);
// Every optimization record back to its initial values (for tests).
void resetOptimization();

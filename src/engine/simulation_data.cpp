/*
 * Releases the engine's derived data and resets its global records.
 */
#include "engine/simulation_data.h"
#include "engine/equations.h"
#include "engine/evaluation_order.h"
#include "engine/integration.h"
#include "engine/results.h"
#include "engine/run.h"
#include "engine/run_faults.h"
#include "engine/run_settings.h"

void releaseSimulationData() {
  releaseResults();
  releaseRunStorage();
  releaseCompiledModel();
}

void resetEngine() {
  // Must come first: the fresh records below overwrite the pointers and sizes needed to give the
  // heap blocks back.
  releaseSimulationData();
  equations = EquationState{};
  integration = IntegrationState{};
  run = RunState{};
  simSettings = SimSettings{};
  runFaults = RunFaults{};
}

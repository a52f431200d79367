// The simulation screens as a whole: their start-up hooks (the settings and results parts of
// the state dump and the screens' own) and their reset for tests.
#pragma once
#include <nlohmann/json.hpp>
#include "engine/simulation_data.h"

// Registers the state-dump parts (once; later calls do nothing).
void initSimulation();
// The `settings` and `results` parts of the state dump.
void writeSimulationState(nlohmann::json& state);
// Every simulation record back to its initial values (for tests).
void resetSimulation();

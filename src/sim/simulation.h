// The simulation as a whole: its start-up hooks (the release of everything derived from the
// diagram, and the settings and results parts of the state dump) and its reset for tests.
#pragma once
#include <nlohmann/json.hpp>

// Registers the model-change release and the state-dump part (once; later calls do nothing).
void initSimulation();
// Gives back everything derived from the diagram: the compiled structures, the run storage,
// the results; the results no longer exist and no block is recorded.
void releaseSimulationData();
// The `settings` and `results` parts of the state dump.
void writeSimulationState(nlohmann::json& state);
// Every simulation record back to its initial values (for tests).
void resetSimulation();

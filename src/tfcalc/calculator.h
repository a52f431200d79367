// The transfer-function calculator (F9) over the named blocks and ten memories: its state while
// open, the memories that last for the run, and the command with its key loop.
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include "tfcalc/calculator_state.h"

// F9 of the main loop: runs the calculator until ESC.
void calculatorCommand();
// Registers the calculator's state-dump part and its release on a change of the model.
void initCalculator();
// The memories emptied and the state back to its initial values (for tests).
void resetCalculator();
// The state dump's `calculator` group.
void writeCalculatorState(nlohmann::json& state);

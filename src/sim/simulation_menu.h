// The simulation menu (F7): runs, run-time charts, settings, results and plots.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include "sim/simulation_menu_state.h"

// F7 of the main loop: runs the menu until ESC.
void simulationMenu();
// Compiles and runs (continuing when results exist): F3, F9, Alt-F3 and Alt-F9.
void runCommand();
// The state dump's `simulation` group.
void writeSimulationMenuState(nlohmann::json& state);
// Gives back the saved images and the initial values (for tests).
void resetSimulationMenu();

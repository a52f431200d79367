// The simulation menu (F7): runs, run-time charts, settings, results and plots.
#pragma once

// The menu's working state; leaveMenu ends its loop (the results table viewer sets it too).
struct SimulationMenuState {
  bool leaveMenu = false;
};
extern SimulationMenuState simMenu;

// F7 of the main loop: runs the menu until ESC.
void simulationMenu();
void resetSimulationMenu();

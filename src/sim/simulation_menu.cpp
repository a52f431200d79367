#include "sim/simulation_menu.h"

SimulationMenuState simMenu;

void simulationMenu() {}

void resetSimulationMenu() { simMenu = SimulationMenuState{}; }

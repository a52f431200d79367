// The help browser on the text screen: a main menu with a grid of twelve topics and the pages
// they open, every line a record of the message file.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include "help/help_state.h"

// F1 of the main loop: the browser from its main menu (or from directTopic) until it is left;
// the graphics screen is as before afterwards.
void openHelp();
// The browser opened at a topic: 2 the simulation menu, 4 the calculator.
void openHelpAt(int topic);

// Registers the state dump's `help` group (once).
void initHelp();
void writeHelpState(nlohmann::json& state);
void resetHelp();

// The help browser on the text screen.
#pragma once

// F1 of the main loop: the browser from its main menu (or from directTopic) until it is left;
// the graphics screen is as before afterwards.
void openHelp();
// The browser opened at a topic: 2 the simulation menu, 4 the calculator.
void openHelpAt(int topic);

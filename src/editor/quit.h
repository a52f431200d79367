// Quitting (ESC): at once when the diagram is empty or saved, otherwise after the quit menu
// (save and end, end without saving, or back with ESC).
#pragma once

void quitCommand();

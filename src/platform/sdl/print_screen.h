// PrintScreen: the current screen as ZENK0001.PNG, ZENK0002.PNG, ... in the current folder
// (or the state folder when the current one cannot be written).
#pragma once

// Writes the screen under the first free name; false when none is free or writing fails.
bool savePrintScreen();

// The program's frame: start-up with its data files, the graphics mode and the main
// command loop.
#pragma once
#include <string>
#include "app/data_files.h"

// Loads the data files and runs the start screen; a missing file ends the program.
void startUp();
// The 640 x 200 graphics mode, the geometry and the cursor's start.
void initGraphics();
// The main command loop; returns never (commands end the program).
[[noreturn]] void mainLoop();
// The whole program: startUp, initGraphics, the main screen (with `modelFile` loaded when it
// is given), the loop.
void runProgram(const std::string& modelFile);

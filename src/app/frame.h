// The program's frame: start-up with its data files, the graphics mode and the screen
// geometry, the menu bar and the main command loop.
#pragma once
#include <cstdint>
#include "ui/keys.h"

struct FrameState {
  int maxX = 639, maxY = 199;
  int stripRight = 639, stripTop = 148, stripFrameTop = 150, stripBottom = 199;
  int stripRow1 = 153, stripRow2 = 176;
  int diagramRight = 638, diagramBottom = 147;
  unsigned fullScreenImageSize = 0;
  void* f3CaptionImage = nullptr;
  void* f4CaptionImage = nullptr;
  CommandCode lastCommand = cmdOther;
};
extern FrameState frame;
constexpr int realSize = 4;

// Loads the data files and runs the start screen; a missing file ends the program.
void startUp();
// The 640 x 200 graphics mode, the geometry and the cursor's start.
void initGraphics();
void drawMenuBar();
// The main command loop; returns never (commands end the program).
[[noreturn]] void mainLoop();
// The whole program: startUp, initGraphics, the main screen, the loop.
void runProgram();
void resetFrame();

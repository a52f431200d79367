/*
 * Brings the program up in a fixed order and then runs its command loop. Text mode comes first, so
 * that a data file refused during start-up can be reported on the text screen; graphics, the main
 * screen and the model follow. The loop has no exit of its own: main catches the ProgramEnd that
 * ends runProgram.
 */
#include "frame.h"
#include "ui/frame.h"
#include <cstdio>
#include "app/commands.h"
#include "app/data_files.h"
#include "app/start_screen.h"
#include "editor/line_state.h"
#include "editor/model_file.h"
#include "editor/undo_history.h"
#include "help/help_browser.h"
#include "model/block_library.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/program_end.h"
#include "platform/state_dump.h"
#include "optim/optimization.h"
#include "sim/simulation.h"
#include "tfcalc/calculator.h"
#include "ui/messages.h"
#include "ui/screen_text.h"

namespace {
void writeFrameState(nlohmann::json& state) {
  state["cursor"] = {{"x", keys.cursorX}, {"y", keys.cursorY}, {"shape", keys.cursorShape}};
}
}  // namespace

void startUp() {
  registerStatePart(writeFrameState);
  registerStatePart(writeMessagesState);
  initSimulation();
  initHelp();
  initCalculator();
  initOptimization();
  loadDataFiles();
  startScreen();
}

void initGraphics() {
  int driver = cgaDriver, mode = cgaHi;
  initGraph(driver, mode, "");
  int code = graphResult();
  if (code != grOk) {
    writeLine(graphErrorMessage(code));
    std::fprintf(stderr, "zenk: the graphics mode failed: %s\n", graphErrorMessage(code).c_str());
    endProgram(startFailureExit);
  }
  graphDefaults();
  setTextJustify(leftText, topText);
  setScreenGeometry();
  // Needs the geometry set just before. On a 640 x 200 screen, with maxX 639 and maxY 199, the
  // cursor starts at 63, 33.
  keys.cursorX = frame.maxX / 10;
  keys.cursorY = frame.maxY / 6;
}

void mainLoop() {
  // Must follow the loading of the start model, so that undo cannot go back past it.
  startUndoHistory();  // the diagram the editor starts with is the first step
  for (;;) {
    waitKeyWithCursor();
    dispatchCommand(readLoopCommand());
    runAfterCommand();
  }
}

void runProgram(const std::string& modelFile) {
  textMode(co80);
  startUp();
  initGraphics();
  setUpScreen();
  if (modelFile.empty()) toggleCursor();
  else openStartModel(modelFile);  // it shows the cursor
  mainLoop();
}

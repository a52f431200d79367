#include "frame.h"
#include "ui/frame.h"
#include <cstdio>
#include "app/commands.h"
#include "app/data_directory.h"
#include "app/start_screen.h"
#include "editor/line_state.h"
#include "editor/model_file.h"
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
// A data file is missing: its text on the screen, the file and the folders searched on
// stderr, and the program ends with the start-up failure code.
[[noreturn]] void missing(const char* text, const char* file, bool atRow22 = true) {
  if (atRow22) gotoXY(1, 22);
  writeLine(text);
  std::fprintf(stderr, "%s\n", missingDataReport(file).c_str());
  endProgram(startFailureExit);
}

void loadStrokedFont() {
  DosFile f;
  if (!resetDataFile(f, "litt.chr", 1)) missing("LITT.CHR ??", "litt.chr");
  size_t size = static_cast<size_t>(fileSize(f));
  void* block = heapTake(size);
  if (!readRecords(f, block, size)) checkIo();
  closeFile(f);
  if (registerFont(block, size) < 0)
    writeLine("The stroked font LITT.CHR was refused: plots go without their small font.");
}

void loadGlyphFont() {
  DosFile f;
  if (!resetDataFile(f, "3.fnt", 128)) missing("3.FNT ??", "3.fnt");
  auto* block = static_cast<uint8_t*>(heapTake(glyphFontSize));
  setGlyphFont(block);
  if (!readRecords(f, block, glyphFontSize / 128)) checkIo();
  closeFile(f);
}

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
  loadStrokedFont();
  loadGlyphFont();
  if (!resetDataFile(messages.messageFile, "zenk.hlp", 79)) missing("ZENK.HLP ??", "zenk.hlp");
  if (!openBlockLibrary()) missing("ZENK-x.BLC ??", "zenk-s.blc");
  DosFile pictures;
  if (!resetDataFile(pictures, "zenk.pic", 128)) missing("ZENK.PIC ??", "zenk.pic", false);
  loadPictures(pictures);
  closeFile(pictures);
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
  keys.cursorX = frame.maxX / 10;
  keys.cursorY = frame.maxY / 6;
}

void mainLoop() {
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

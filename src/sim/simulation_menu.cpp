// The simulation menu: its screen (menu bar, settings panel and charts in the strip, the
// diagram at the menu's own origin), its key loop and the run command.
#include "sim/simulation_menu.h"
#include <nlohmann/json.hpp>
#include <string>
#include "editor/block_list.h"
#include "editor/diagram_view.h"
#include "editor/line_state.h"
#include "editor/undo_history.h"
#include "help/help_browser.h"
#include "model/diagram.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "engine/evaluation_order.h"
#include "engine/integration.h"
#include "sim/result_plots.h"
#include "engine/results.h"
#include "sim/results_menu.h"
#include "engine/run.h"
#include "sim/run_charts.h"
#include "sim/run_screen.h"
#include "sim/settings.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/popups.h"
#include "ui/screen_text.h"

namespace {
// Nine captions of eight characters, the caption of Fn at character 8 (n - 1), then ESC at 71
// (escKeyX). F4 reads as in the main bar, whose caption image the block list puts back. Every
// caption ends in a blank, so that no word runs into the inverted key after it.
const char* const menuBarText =
    "F1-Help F2-Set  F3-Run  F4-Par  F5-Pick F6-Plot F7-List F8-Fit  F9-Go  ESC-Edit  ";
constexpr int escKeyX = 8 * 71;
// The caption words that are highlighted while their command works (captionKeys).
const char* const captionWords[4] = {"Run", "Pick", "Plot", "List"};
// The status line while a run goes on (18 characters, as many as the run clears).
const char* const runningText = " ESC stops the run";
const char* const fastRunningText = " Fast run: no ESC ";

// Takes the rectangle into `image` (allocated on first use); false when it does not fit.
bool keepImage(void*& image, unsigned& size, int x1, int y1, int x2, int y2) {
  if (!image) {
    unsigned need = imageSize(x1, y1, x2, y2);
    if (need >= largestFreeBlock()) return false;
    size = need;
    image = heapTake(size);
  }
  getImage(x1, y1, x2, y2, image);
  return true;
}

// The captions of F3, F5, F6 and F7 as the bar shows them, measured with the text width.
void takeCaptionImages() {
  std::string bar = menuBarText;
  for (int i = 0; i < 4; ++i) {
    const char key[] = {'F', static_cast<char>('0' + captionKeys[i]), '-', 0};
    int x = textWidth(bar.substr(0, bar.find(key) + 3));
    int x2 = x + textWidth(captionWords[i]) - 1;
    keepImage(simMenu.captionImage[i], simMenu.captionSize[i], x, 1, x2, 9);
    simMenu.captionX[i] = x;
  }
}

void drawSimulationBar() {
  drawTextInBox(0, 1, frame.maxX, 9, menuBarText);
  for (int i = 1; i <= 9; ++i) invertArea(64 * (i - 1), 1, 64 * (i - 1) + 15, 8);
  invertArea(escKeyX, 1, escKeyX + 23, 8);
  if (!simMenu.captionImage[0]) takeCaptionImages();
}

bool sameSettings(const SimSettings& a, const SimSettings& b) {
  return a.integrationMethod == b.integrationMethod && a.fixedStep == b.fixedStep &&
         a.tolerance == b.tolerance && a.t0 == b.t0 && a.tK == b.tK;
}

// The bottom strip as it was left, or a new one with the settings panel and the charts when
// the model or the settings (changed by the optimization screen) have changed since.
void drawStrip() {
  if (simMenu.stripImage && !diagram.diagramEdited && sameSettings(simMenu.stripSettings, simSettings)) {
    putImage(0, frame.stripTop, simMenu.stripImage, copyPut);
    settingsPanel.drawn = true;
    return;
  }
  clearArea(1, frame.stripTop, frame.maxX, frame.maxY);
  setColor(15);
  line(1, frame.stripTop, frame.maxX, frame.stripTop);
  rectangle(1, frame.stripFrameTop, frame.stripRight, frame.stripBottom);
  drawSettingsPanel();
}

// The status line and the strip's bottom edge under it as they were before the run.
void clearStatusLine() {
  drawText(2, frame.maxY - 9, std::string(18, ' '));
  setColor(15);
  line(2, frame.maxY, 145, frame.maxY);
}

void enterScreen() {
  toggleCursor();  // hidden: no saved image holds the cursor
  getImage(0, 0, frame.maxX, frame.maxY, simMenu.screenImage);
  simMenu.entryView = openCommandView();
  drawSimulationBar();
  drawStrip();
  if (simMenu.diagramImage && !diagram.diagramEdited) {
    putImage(2, 11, simMenu.diagramImage, copyPut);
    restoreOrigin(simMenu.menuView);
  }
  diagram.diagramEdited = 0;
  if (keys.cursorY > frame.diagramBottom) keys.cursorY = frame.diagramBottom;
  simMenu.menuOpen = true;
  toggleCursor();
}

void leaveScreen() {
  toggleCursor();
  keepImage(simMenu.stripImage, simMenu.stripImageSize, 0, frame.stripTop, frame.maxX, frame.maxY);
  simMenu.stripSettings = simSettings;
  keepImage(simMenu.diagramImage, simMenu.diagramImageSize, 2, 11, frame.diagramRight, frame.diagramBottom);
  simMenu.menuView = currentView();
  closeCommandView(simMenu.entryView);
  putImage(0, 0, simMenu.screenImage, copyPut);
  settingsPanel.drawn = false;
  simMenu.menuOpen = false;
  if (diagram.diagramEdited) redrawDiagram();  // it shows the cursor
  else toggleCursor();
}

void freshRun() {
  results.resultsExist = false;
  runCommand();
}

// The fast runs: neither the divergence test nor the keyboard is looked at.
void fastContinue() {
  integration.checksEnabled = false;
  runCommand();
  integration.checksEnabled = true;
}

void fastRun() {
  results.resultsExist = false;
  fastContinue();
}

void toggleAutoscale() {
  charts.autoscale = !charts.autoscale;
  rescaleCharts();
}

void helpOnSimulation() { openHelpAt(2); }

void settingsCommand() {
  if (settingsDialog()) drawSettingsPanel();
}

void leaveCommand() { simMenu.leaveMenu = true; }

struct MenuEntry {
  CommandCode code;
  void (*run)();
};
const MenuEntry menuTable[] = {
    {cmdF1, helpOnSimulation},     {cmdF2, settingsCommand},   {cmdF3, freshRun},
    {cmdF4, blockListCommand},     {cmdF5, chooseChartBlocks}, {cmdF6, plotCommand},
    {cmdF7, resultsMenu},          {cmdF8, rescaleCharts},    {cmdF9, runCommand},
    {cmdAltF1 + 2, fastRun},       {cmdAltF1 + 4, switchChart}, {cmdAltF1 + 7, toggleAutoscale},
    {cmdAltF1 + 8, fastContinue},  {cmdEsc, leaveCommand},
};
}  // namespace

void simulationMenu() {
  if (lines.lineMode) endLine();
  // The menu's text screens (help, settings, tables, the result file offer) take their saved
  // picture now, before a run's results can fill the heap.
  if (!holdTextScreenImage() ||
      (!simMenu.screenImage && imageSize(0, 0, frame.maxX, frame.maxY) >= largestFreeBlock())) {
    alert(20);  // the main screen could not be put back
    return;
  }
  if (!simMenu.screenImage) {
    simMenu.screenImageSize = imageSize(0, 0, frame.maxX, frame.maxY);
    simMenu.screenImage = heapTake(simMenu.screenImageSize);
  }
  enterScreen();
  simMenu.leaveMenu = false;
  while (!simMenu.leaveMenu) {
    waitKeyWithCursor();
    readLoopCommand();
    for (const MenuEntry& e : menuTable)
      if (e.code == frame.lastCommand) e.run();
    afterCommand();
    recordDiagramChange();  // a run's memory values, a deletion, a parameter: one change each
  }
  leaveScreen();
}

void runCommand() {
  nameDiagramChange(changeRun);  // the memory blocks write their values during the run
  uint8_t edited = diagram.diagramEdited;
  bool compiledNow = compileModel(simulationScreenWatcher);
  diagram.diagramEdited = edited;  // compiling changes no block or line: the picture stays valid
  if (!compiledNow) return;
  invertCaption(3, true);
  if (startRun(true, simulationScreenWatcher)) {
    drawTextWithMode(2, frame.maxY - 9, notPut, integration.checksEnabled ? runningText : fastRunningText);
    runLoop(simulationScreenWatcher);
    clearStatusLine();
  }
  invertCaption(3, false);
}

void writeSimulationMenuState(nlohmann::json& state) {
  state["simulation"] = {{"plotBlocks", {diagram.plotBlocks[0], diagram.plotBlocks[1]}},
                         {"autoscale", charts.autoscale},
                         {"checksEnabled", integration.checksEnabled},
                         {"errorBlock", integration.errorBlock},
                         {"menuOpen", simMenu.menuOpen}};
}

void resetSimulationMenu() {
  simMenu = SimulationMenuState{};  // the images are forgotten: resetting the heap takes them
  resetCharts();
}

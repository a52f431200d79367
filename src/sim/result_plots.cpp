#include "sim/result_plots.h"
#include <cmath>
#include <nlohmann/json.hpp>
#include "editor/block_picker.h"
#include "editor/diagram_view.h"
#include "model/diagram.h"
#include "platform/decimal.h"
#include "platform/files.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/png_file.h"
#include "platform/render.h"
#include "model/kind_table.h"
#include "sim/run_charts.h"
#include "sim/simulation_menu_state.h"
#include "engine/results.h"
#include "sim/settings.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/popups.h"
#include "ui/screen_text.h"

namespace {
constexpr int maxListed = 4;

// The whole screen while a plot covers it.
struct SavedScreen {
  void* image = nullptr;
  unsigned size = 0;
};

bool saveScreen(SavedScreen& s) {
  s.size = imageSize(0, 0, 639, 199);
  if (s.size > largestFreeBlock()) return false;
  s.image = heapTake(s.size);
  getImage(0, 0, 639, 199, s.image);
  return true;
}

void putScreenBack(SavedScreen& s) {
  if (getGraphMode() != cgaHi) setGraphMode(cgaHi);
  graphDefaults();
  putImage(0, 0, s.image, copyPut);
  heapGive(s.image, s.size);
  s = SavedScreen{};
}

void showPlotMode() { setGraphMode(plot.colourMode ? cgaC0 + plot.palette : cgaHi); }

// One key of a plot; false for ESC. A change of the display redraws the plot.
bool plotKey(bool& redraw) {
  CommandCode k = readCommandKey();
  redraw = true;
  if (k == cmdEsc) return false;
  if (plot.colourMode) {
    switch (k) {
      case cmdF1: plot.backgroundColour = (plot.backgroundColour + 1) % 4; break;
      case cmdF2: plot.axisColour = plot.axisColour % 3 + 1; break;
      case cmdF3: plot.lineColour = plot.lineColour % 3 + 1; break;
      case cmdF4: plot.palette = (plot.palette + 1) % 4, showPlotMode(); break;
      case cmdF5: plot.colourMode = false, showPlotMode(); break;
      default: redraw = false;
    }
  } else if (k == cmdF5) {
    plot.colourMode = true;
    showPlotMode();
  } else if (k == cmdF6) {
    delayDialog();
  } else {
    redraw = false;
  }
  return true;
}

// Runs a plot until ESC over the saved screen: draw(), then its keys.
template <typename Draw>
void runPlot(Draw draw) {
  SavedScreen saved;
  if (!saveScreen(saved)) {
    alert(0);
    return;
  }
  if (plot.colourMode) showPlotMode();
  bool redraw = true;
  do {
    if (redraw) draw();
  } while (plotKey(redraw));
  putScreenBack(saved);
}

bool inList(const int16_t* list, int count, int block, int& at) {
  for (int i = 0; i < count; ++i)
    if (list[i] == block) return at = i, true;
  return false;
}

// How a block looks while the choice goes on: inverted when listed, tagged X or Y.
void drawChoiceBlock(int block, const int16_t* list, int count, int xBlock, int yBlock) {
  int at = 0;
  if (!blockInView(block)) return;  // drawn when the view comes to it
  showBlock(block, inList(list, count, block, at) ? 1 : 3);
  if (block == xBlock) tagBlock(block, 'X', ' ');
  if (block == yBlock) tagBlock(block, 'Y', ' ');
}

// The listed blocks inverted and the X and Y tags, after the diagram was drawn anew.
void redrawChoice(const int16_t* list, int count, int xBlock, int yBlock) {
  for (int i = 0; i < count; ++i) drawChoiceBlock(list[i], list, count, xBlock, yBlock);
  if (xBlock > 0) drawChoiceBlock(xBlock, list, count, xBlock, yBlock);
  if (yBlock > 0) drawChoiceBlock(yBlock, list, count, xBlock, yBlock);
}

bool loadSmallFont(std::string& error) {
  DosFile f;
  if (!resetDataFile(f, "litt.chr", 1)) return ioResult(), error = "the stroked font litt.chr is missing", false;
  size_t size = static_cast<size_t>(fileSize(f));
  void* block = heapTake(size);
  bool ok = readRecords(f, block, size);
  closeFile(f);
  ioResult();
  if (!ok || registerFont(block, size) < 0) return error = "the stroked font litt.chr is damaged", false;
  return true;  // the font stays registered for the rest of the command
}
}  // namespace

void timePlot(int count, const int16_t blocks[maxTimeCurves]) {
  runPlot([&] { drawTimePlot(count, blocks); });
}

void phasePlot(int xBlock, int yBlock) {
  runPlot([&] { drawPhasePlot(xBlock, yBlock); });
}

int delayFor(int32_t setting) {
  if (setting >= 0 && setting <= 500) return setting;
  int rows = results.pointCount > 0 ? results.pointCount : 1;
  Extended span = std::fabs(static_cast<Extended>(simSettings.tK) - simSettings.t0);
  // Clamped while still a real: a huge span would overflow the integer.
  double d = std::round(static_cast<double>(1000 * span / rows)) - 2;
  return !(d > 0) ? 0 : d > 60000 ? 60000 : static_cast<int>(d);
}

void delayDialog() {
  void* saved = nullptr;
  if (!openWindow(300, 150, 500, 170, saved)) return;
  drawText(322, 156, "Delay (ms) =   " + std::to_string(plot.delaySetting));
  ShortText text;
  CommandCode code = cmdEsc;
  lineInput(442, 156, text, code, 6);
  if (!text.empty()) {
    int32_t value = 0;
    if (parseInteger(text, value) != 0) {
      alert(33);
      value = 0;
    }
    plot.delaySetting = value;
  }
  plot.drawDelay = delayFor(plot.delaySetting);
  closeWindow(300, 150, saved, imageSize(300, 150, 500, 170));
}

namespace {
// The working state of the block choice of plotCommand.
struct PlotChoice {
  int16_t list[maxTimeCurves] = {};  // the blocks of the time plot, in the order chosen
  int count = 0;
  int xBlock = 0, yBlock = 0;        // the blocks of the phase plot
  int current = 0;
};

void drawChoice(PlotChoice& p, int block) { drawChoiceBlock(block, p.list, p.count, p.xBlock, p.yBlock); }

// Ins: the current block joins the list or leaves it; the fourth opens the time plot at once.
void toggleListed(PlotChoice& p) {
  int at = 0;
  if (inList(p.list, p.count, p.current, at)) {
    for (int i = at + 1; i < p.count; ++i) p.list[i - 1] = p.list[i];
    --p.count;
  } else {
    p.list[p.count++] = static_cast<int16_t>(p.current);
  }
  drawChoice(p, p.current);
  if (p.count == maxListed) {
    p.list[p.count] = static_cast<int16_t>(p.current);  // a fifth curve in the empty style
    timePlot(maxListed + 1, p.list);
    p.count = 0;
    redrawDiagram();
    toggleCursor();
    redrawChoice(p.list, p.count, p.xBlock, p.yBlock);
  }
  p.current = wrapBlock(p.current, 1);
}

// X or Y: the current block becomes that axis' block; true when both are set and plotted.
bool pickAxis(PlotChoice& p, bool isX) {
  int& chosen = isX ? p.xBlock : p.yBlock;
  int before = chosen;
  chosen = p.current;
  if (before > 0 && before != p.current) drawChoice(p, before);
  drawChoice(p, p.current);
  p.current = wrapBlock(p.current, 1);
  if (p.xBlock == 0 || p.yBlock == 0) return false;
  phasePlot(p.xBlock, p.yBlock);
  return true;
}
}  // namespace

void plotCommand() {
  if (!results.resultsExist) {
    alert(27);
    return;
  }
  if (diagram.blockCount == 0) return;
  PlotChoice p;
  BlockPicker picker;
  picker.current = firstPickedBlock(simMenu.pickedBlock, true);
  picker.scrolled = [&p] { redrawChoice(p.list, p.count, p.xBlock, p.yBlock); };
  picker.leaving = [&p](int block) { drawChoice(p, block); };
  invertCaption(6, true);
  toggleCursor();
  for (bool going = true; going; picker.current = p.current) {
    CommandCode k = pickBlock(picker);
    p.current = picker.current;
    simMenu.pickedBlock = static_cast<int16_t>(p.current);
    char c = static_cast<char>(keys.lastKeyChar);
    if (k == cmdIns) {
      toggleListed(p);
    } else if (k == cmdEnter) {
      p.list[p.count++] = static_cast<int16_t>(p.current);
      timePlot(p.count, p.list);
      going = false;
    } else if (k == cmdOther && (c == 'X' || c == 'x' || c == 'Y' || c == 'y')) {
      going = !pickAxis(p, c == 'X' || c == 'x');
    } else if (k == cmdEsc) {
      going = false;
    }
  }
  invertCaption(6, false);
  redrawDiagram();  // the cursor is shown again
}

bool drawBatchTimePlot(const std::vector<int>& blocks, std::string& error) {
  if (blocks.empty() || blocks.size() > maxListed) return error = "--blocks takes one to four block numbers", false;
  int16_t list[maxTimeCurves] = {};
  std::string legend[maxTimeCurves];
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i] < 1 || blocks[i] > diagram.blockCount)
      return error = "no block " + std::to_string(blocks[i]) + " in the model", false;
    list[i] = static_cast<int16_t>(blocks[i]);
    const BlockType kind = getBlock(blocks[i]).type;
    legend[i] = std::to_string(blocks[i]) + " " + kindName(kind);
  }
  int driver = cgaDriver, mode = cgaHi;
  initGraph(driver, mode, "");
  PlotState kept = plot;
  plot.colourMode = false;
  plot.drawDelay = 0;
  drawTimePlot(static_cast<int>(blocks.size()), list, legend);
  plot = kept;
  return true;
}

bool writeTimePlotPng(const std::string& path, const std::vector<int>& blocks, std::string& error) {
  if (!loadSmallFont(error) || !drawBatchTimePlot(blocks, error)) return false;
  if (!writePng(path, renderScreen())) return error = "cannot write " + path, false;
  return true;
}

void writePlotState(nlohmann::json& state) {
  state["plot"] = {{"colourMode", plot.colourMode},     {"palette", plot.palette},
                   {"backgroundColour", plot.backgroundColour}, {"axisColour", plot.axisColour},
                   {"lineColour", plot.lineColour},     {"drawDelay", plot.drawDelay}};
}

void resetPlots() { plot = PlotState{}; }

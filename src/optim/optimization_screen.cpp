#include "optim/optimization_screen.h"
#include <cstdio>
#include <string>
#include "editor/diagram_view.h"
#include "model/diagram.h"
#include "optim/optimization_state.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "sim/run_charts.h"
#include "sim/settings.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/number_format.h"
#include "ui/screen_text.h"

OptimizationScreen optimizationScreen;

const char* const methodNames[3] = {"Coordinates   ", "Pattern       ", "Random        "};

namespace {
// Six captions of eight characters (the caption of Fn at character 8 (n - 1)), the simulation
// settings (Alt-F2), then ESC. F4 is captioned as on the main bar, whose caption image the
// block list shows while it runs.
const char* const keyLine = "F1-Help F2-Meth F3-Run  F4-Par  F5-Crit F6-Vary Alt-F2-Settings";
constexpr int altX = 384, altKeyWidth = 48;
const char* const escCaption = "ESC-Return";
constexpr int escX = 512;
// The command words of F2, F3, F5 and F6, each right after its key caption.
const int wordSlot[4] = {2, 3, 5, 6};
const char* const wordText[4] = {"Meth", "Run", "Crit", "Vary"};
const char* const statusTitle = " OPTIMIZATION ";
const char* const statusLabels[4] = {"Method     : ", "Integration: ", "Parameters : ",
                                     "Precision  : "};
constexpr int statusWidth = 38;  // characters of a status line, from x 5 to the panel's frame

// The texts keep to rows 0-9, so that the frame's top line in row 10 stays.
void drawKeyLine() {
  clearArea(0, 0, frame.maxX, 9);
  drawTextInBox(0, 1, escX - 1, 9, keyLine);
  drawTextInBox(escX, 1, frame.maxX, 9, escCaption);
  for (int n = 1; n <= 6; ++n) invertArea(64 * (n - 1), 0, 64 * (n - 1) + 15, 8);
  invertArea(altX, 0, altX + altKeyWidth - 1, 8);
  invertArea(escX, 0, escX + 23, 8);
}

void takeWords() {
  OptimizationScreen& s = optimizationScreen;
  for (int k = 0; k < 4; ++k) {
    int x = 64 * (wordSlot[k] - 1) + 24;
    int x2 = x + 8 * static_cast<int>(std::string(wordText[k]).size()) - 1;
    s.wordX[k] = x;
    s.wordImageSize[k] = imageSize(x, 0, x2, 8);
    s.wordImage[k] = heapTake(s.wordImageSize[k]);
    getImage(x, 0, x2, 8, s.wordImage[k]);
  }
}

void drawStrip() {
  setColor(15);
  line(0, frame.stripTop, frame.maxX, frame.stripTop);
  clearArea(0, frame.stripTop + 1, frame.maxX, frame.maxY);
  rectangle(0, 150, 318, 199);
  rectangle(320, 150, 639, 199);
}

std::string padded(std::string s) {
  s.resize(statusWidth, ' ');
  return s;
}

}  // namespace

const char* precisionText(char* buffer, int size) {
  std::string s = formatReal(static_cast<Single>(100 * static_cast<Extended>(optimization.precision)));
  s.erase(0, 1);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  std::snprintf(buffer, static_cast<size_t>(size), "%s%%", s.c_str());
  return buffer;
}

void showStatus() {
  int y = frame.diagramBottom;
  int m = optimization.optimizationMethod;
  char percent[24];
  drawTextWithMode(5, y + 4, notPut, statusTitle);
  drawText(5, y + 12, padded(std::string(statusLabels[0]) + methodNames[(m >= 1 && m <= 3 ? m : 1) - 1]));
  drawText(5, y + 20, padded(statusLabels[1] + messageText(95 + simSettings.integrationMethod)));
  drawText(5, y + 28, padded(statusLabels[2] + std::to_string(optimization.variedCount)));
  drawText(5, y + 36, padded(statusLabels[3] + std::string(precisionText(percent, sizeof percent))));
}

void invertWord(int word) {
  OptimizationScreen& s = optimizationScreen;
  if (s.wordImage[word]) putImage(s.wordX[word], 0, s.wordImage[word], notPut);
}

void restoreWord(int word) {
  OptimizationScreen& s = optimizationScreen;
  if (s.wordImage[word]) putImage(s.wordX[word], 0, s.wordImage[word], copyPut);
}

void markBlock(int block, bool marked) {
  if (marked) tagBlock(block, static_cast<char>(139), static_cast<char>(138));
  else tagBlock(block, ' ', ' ');
}

bool openOptimizationScreen() {
  OptimizationScreen& s = optimizationScreen;
  unsigned size = imageSize(0, 0, frame.maxX, frame.maxY);
  if (size + 1024 > largestFreeBlock()) {
    alert(0);
    return false;
  }
  toggleCursor();  // hidden while the screen is saved, so the saved image holds no cursor
  s = OptimizationScreen{};
  s.open = true;
  s.screenImageSize = size;
  s.screenImage = heapTake(size);
  getImage(0, 0, frame.maxX, frame.maxY, s.screenImage);
  s.openedBlockCount = diagram.blockCount;
  drawKeyLine();
  s.openedView = openCommandView();
  drawStrip();
  takeWords();
  if (keys.cursorY > frame.diagramBottom - 10) keys.cursorY = frame.diagramBottom - 10;
  toggleCursor();
  return true;
}

void closeOptimizationScreen() {
  OptimizationScreen& s = optimizationScreen;
  toggleCursor();
  closeCommandView(s.openedView, true);  // the diagram stays where the screen scrolled it
  putImage(0, 0, s.screenImage, copyPut);
  heapGive(s.screenImage, s.screenImageSize);
  for (int k = 0; k < 4; ++k)
    if (s.wordImage[k]) heapGive(s.wordImage[k], s.wordImageSize[k]);
  bool moved = diagram.originX != s.openedView.originX || diagram.originY != s.openedView.originY ||
               diagram.blockCount != s.openedBlockCount;
  s = OptimizationScreen{};
  if (moved) redrawDiagram();  // it shows the cursor again
  else toggleCursor();
}

/*
 * Runs the calculator as a modal screen over the diagram. The command checks the heap, names the
 * blocks, saves the screen and then handles one key at a time until a handler returns false, on
 * Esc or when no block is left to name. The typed line, its column and the saved screen live in
 * the shared calculator state, while the names are kept in their own table, which is dropped on
 * closing and on a model change.
 */
#include "tfcalc/calculator.h"
#include <cctype>
#include <nlohmann/json.hpp>
#include "editor/block_list.h"
#include "editor/diagram_view.h"
#include "editor/line_state.h"
#include "help/help_browser.h"
#include "model/diagram.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/state_dump.h"
#include "tfcalc/block_names.h"
#include "tfcalc/calculator_lines.h"
#include "tfcalc/line_evaluation.h"
#include "tfcalc/frequency_plots.h"
#include "tfcalc/frequency_view.h"
#include "tfcalc/calculator_screen.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/popups.h"
#include "ui/screen_text.h"

namespace {
constexpr int lineFull = 29;
bool registered = false;

// Needs the heap check already made by the command, since the block taken here is used unchecked.
// The name labels are on the screen by now and so become part of the saved picture.
void openCalculator() {
  CalculatorState& c = calculator;
  c.savedScreen = heapTake(frame.fullScreenImageSize);
  getImage(0, 0, frame.maxX, frame.maxY, c.savedScreen);
  c.savedView = openCommandView();
  drawCalculatorKeyLine();
  clearArea(0, 150, frame.maxX, frame.maxY);
  setColor(15);
  setLineStyle(solidLn, 0, normWidth);
  rectangle(1, 150, 158, 199);
  c.inputLine.clear();
  c.inputColumn = 1;
  c.inputY = 151;
  // The plot mode and size start afresh at each opening; the memories and the frequency range are
  // not reset here.
  frequency.largePlot = 0;
  frequency.amplitudePhaseMode = 1;
  drawFrequencyGrid(false);
  c.open = 1;
}

void closeCalculator() {
  CalculatorState& c = calculator;
  putImage(0, 0, c.savedScreen, copyPut);
  heapGive(c.savedScreen, frame.fullScreenImageSize);
  c.savedScreen = nullptr;
  releaseBlockNames();
  closeCommandView(c.savedView);
  c.open = 0;
  // The picture put back still carries the name labels, so the diagram is drawn anew; this also
  // shows the cursor again.
  redrawDiagram();
}

// Keeps inputColumn one past the length of inputLine. Column 1 is drawn at x = 5 and column 2 at x
// = 13. A full line refuses the character with a message and stays unchanged.
void typeCharacter(char ch) {
  CalculatorState& c = calculator;
  shortBeep();
  if (c.inputLine.size() >= static_cast<size_t>(typedLineMax)) {
    alert(lineFull);
    return;
  }
  // Block names are stored in capitals and compared exactly. The cast is needed because toupper is
  // undefined for negative char values.
  ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  c.inputLine += ch;
  setTextStyle(defaultFont, horizDir, 1);
  setColor(15);
  outTextXY(8 * (c.inputColumn - 1) + 5, c.inputY + 1, std::string(1, ch));
  ++c.inputColumn;
}

void eraseCharacter() {
  CalculatorState& c = calculator;
  if (c.inputLine.empty()) return;
  c.inputLine.pop_back();
  --c.inputColumn;
  redrawInputLine();
}

// Scrolls the diagram (the cursor stays hidden) and names the blocks again; false when none
// is left to name.
bool scrollAndRename(int dx, int dy) {
  // The origin tells whether the view really moved: without a move the cursor is still hidden, and
  // toggling would show it.
  int16_t x = diagram.originX, y = diagram.originY;
  scrollView(dx, dy);
  if (x != diagram.originX || y != diagram.originY) toggleCursor();  // the redraw showed it
  return nameBlocks();
}

// F4: the block list runs as from the editor (the cursor shown); afterwards the diagram and
// the key line are drawn again, the cursor hidden, and the blocks named anew.
bool blockListAndRename() {
  toggleCursor();
  blockListCommand();
  redrawDiagram();
  toggleCursor();
  drawCalculatorKeyLine();  // the list marks its caption on the top row
  // The list can change the model, which releases the name table, so it is rebuilt before the next
  // line is evaluated.
  return nameBlocks();
}

// The key loop; false when the calculator must close.
bool calculatorKey() {
  CalculatorState& c = calculator;
  showFieldCursor(8 * (c.inputColumn - 1) + 5, c.inputY);
  CommandCode code = readCommandKey();
  switch (code) {
    case cmdF1: openHelpAt(4); return true;
    case cmdF4: return blockListAndRename();
    case cmdHome: return scrollAndRename(-1, 0);
    case cmdEnd: return scrollAndRename(1, 0);
    case cmdPgUp: return scrollAndRename(0, -1);
    case cmdPgDn: return scrollAndRename(0, 1);
    case cmdEnter:
      // Evaluation takes no argument and works on the shared line, so the clearing has to come
      // after it.
      evaluateLine();
      c.inputLine.clear();
      c.inputColumn = 1;
      return true;
    case cmdBackspace: eraseCharacter(); return true;
    case cmdEsc: return false;
    case cmdDigit8: case cmdDigit2: case cmdDigit4: case cmdDigit6: case cmdOther:
      if (char ch = typedCharacter(code)) typeCharacter(ch);
      return true;
    default: return true;
  }
}

// n is a count, not the highest index: 3 writes p[0], p[1] and p[2].
nlohmann::json polynomialJson(const Polynomial& p, int n) {
  nlohmann::json a = nlohmann::json::array();
  for (int i = 0; i < n; ++i) a.push_back(jsonReal(p[i]));
  return a;
}
// The points of the last frequency display: amplitude and phase, or real and imaginary part.
nlohmann::json curvesJson(const FrequencyCurves& c) {
  nlohmann::json first = nlohmann::json::array(), second = nlohmann::json::array();
  for (int k = 0; k < c.count; ++k) {
    first.push_back(jsonReal(c.first[k]));
    second.push_back(jsonReal(c.second[k]));
  }
  return {{"first", first}, {"second", second}};
}
}  // namespace

void calculatorCommand() {
  if (lines.lineMode) endLine();
  // Two bytes per block cover a name's letter and digit, so 40 blocks need 80 bytes beyond the
  // screen image. The test precedes both allocations.
  if (largestFreeBlock() < frame.fullScreenImageSize + 2u * static_cast<unsigned>(diagram.blockCount)) {
    alert(0);  // no room for the saved screen and the names
    return;
  }
  toggleCursor();
  if (!nameBlocks()) {
    toggleCursor();
    return;
  }
  openCalculator();
  while (calculatorKey()) {
  }
  closeCalculator();
}

void writeCalculatorState(nlohmann::json& state) {
  const CalculatorState& c = calculator;
  nlohmann::json memories = nlohmann::json::array();
  for (int k = 0; k < memoryCount; ++k) {
    // A numerator count of 0 marks an empty memory; its null keeps the later memories at their own
    // index.
    if (c.memoryCounts[k][0] == 0) {
      memories.push_back(nullptr);
      continue;
    }
    memories.push_back({{"numerator", polynomialJson(c.memoryNumerator[k], c.memoryCounts[k][0])},
                        {"denominator", polynomialJson(c.memoryDenominator[k], c.memoryCounts[k][1])}});
  }
  state["calculator"] = {{"open", c.open},
                         {"memories", memories},
                         {"lgOmegaMin", jsonReal(frequency.lgOmegaMin)},
                         {"lgOmegaMax", jsonReal(frequency.lgOmegaMax)},
                         {"equalHodographScales", frequency.equalHodographScales},
                         {"amplitudePhaseMode", frequency.amplitudePhaseMode},
                         {"largePlot", frequency.largePlot},
                         {"curves", curvesJson(frequency.curves)}};
}

void initCalculator() {
  if (registered) return;
  registered = true;
  // Names follow block numbers, so a model change must drop the table; until it is rebuilt, a
  // lookup finds no block.
  registerModelChangeHook(releaseBlockNames);
  registerStatePart(writeCalculatorState);
}

void resetCalculator() {
  releaseBlockNames();
  // Set only while the calculator is open; it must be given back before the assignment below
  // forgets the pointer.
  if (calculator.savedScreen) heapGive(calculator.savedScreen, frame.fullScreenImageSize);
  calculator = CalculatorState{};
  resetFrequency();
}

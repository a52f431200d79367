/*
 * Runs the optimization screen: it reads a key, hands it to the matching command and tidies up
 * after it until ESC ends the loop. The commands share the global optimization state, which holds
 * the method, the precision and the chosen blocks, while the search keeps its results in its own
 * global. Block references are taken before each command, so that the choices can be renumbered if
 * blocks disappear. The same state is also written out as JSON through a registered callback.
 */
#include "optim/optimization.h"
#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>
#include "editor/block_list.h"
#include "editor/diagram_view.h"
#include "editor/line_state.h"
#include "editor/undo_history.h"
#include "optim/block_choice.h"
#include "optim/optimization_screen.h"
#include "optim/optimization_state.h"
#include "optim/search.h"
#include "platform/decimal.h"
#include "platform/graph.h"
#include "platform/state_dump.h"
#include "sim/settings.h"
#include "engine/simulation_data.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/number_format.h"
#include "ui/popups.h"
#include "ui/screen_text.h"

namespace {
struct OptimizationHooks {
  // Kept apart from the state that resetOptimization clears, so a reset does not lead to a second
  // registration.
  bool registered = false;
};
OptimizationHooks hooks;

// Derived from its neighbour, so the two key codes must stay consecutive.
constexpr CommandCode cmdAltF2 = cmdAltF1 + 1;
const char* const precisionLabel = "Relative precision of the search:";

// The precision window after choosing method 1 or 2: Enter with a number sets it.
void askPrecision() {
  void* saved = nullptr;
  if (!openWindow(160, 150, 480, 175, saved)) return;
  drawGlyphRows(170, 155, copyPut, precisionLabel);  // the value's line lies on the frame
  drawGlyphRows(280, 164, copyPut, formatReal(optimization.precision));
  ShortText text;
  CommandCode code = cmdOther;
  // F1 shows the help and returns to the input with the same text variable; any other ending key
  // leaves the loop.
  for (;;) {
    lineInput(280, 164, text, code, 20);
    if (code != cmdF1) break;
    infoBox(0, 50, 922, 7);
  }
  // Enter on an empty line keeps the old precision, as does any key but Enter.
  if (code == cmdEnter && !text.empty()) {
    Extended value = 0;
    // The negated comparison refuses NaN along with values too large for a Single: 1e39 brings the
    // alert and leaves the precision unchanged.
    if (parseReal(std::string(text), value) != 0 || !(std::fabs(value) <= FLT_MAX)) alert(33);
    else optimization.precision = static_cast<Single>(value);
  }
  closeWindow(160, 150, saved, imageSize(160, 150, 480, 175));
}

// F2: the method menu (F1 on a choice describes it), then the precision for methods 1 and 2.
void chooseMethod() {
  invertWord(wordMethod);
  // These live outside the loop so that repeated menu calls after a help text work on one window,
  // closed once at the end.
  uint8_t opened = 1;
  void* saved = nullptr;
  unsigned savedSize = 0;
  int choice = optimization.optimizationMethod;
  int16_t r = 0;
  for (;;) {
    r = menu(340, 120, opened, saved, 433, 5, 3, choice, savedSize);
    if (r >= 0) break;
    infoBox(0, 50, r == -1 ? 438 : r == -2 ? 447 : 456, 9);
  }
  // The menu goes before askPrecision opens its own window, so the two never overlap.
  closeWindow(340, 120, saved, savedSize);
  // 0 leaves the method and the precision as they were.
  if (r > 0) {
    optimization.optimizationMethod = r;
    if (r != 3) askPrecision();
  }
  showStatus();
  restoreWord(wordMethod);
}

void settingsCommand() {
  settingsDialog();
  showStatus();
}

// One command of the key loop; false for ESC.
bool optimizationKey(CommandCode code) {
  // Keys without a command here also return true, so they do not end the screen.
  switch (code) {
    case cmdF1: infoBox(100, 30, 465, 15); break;
    case cmdF2: chooseMethod(); break;
    case cmdF3: runOptimization(); break;
    case cmdF4: blockListCommand(); break;
    case cmdF5: chooseCriterion(); break;
    case cmdF6: chooseParameters(); break;
    case cmdAltF2: settingsCommand(); break;
    case cmdEsc: return false;
    default: break;
  }
  return true;
}
}  // namespace

void writeOptimizationState(nlohmann::json& state) {
  const OptimizationState& o = optimization;
  nlohmann::json varied = nlohmann::json::array();
  // Only the first variedCount entries are in use; what lies behind them is left out.
  for (int k = 0; k < o.variedCount; ++k) {
    const VariedParameter& e = o.variedParameters[k];
    varied.push_back({{"block", e.block}, {"parameter", e.parameter}, {"lower", jsonReal(e.lower)},
                      {"upper", jsonReal(e.upper)}});
  }
  state["optimization"] = {{"criterionBlock", o.criterionBlock},
                           {"variedCount", o.variedCount},
                           {"precision", jsonReal(o.precision)},
                           {"optimizationMethod", o.optimizationMethod},
                           {"variedParameters", varied},
                           {"bestCriterion", jsonReal(search.bestCriterion)},
                           {"runCount", search.runCount},
                           {"improvementCount", search.improvementCount}};
}

void initOptimization() {
  // optimizationCommand calls this at each start, so the flag keeps the part from being registered
  // again.
  if (hooks.registered) return;
  hooks.registered = true;
  registerStatePart(writeOptimizationState);
}

void optimizationCommand() {
  if (lines.lineMode) endLine();  // the screen's cursor keys and its block list must not draw it
  initOptimization();
  if (!openOptimizationScreen()) return;
  // Each opening starts without a criterion or varied parameters, while method and precision carry
  // over from the last time.
  optimization.criterionBlock = 0;
  optimization.variedCount = 0;
  showStatus();
  for (;;) {
    waitKeyWithCursor();
    readLoopCommand();
    // Taken while the numbers still match the list; after a deletion they could name other blocks.
    BlockRefs refs = takeBlockRefs();
    const int16_t originX = diagram.originX, originY = diagram.originY;
    // ESC leaves at once, without afterCommand or a recorded change.
    if (!optimizationKey(frame.lastCommand)) break;
    afterCommand();
    recordDiagramChange();  // a search's best values, a deletion, a parameter: one change each
    // A scrolled view is drawn anew without the criterion's mark.
    const bool scrolled = diagram.originX != originX || diagram.originY != originY;
    if (frame.lastCommand != cmdF4 && frame.lastCommand != cmdDel && !scrolled) continue;
    if (renumberBlockRefs(refs)) showStatus();  // blocks may have gone
    markBlock(optimization.criterionBlock, true);
  }
  closeOptimizationScreen();
  releaseSimulationData();
}

void resetOptimization() {
  // Puts back the defaults of all three globals: the choices, the search results and the screen.
  optimization = OptimizationState{};
  search = OptimizationRun{};
  optimizationScreen = OptimizationScreen{};
}

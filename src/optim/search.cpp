#include "optim/search.h"
#include <cstdio>
#include <cstring>
#include <string>
#include "editor/undo_history.h"
#include "model/diagram.h"
#include "optim/block_choice.h"
#include "optim/optimization_screen.h"
#include "optim/optimization_state.h"
#include "optim/search_setup.h"
#include "platform/backend.h"
#include "platform/graph.h"
#include "platform/screen.h"
#include "engine/evaluation_order.h"
#include "engine/integration.h"
#include "engine/run.h"
#include "sim/run_screen.h"
#include "engine/simulation_data.h"
#include "ui/frame.h"
#include "ui/messages.h"
#include "ui/number_format.h"
#include "ui/screen_text.h"

namespace {
// The log panel's text area and its rows.
constexpr int logX1 = 323, logX2 = 638, logY1 = 151, logY2 = 198;
constexpr int logTop = 158, logBottom = 190, logLastRow = 183;
const char* const logHeading = "  Run        Criterion             Best";
const char* const escHint = " ESC stops the search ";
const char* const closingLines[2] = {"The best values are in the blocks;", "F3 searches on from them."};

// The log panel keeps the newest four runs and is drawn when the screen is next shown (a
// frame, a shot): a run costs far less than drawing its line.
constexpr int logRows = 4;

struct LogRow {
  int32_t run = 0;
  Single value = 0, best = 0;
};

struct SearchLog {
  LogRow rows[logRows];  // rows[0] the newest
  int count = 0;
  int32_t elapsed = 0;   // hundredths of a second of the newest run
};
SearchLog searchLog;

std::string wide(Single v) {
  std::string s = formatReal(v);
  s.resize(12, ' ');
  return s;
}

}  // namespace

void drawSearchLog() {
  ViewPortType view;
  getViewSettings(view);
  clearArea(logX1, logTop, logX2, logBottom);
  for (int i = searchLog.count - 1; i >= 0; --i) {  // from the top: each row's blank rows lie below it
    const LogRow& r = searchLog.rows[i];
    char count[16];
    std::snprintf(count, sizeof count, "%5d", static_cast<int>(r.run));
    drawText(logX1, logLastRow - 8 * i, count + std::string(5, ' ') + wide(r.value) + std::string(5, ' ') + wide(r.best));
  }
  drawTextWithMode(logX1, frame.maxY - 8, notPut, runTimeText(searchLog.elapsed));
  setViewPort(view.x1, view.y1, view.x2, view.y2, view.clip);
}

namespace {
void logRun(Single value, int32_t elapsed) {
  for (int i = logRows - 1; i > 0; --i) searchLog.rows[i] = searchLog.rows[i - 1];
  searchLog.rows[0] = LogRow{search.runCount, value, search.bestCriterion};
  if (searchLog.count < logRows) ++searchLog.count;
  searchLog.elapsed = elapsed;
  setPendingDraw(drawSearchLog);
}

void centred(int y, const std::string& text) {
  int x = logX1 + (logX2 - logX1 + 1 - 8 * static_cast<int>(text.size())) / 2;
  drawText(x < logX1 ? logX1 : x, y, text);
}

void showSummary() {
  centred(159, "The search made " + std::to_string(search.runCount) + " runs;");
  centred(167, std::to_string(search.improvementCount) + " improved it to" + std::string(formatReal(search.bestCriterion)) + ".");
  centred(175, closingLines[0]);
  centred(183, closingLines[1]);
}

// The search's runs show their faults with the block blinking and stop on Esc; nothing else
// of a run is shown.
const RunObserver searchWatcher = {.fault = showRunFault, .shouldStop = escStopsRun};

// What a search needs to hand its best values back: the values it started from, and the rescue
// that was in place before it (the recovery save).
struct SearchRescue {
  Single before[maxVaried] = {};
  void (*previous)() = nullptr;
};
SearchRescue rescue;

// Every varied parameter receives its best value; true when that changed one.
bool writeBestValues() {
  bool changed = false;
  for (int u = 0; u < search.slots; ++u) {
    *search.parameterAddress[u] = search.best[u];
    changed = changed || std::memcmp(&rescue.before[u], &search.best[u], sizeof(Single)) != 0;
  }
  return changed;
}

// The program is ended from outside during a search: the best values first, as ESC leaves
// them, then the rescue of the diagram.
void rescueDuringSearch() {
  if (writeBestValues()) diagram.modelSaved = 0;
  if (rescue.previous) rescue.previous();
}

// In place while a method runs, also when the platform unwinds through it.
struct RescueDuringSearch {
  RescueDuringSearch() {
    rescue.previous = onCloseRequest;
    onCloseRequest = rescueDuringSearch;
  }
  ~RescueDuringSearch() {
    if (onCloseRequest == rescueDuringSearch) onCloseRequest = rescue.previous;
  }
};
}  // namespace

bool evaluateCriterion(Single& value) {
  int32_t elapsed = 0;
  if (!trialRun(searchWatcher, value, elapsed)) return false;
  logRun(value, elapsed);
  return true;
}

void runOptimization() {
  OptimizationState& o = optimization;
  if (o.criterionBlock == 0) {
    alert(39);
    chooseCriterion();
    if (o.criterionBlock == 0) return;
  }
  if (o.variedCount == 0) {
    alert(40);
    chooseParameters();
    if (o.variedCount == 0) return;
  }
  if (!variedTableValid(o)) return;
  releaseSimulationData();  // a fresh compile; the parameters themselves are not changed yet
  if (!compileModel(searchWatcher) || !startRun(false, searchWatcher)) return;
  prepareSlots(o);
  for (int u = 0; u < search.slots; ++u) rescue.before[u] = *search.parameterAddress[u];
  searchLog = SearchLog{};
  invertWord(wordRun);
  clearArea(logX1, logY1, logX2, logY2);
  drawTextWithMode(logX1, logY1, notPut, logHeading);
  drawTextWithMode(5, frame.maxY - 8, notPut, escHint);
  search.evaluate = evaluateCriterion;
  {
    RescueDuringSearch guard;
    runMethod(o.optimizationMethod, o.precision);
  }
  setPendingDraw(nullptr);
  restoreWord(wordRun);
  clearArea(logX1, logY1, logX2, logY2);
  const bool changed = writeBestValues();
  drawText(5, frame.maxY - 8, std::string(39, ' '));
  showSummary();
  if (integration.errorBlock == 0) alert(-1);
  if (changed) markModelChanged();
  nameDiagramChange(changeSearch);
}

// The coordinate search on the tuning example (examples/TUNING.ZKM, tK = 10, the classical
// Runge-Kutta method with the step 0.1) beside the same number of bare silent runs of the
// engine on the same model, and the drawing of the log panel, which happens once a frame.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "editor/model_file.h"
#include "model/diagram.h"
#include "optim/optimization_state.h"
#include "optim/search.h"
#include "optim/search_methods.h"
#include "platform/files.h"
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/screen.h"
#include "engine/evaluation_order.h"
#include "engine/run.h"
#include "sim/settings.h"
#include "engine/run_faults.h"
#include "sim/simulation.h"
#include "ui/screen_text.h"

namespace {
// The first block of a kind: the gain (kp), the integrator (ki), the mean square (criterion).
int firstOfKind(BlockType kind) {
  int n = 1;
  for (const Block* b = diagram.blockList; b; b = b->next, ++n)
    if (b->type == kind) return n;
  std::abort();
}

void loadTuning() {
  resetSimulation();
  resetDiagram();
  resetHeap();
  resetOptimization();
  setHeapBudget(4 << 20);
  setDataDirectory(ZENK_DATA_DIR);
  std::string error;
  if (!readModelFile(std::string(ZENK_SOURCE_DIR) + "/examples/TUNING.ZKM", error)) std::abort();
  simSettings.tK = 10;
  compileModel();
  startRun(false);
}

// The slots as the search prepares them: kp in [0, 10] and ki in [0, 5] from kp = 1, ki = 0.2 (the example's gains).
void prepareSearch() {
  Single* kp = blockNode(firstOfKind(43))->params;
  Single* ki = blockNode(firstOfKind(2))->params;
  kp[0] = 1, ki[0] = 0.2f;
  search = OptimizationRun{};
  search.slots = 2;
  search.criterionBlock = static_cast<int16_t>(firstOfKind(11));
  search.parameterAddress[0] = kp, search.parameterAddress[1] = ki;
  search.lower[0] = 0, search.upper[0] = 10;
  search.lower[1] = 0, search.upper[1] = 5;
  for (int u = 0; u < 2; ++u) search.current[u] = search.best[u] = *search.parameterAddress[u];
  search.evaluate = evaluateCriterion;
}

// The runs one coordinate search makes (the same every time).
int searchRuns() {
  loadTuning();
  prepareSearch();
  coordinateSearch(0.01f);
  return search.runCount;
}

void BM_CoordinateSearch(benchmark::State& state) {
  loadTuning();
  long runs = 0;
  for (auto _ : state) {
    prepareSearch();
    coordinateSearch(0.01f);
    runs += search.runCount;
  }
  setPendingDraw(nullptr);
  state.counters["runs"] = static_cast<double>(search.runCount);
  state.counters["runs/s"] = benchmark::Counter(static_cast<double>(runs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CoordinateSearch)->Unit(benchmark::kMillisecond);

void BM_BareRuns(benchmark::State& state) {
  int n = searchRuns();
  loadTuning();
  long runs = 0;
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      startRun(false);
      runLoop();
    }
    runs += n;
  }
  state.counters["runs"] = n;
  state.counters["runs/s"] = benchmark::Counter(static_cast<double>(runs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareRuns)->Unit(benchmark::kMillisecond);

// One drawing of the log panel with four rows, as a frame of the window asks for it.
void BM_LogPanelFrame(benchmark::State& state) {
  resetScreen();
  resetGraph();
  int driver = cgaDriver, mode = cgaHi;
  initGraph(driver, mode, "");
  std::vector<uint8_t> font(glyphFontSize, 0);
  for (int c = 0; c < 256; ++c) font[14 * c] = 7, font[14 * c + 2] = 9, font[14 * c + 4] = 0x3C;
  setGlyphFont(font.data());
  loadTuning();
  prepareSearch();
  for (int i = 0; i < 4; ++i) {
    Single value = 0;
    evaluateCriterion(value);
  }
  for (auto _ : state) drawSearchLog();
  setPendingDraw(nullptr);
  screenText = ScreenTextState{};
}
BENCHMARK(BM_LogPanelFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

// One recorded run of the tuning example (examples/TUNING.ZKM: tK = 10, the classical
// Runge-Kutta method with the step 0.1, 100 steps and 100 points), called from C++ as the
// Python package's Model.simulate calls it: the settings, the run, the rows read out. The
// Python side is measured against it by bench/python_bench.py.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "editor/model_file.h"
#include "model/diagram.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "engine/evaluation_order.h"
#include "engine/integration.h"
#include "engine/results.h"
#include "engine/run.h"
#include "engine/run_settings.h"
#include "engine/simulation_data.h"

namespace {
void BM_TuningRecordedRun(benchmark::State& state) {
  resetEngine();
  resetDiagram();
  resetHeap();
  setHeapBudget(512 << 10);
  setDataDirectory(ZENK_DATA_DIR);
  std::string error;
  if (!readModelFile(std::string(ZENK_SOURCE_DIR) + "/examples/TUNING.ZKM", error)) std::abort();
  std::vector<Single> table, row;
  for (auto _ : state) {
    simSettings = SimSettings{};
    simSettings.tK = 10;
    results.resultsExist = false;
    if (!compileModel() || !startRun(true)) std::abort();
    runLoop();
    closeResultFile();
    if (integration.errorBlock != 0) std::abort();
    int rows = results.pointCount, columns = results.recordedCount + 1;
    table.resize(static_cast<size_t>(rows) * columns);
    row.resize(static_cast<size_t>(columns));
    for (int r = 1; r <= rows; ++r) {
      row[0] = resultRowTime(r);
      readResultRow(r, row.data() + 1);
      for (int c = 0; c < columns; ++c) table[static_cast<size_t>(c) * rows + r - 1] = row[c];
    }
    benchmark::DoNotOptimize(table.data());
  }
  state.counters["runs/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TuningRecordedRun)->Unit(benchmark::kMicrosecond);
}  // namespace

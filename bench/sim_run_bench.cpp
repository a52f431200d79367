// The evaluator and a whole run on a mid-size model: ten loops of a sum, a PI controller, a
// saturation and a second-order plant, each fed by a sine and watched by a mean square.
#include <benchmark/benchmark.h>
#include <initializer_list>
#include "model/diagram.h"
#include "platform/heap.h"
#include "engine/equations.h"
#include "engine/evaluation_order.h"
#include "engine/results.h"
#include "engine/run.h"
#include "sim/settings.h"
#include "engine/run_faults.h"
#include "sim/simulation.h"

namespace {
int add(int kind, std::initializer_list<Single> params, int in1 = 0, int in2 = 0) {
  return appendNewBlock(static_cast<BlockType>(kind), params, in1, in2);
}

// 10 loops of 8 blocks: 80 blocks, 40 states.
void buildModel() {
  resetSimulation();
  resetDiagram();
  resetHeap();
  setHeapBudget(4 << 20);
  for (int k = 0; k < 10; ++k) {
    int sine = add(BlockKind::SineSource, {1.0f + k});
    int error = add(BlockKind::Difference, {}, sine);
    int p = add(BlockKind::Gain, {2}, error);
    int i = add(BlockKind::Integrator, {1, 0}, error);
    int pi = add(BlockKind::Sum, {}, p, i);
    int sat = add(BlockKind::Saturation, {1, -2, 2}, pi);
    int plant = add(BlockKind::OscillatoryLink, {1, 0.3f, 0.4f, 0, 0}, sat);
    add(BlockKind::MeanSquare, {0}, plant);
    blockNode(error)->input2 = static_cast<int16_t>(plant);
  }
}

void BM_EvaluateModel(benchmark::State& state) {
  buildModel();
  compileModel();
  startRun(false);
  Single* y = run.storage;
  Single* f = run.storage + compiled.stateCount;
  Single t = 0.5f;
  for (auto _ : state) {
    evaluateModel(t, y, f);
    benchmark::DoNotOptimize(equations.outputTable[0]);
  }
  state.SetItemsProcessed(state.iterations() * compiled.orderCount);
}
BENCHMARK(BM_EvaluateModel);

void BM_RecordedRun(benchmark::State& state) {
  buildModel();
  compileModel();
  simSettings.integrationMethod = static_cast<uint8_t>(state.range(0));
  simSettings.tK = 10;
  simSettings.fixedStep = 0.01f;
  simSettings.tolerance = 1e-4f;
  for (auto _ : state) {
    results.resultsExist = false;
    startRun(true);
    runLoop();
    benchmark::DoNotOptimize(results.pointCount);
  }
}
BENCHMARK(BM_RecordedRun)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
}  // namespace


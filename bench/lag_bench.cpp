// The engine beside hand-written loops: N FirstOrderLag blocks fed by one SineSource (t 0..100,
// 100 rows), the oscillator of two integrators (t 0..100, 500 rows) and the chain of N blocks
// (t 0..20, 500 rows), classical Runge-Kutta; and the four methods by hand on these, Van der
// Pol's oscillator (t 0..20, 500 rows) and the tuning loop (t 0..10, 100 rows).
// The engine's recorded run (compile, start and run, as `zenk simulate` does it) against the
// same system coded by hand with the same precision rules, output times and steps: the hand
// loop gives the same values bit for bit (counter `same`); `error` is the largest error of the
// recorded outputs against the exact solution.
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>
#include "bench_models.h"
#include "engine/equations.h"
#include "hand_loop.h"
#include "hand_systems.h"

namespace {
using namespace bench_models;
using namespace hand_systems;

// The recorded columns of blocks first..last, one after the other.
std::vector<Single> engineRows(int first, int last) {
  std::vector<Single> rows;
  for (int b = first; b <= last; ++b) {
    int16_t count = 0;
    const Single* c = resultColumn(b, count);
    rows.insert(rows.end(), c, c + count);
  }
  return rows;
}

// The engine's whole recorded runs of the model built, timed.
void timeEngineRuns(benchmark::State& state) {
  for (auto _ : state) {
    if (!engineRun()) state.SkipWithError("the run failed");
    benchmark::DoNotOptimize(results.pointCount);
  }
}

constexpr Single lagStep = 0.001f, oscillatorStep = 0.01f;

void BM_LagsEngine(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  buildLags(n, 3, lagStep, 0);
  timeEngineRuns(state);
  state.counters["same"] = engineRows(2, n + 1) == hand_loop::run(std::vector<Single>(n), 100, 100, lagStep, lagSystem(n));
  state.counters["error"] = runError(lagsModel, n, 0);
}
BENCHMARK(BM_LagsEngine)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Arg(250)->Unit(benchmark::kMillisecond);

void BM_LagsByHand(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  LagSystem system = lagSystem(n);
  for (auto _ : state) benchmark::DoNotOptimize(hand_loop::run(std::vector<Single>(n), 100, 100, lagStep, system).data());
}
BENCHMARK(BM_LagsByHand)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Arg(250)->Unit(benchmark::kMillisecond);

void BM_OscillatorEngine(benchmark::State& state) {
  int x = buildOscillator(3, oscillatorStep, 0);
  timeEngineRuns(state);
  state.counters["same"] = engineRows(2, 3) == hand_loop::run({0, 1}, 100, 500, oscillatorStep, oscillatorSystem);
  state.counters["error"] = runError(oscillatorModel, 0, x);
}
BENCHMARK(BM_OscillatorEngine)->Unit(benchmark::kMillisecond);

void BM_OscillatorByHand(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(hand_loop::run({0, 1}, 100, 500, oscillatorStep, oscillatorSystem).data());
}
BENCHMARK(BM_OscillatorByHand)->Unit(benchmark::kMillisecond);

// The engine's recorded states of `model` (state order), column by column; the tuning loop's
// recorded outputs (as tuningOutputs gives them).
std::vector<Single> engineStates(Model model) {
  if (model == lagsModel) return engineRows(2, 201);
  if (model == oscillatorModel) return engineRows(2, 3);
  if (model == tuningModel) {
    std::vector<Single> rows = engineRows(4, 4), lags = engineRows(6, 8);
    rows.insert(rows.end(), lags.begin(), lags.end());
    return rows;
  }
  std::vector<Single> rows = engineRows(2, 2), velocity = engineRows(1, 1);  // x is state 1
  rows.insert(rows.end(), velocity.begin(), velocity.end());
  return rows;
}

constexpr Single chainStep = 0.01f;

// The chain of N blocks, classical Runge-Kutta in steps of at most 0.01: the engine's
// run and the same by hand, for the cost per block as the blocks grow.
void BM_ChainEngine(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  buildChain(n, 3, chainStep, 0);
  timeEngineRuns(state);
  state.counters["same"] = engineStates(chainModel) == hand_loop::run({1, 0}, 20, 500, chainStep, ChainSystem{n - 3});
  state.counters["per_eval_block"] = benchmark::Counter(static_cast<double>(equations.evaluations) * n,
                                                        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChainEngine)->Arg(8)->Arg(52)->Arg(100)->Arg(150)->Arg(200)->Arg(250)->Unit(benchmark::kMicrosecond);

void BM_ChainByHand(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  ChainSystem system{n - 3};
  for (auto _ : state) benchmark::DoNotOptimize(hand_loop::run({1, 0}, 20, 500, chainStep, system).data());
  long evaluations = 0;
  hand_loop::run({1, 0}, 20, 500, chainStep, [&](Single t, const Single* x, Single* dx) {
    ++evaluations;
    system(t, x, dx);
  });
  state.counters["per_eval_block"] = benchmark::Counter(static_cast<double>(evaluations) * n,
                                                        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChainByHand)->Arg(8)->Arg(52)->Arg(100)->Arg(150)->Arg(200)->Arg(250)->Unit(benchmark::kMicrosecond);

// The states of `model` at t = 0.
std::vector<Single> initialStates(Model model) {
  switch (model) {
    case lagsModel: return std::vector<Single>(200);
    case oscillatorModel: return {0, 1};
    case vanDerPolModel: return {2, 0};
    case tuningModel: return std::vector<Single>(5);
    default: return {1, 0};
  }
}

// BM_ByHand/MODEL/METHOD/ACCURACY, as BM_Method names its cases, for the four methods: the
// method coded by hand on the model. `same` against the engine's run, the evaluations (those of
// the hand loop; for methods 3 and 4 the engine's, its steps being the same) and the time per
// evaluation and block.
template <class System>
void timeByHand(benchmark::State& state, Model model, const System& f) {
  int method = static_cast<int>(state.range(1));
  Single accuracy = static_cast<Single>(std::pow(10.0L, -state.range(2)));
  Single tK = model == lagsModel || model == oscillatorModel ? 100 : model == tuningModel ? 10 : 20;
  int points = model == lagsModel || model == tuningModel ? 100 : 500;
  std::vector<Single> initial = initialStates(model);
  auto byHand = [&](long* evaluations) {
    if (method >= 3) return hand_loop::run(initial, tK, points, accuracy, f, method == 4);
    return method == 1 ? hand_loop::mersonRun(initial, tK, points, accuracy, f, evaluations)
                       : hand_loop::fehlbergRun(initial, tK, points, accuracy, f, evaluations);
  };
  long evaluations = 0;
  for (auto _ : state) benchmark::DoNotOptimize(byHand(&evaluations).data());
  buildModel(model, method, method >= 3 ? accuracy : 0, method >= 3 ? 0 : accuracy);
  engineRun();
  std::vector<Single> rows = byHand(nullptr);
  if (model == tuningModel) rows = tuningOutputs(rows, rowTimes());
  state.counters["same"] = engineStates(model) == rows;
  if (method >= 3) evaluations = equations.evaluations;
  state.counters["evals"] = static_cast<double>(evaluations);
  state.counters["per_eval_block"] = benchmark::Counter(static_cast<double>(evaluations) * diagram.blockCount,
                                                        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ByHand(benchmark::State& state) {
  auto model = static_cast<Model>(state.range(0));
  auto plain = [](auto system) { return [system](Single t, const Single* x, Single* dx) { system(t, x, dx); }; };
  switch (model) {
    case lagsModel: return timeByHand(state, model, lagSystem(200));
    case oscillatorModel: return timeByHand(state, model, plain(oscillatorSystem));
    case vanDerPolModel: return timeByHand(state, model, plain(vanDerPolSystem));
    case tuningModel: return timeByHand(state, model, plain(tuningSystem));
    default: return timeByHand(state, model, ChainSystem{chainBlocks - 3});
  }
}
BENCHMARK(BM_ByHand)
    ->ArgsProduct({{lagsModel, oscillatorModel, vanDerPolModel, tuningModel, chainModel}, {1, 2}, {4, 6}})
    ->ArgsProduct({{lagsModel, oscillatorModel, vanDerPolModel, tuningModel, chainModel}, {3}, {2}})
    ->ArgsProduct({{vanDerPolModel, tuningModel, chainModel}, {3}, {3}})
    ->ArgsProduct({{vanDerPolModel, tuningModel, chainModel}, {4}, {3}})
    ->Unit(benchmark::kMicrosecond);
}  // namespace

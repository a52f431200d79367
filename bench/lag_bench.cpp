// The engine beside hand-written loops: N FirstOrderLag blocks fed by one SineSource (t 0..100,
// 100 rows) and the oscillator of two integrators (t 0..100, 500 rows), classical Runge-Kutta.
// The engine's recorded run (compile, start and run, as `zenk simulate` does it) against the
// same system coded by hand with the same precision rules, output times and steps: the hand
// loop gives the same values bit for bit (counter `same`); `error` is the largest error of the
// recorded outputs against the exact solution.
#include <benchmark/benchmark.h>
#include <vector>
#include "bench_models.h"
#include "hand_loop.h"

namespace {
using namespace bench_models;

// The lags by hand: each lag's (k u - x) / T with u the sine at t.
struct LagSystem {
  std::vector<Single> k, T;
  void operator()(Single t, const Single* x, Single* dx) const {
    Single u = static_cast<Single>(std::sin(static_cast<E>(omega) * t));
    for (size_t i = 0; i < k.size(); ++i) dx[i] = static_cast<Single>((static_cast<E>(k[i]) * u - x[i]) / T[i]);
  }
};

LagSystem lagSystem(int n) {
  LagSystem s;
  for (int i = 0; i < n; ++i) {
    s.k.push_back(lagGain(i));
    s.T.push_back(lagTime(i));
  }
  return s;
}

// The oscillator by hand: the gain's output -x2, then the integrators' derivatives.
void oscillatorSystem(Single, const Single* x, Single* dx) {
  Single gain = static_cast<Single>(-1 * static_cast<E>(x[1]));
  dx[0] = static_cast<Single>(1 * static_cast<E>(gain));
  dx[1] = static_cast<Single>(1 * static_cast<E>(x[0]));
}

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

constexpr Single lagStep = 0.001f, oscillatorStep = 0.01f;

void BM_LagsEngine(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  buildLags(n, 3, lagStep, 0);
  for (auto _ : state) {
    if (!engineRun()) state.SkipWithError("the run failed");
    benchmark::DoNotOptimize(results.pointCount);
  }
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
  for (auto _ : state) {
    if (!engineRun()) state.SkipWithError("the run failed");
    benchmark::DoNotOptimize(results.pointCount);
  }
  state.counters["same"] = engineRows(2, 3) == hand_loop::run({0, 1}, 100, 500, oscillatorStep, oscillatorSystem);
  state.counters["error"] = runError(oscillatorModel, 0, x);
}
BENCHMARK(BM_OscillatorEngine)->Unit(benchmark::kMillisecond);

void BM_OscillatorByHand(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(hand_loop::run({0, 1}, 100, 500, oscillatorStep, oscillatorSystem).data());
}
BENCHMARK(BM_OscillatorByHand)->Unit(benchmark::kMillisecond);
}  // namespace

// The engine beside hand-written loops: N FirstOrderLag blocks fed by one SineSource (t 0..100,
// 100 rows) and the oscillator of two integrators (t 0..100, 500 rows), classical Runge-Kutta;
// the oscillator and Van der Pol's oscillator (t 0..20, 500 rows) by Merson's method.
// The engine's recorded run (compile, start and run, as `zenk simulate` does it) against the
// same system coded by hand with the same precision rules, output times and steps: the hand
// loop gives the same values bit for bit (counter `same`); `error` is the largest error of the
// recorded outputs against the exact solution.
#include <benchmark/benchmark.h>
#include <cmath>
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

// Van der Pol by hand, states (x, x'): the square, 1 - square, its product with x', the gain mu
// and the difference with x, block by block.
void vanDerPolSystem(Single, const Single* x, Single* dx) {
  dx[0] = static_cast<Single>(1 * static_cast<E>(x[1]));
  Single square = static_cast<Single>(1 * static_cast<E>(x[0]) * x[0]);
  Single damping = static_cast<Single>(1 - static_cast<E>(square));
  Single product = static_cast<Single>(static_cast<E>(damping) * x[1]);
  Single gain = static_cast<Single>(static_cast<E>(static_cast<Single>(vanDerPolMu)) * product);
  dx[1] = static_cast<Single>(1 * static_cast<E>(static_cast<Single>(static_cast<E>(gain) - x[0])));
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
// BM_MersonByHand/MODEL/ACCURACY (MODEL 1 the oscillator, 2 Van der Pol; tolerance
// 10^-ACCURACY): Merson's method by hand, `same` against the engine's method 1 run (its states'
// columns) and its evaluations (the engine's own, as BM_Method counts them).
template <class System>
void timeMersonByHand(benchmark::State& state, Model model, const System& f) {
  Single tol = static_cast<Single>(std::pow(10.0L, -state.range(1)));
  bool oscillator = model == oscillatorModel;
  Single tK = oscillator ? 100 : 20;
  std::vector<Single> initial = oscillator ? std::vector<Single>{0, 1} : std::vector<Single>{2, 0};
  long evaluations = 0;
  for (auto _ : state) benchmark::DoNotOptimize(hand_loop::mersonRun(initial, tK, 500, tol, f, &evaluations).data());
  buildModel(model, 1, 0, tol);
  engineRun();
  std::vector<Single> engine = engineRows(2, oscillator ? 3 : 2);  // the states' blocks, in state order
  if (!oscillator) {
    std::vector<Single> velocity = engineRows(1, 1);
    engine.insert(engine.end(), velocity.begin(), velocity.end());
  }
  state.counters["same"] = engine == hand_loop::mersonRun(initial, tK, 500, tol, f);
  state.counters["evals"] = static_cast<double>(evaluations);
}

void BM_MersonByHand(benchmark::State& state) {
  if (state.range(0) == oscillatorModel)
    timeMersonByHand(state, oscillatorModel, [](Single t, const Single* x, Single* dx) { oscillatorSystem(t, x, dx); });
  else
    timeMersonByHand(state, vanDerPolModel, [](Single t, const Single* x, Single* dx) { vanDerPolSystem(t, x, dx); });
}
BENCHMARK(BM_MersonByHand)->ArgsProduct({{oscillatorModel, vanDerPolModel}, {4, 6}})->Unit(benchmark::kMicrosecond);
}  // namespace

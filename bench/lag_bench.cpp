// N FirstOrderLag blocks fed by one SineSource, t from 0 to 100 with 100 recorded points: the
// engine's recorded run (compile, start and run, as `zenk simulate` does it) beside the same
// system coded by hand as a plain loop with the same precision rules (single storage, extended
// intermediates, the time advanced as the engine advances it). The hand loop gives the same
// values bit for bit; the counter `same` says so. The adaptive methods report their steps and
// their largest error against the exact solution.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <vector>
#include "model/diagram.h"
#include "platform/heap.h"
#include "engine/equations.h"
#include "engine/evaluation_order.h"
#include "engine/integration.h"
#include "engine/results.h"
#include "engine/run.h"
#include "sim/settings.h"
#include "engine/run_faults.h"
#include "sim/simulation.h"

namespace {
using E = Extended;

constexpr Single omega = 1;
constexpr Single tEnd = 100;
constexpr int points = 100;

// The lags differ in their time constants and gains.
Single lagGain(int i) { return static_cast<Single>(1 + 0.01L * (i % 7)); }
Single lagTime(int i) { return static_cast<Single>(0.2L + 0.01L * i); }

// Block 1 the sine, blocks 2..n+1 the lags with x(0) = 0.
void buildLags(int n, int method, Single step, Single tolerance) {
  resetSimulation();
  resetDiagram();
  resetHeap();
  setHeapBudget(8 << 20);
  int sine = appendNewBlock(BlockKind::SineSource, {omega}, 0, 0);
  for (int i = 0; i < n; ++i)
    appendNewBlock(BlockKind::FirstOrderLag, {lagGain(i), lagTime(i), 0}, sine, 0);
  simSettings.integrationMethod = static_cast<uint8_t>(method);
  simSettings.fixedStep = step;
  simSettings.tolerance = tolerance;
  simSettings.t0 = 0;
  simSettings.tK = tEnd;
  simSettings.outputPoints = points;
}

// A whole recorded run; false on a fault.
bool engineRun() {
  results.resultsExist = false;
  if (!compileModel() || !startRun(true)) return false;
  runLoop();
  return integration.errorBlock == 0;
}

// The recorded outputs of the lags, row after row.
std::vector<Single> engineRows(int n) {
  std::vector<Single> rows;
  for (int b = 2; b <= n + 1; ++b) {
    int16_t count = 0;
    const Single* c = resultColumn(b, count);
    rows.insert(rows.end(), c, c + count);
  }
  return rows;
}

// The exact output of lag i at time t (x(0) = 0, input sin(omega t)).
double exactLag(int i, double t) {
  double k = lagGain(i), T = lagTime(i), w = omega, wT = w * T, g = k / (1 + wT * wT);
  return g * (std::sin(w * t) - wT * std::cos(w * t)) + g * wT * std::exp(-t / T);
}

// The output times as the run reaches them: each the last one plus the interval, rounded.
std::vector<Single> outputTimes() {
  std::vector<Single> times = {0};
  while (times.back() != tEnd)
    times.push_back(std::min(static_cast<Single>(static_cast<E>(times.back()) + run.outputInterval), tEnd));
  return times;
}

// The largest error of the recorded lags against their exact outputs at the output times.
double largestError(int n) {
  std::vector<Single> times = outputTimes();
  double worst = 0;
  for (int b = 2; b <= n + 1; ++b) {
    int16_t count = 0;
    const Single* c = resultColumn(b, count);
    if (count != static_cast<int>(times.size())) return -1;
    for (int r = 0; r < count; ++r) worst = std::max(worst, std::fabs(c[r] - exactLag(b - 2, times[r])));
  }
  return worst;
}

// The hand-written loop: classical Runge-Kutta over the lags, one row per output interval.
struct HandLoop {
  int n;
  std::vector<Single> k, T, Y, F, K, W, rows;
};

void derivatives(HandLoop& h, Single t, const Single* x, Single* dx) {
  Single u = static_cast<Single>(std::sin(static_cast<E>(omega) * t));
  for (int i = 0; i < h.n; ++i) dx[i] = static_cast<Single>((static_cast<E>(h.k[i]) * u - x[i]) / h.T[i]);
}

void handInterval(HandLoop& h, Single& t, Single tNext, Single step) {
  int n = h.n;
  Single *Y = h.Y.data(), *F = h.F.data(), *K = h.K.data(), *W = h.W.data();
  while (t != tNext) {
    Single d = static_cast<Single>(static_cast<E>(tNext) - t);
    Single s = std::copysign(std::min(std::fabs(step), std::fabs(d)), d);
    Single next = static_cast<Single>(static_cast<E>(t) + s);
    if (std::fabs(static_cast<E>(tNext) - next) < std::fabs(1e-5L * next)) next = tNext;
    E taken = static_cast<E>(next) - t, half = taken / 2;
    Single tHalf = static_cast<Single>(t + half);
    for (int i = 0; i < n; ++i) {
      K[i] = F[i];
      W[i] = static_cast<Single>(Y[i] + half * F[i]);
    }
    derivatives(h, tHalf, W, F);
    for (int i = 0; i < n; ++i) {
      K[i] = static_cast<Single>(K[i] + 2 * static_cast<E>(F[i]));
      W[i] = static_cast<Single>(Y[i] + half * F[i]);
    }
    derivatives(h, tHalf, W, F);
    for (int i = 0; i < n; ++i) {
      K[i] = static_cast<Single>(K[i] + 2 * static_cast<E>(F[i]));
      W[i] = static_cast<Single>(Y[i] + taken * F[i]);
    }
    derivatives(h, next, W, F);
    for (int i = 0; i < n; ++i) Y[i] = static_cast<Single>(Y[i] + taken / 6 * (static_cast<E>(F[i]) + K[i]));
    t = next;
    derivatives(h, t, Y, F);
  }
}

// The hand loop's recorded rows, column by column as the engine keeps them.
std::vector<Single> handRun(HandLoop& h, Single step) {
  int n = h.n;
  h.Y.assign(n, 0);
  h.F.assign(n, 0);
  h.K.assign(n, 0);
  h.W.assign(n, 0);
  h.rows.assign(static_cast<size_t>(n) * points, 0);
  Single t = 0;
  Single interval = static_cast<Single>(static_cast<E>(tEnd) / (points - 1));
  derivatives(h, t, h.Y.data(), h.F.data());
  int row = 0;
  for (int i = 0; i < n; ++i) h.rows[static_cast<size_t>(i) * points + row] = h.Y[i];
  while (t != tEnd) {
    Single tNext = std::min(static_cast<Single>(static_cast<E>(t) + interval), tEnd);
    handInterval(h, t, tNext, step);
    ++row;
    for (int i = 0; i < n; ++i) h.rows[static_cast<size_t>(i) * points + row] = h.Y[i];
  }
  return h.rows;
}

HandLoop handLoopOf(int n) {
  HandLoop h;
  h.n = n;
  for (int i = 0; i < n; ++i) {
    h.k.push_back(lagGain(i));
    h.T.push_back(lagTime(i));
  }
  return h;
}

void BM_LagsEngine(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  buildLags(n, 3, 0.001f, 0);
  for (auto _ : state) {
    markModelChanged();
    if (!engineRun()) state.SkipWithError("the run failed");
    benchmark::DoNotOptimize(results.pointCount);
  }
  HandLoop h = handLoopOf(n);
  state.counters["same"] = engineRows(n) == handRun(h, 0.001f);
  state.counters["error"] = largestError(n);
}
BENCHMARK(BM_LagsEngine)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Arg(250)->Unit(benchmark::kMillisecond);

void BM_LagsByHand(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  HandLoop h = handLoopOf(n);
  for (auto _ : state) benchmark::DoNotOptimize(handRun(h, 0.001f).data());
}
BENCHMARK(BM_LagsByHand)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Arg(250)->Unit(benchmark::kMillisecond);

// Methods 1 and 2 on 200 lags: the accepted steps and the largest error over the recorded rows.
void BM_LagsAdaptive(benchmark::State& state) {
  int method = static_cast<int>(state.range(0));
  Single tolerance = state.range(1) == 4 ? 1e-4f : 1e-6f;
  buildLags(200, method, 0, tolerance);
  for (auto _ : state) {
    markModelChanged();
    if (!engineRun()) state.SkipWithError("the run failed");
    benchmark::DoNotOptimize(results.pointCount);
  }
  state.counters["steps"] = integration.acceptedSteps;
  state.counters["error"] = largestError(200);
}
BENCHMARK(BM_LagsAdaptive)->ArgsProduct({{1, 2}, {4, 6}})->Unit(benchmark::kMillisecond);
}  // namespace

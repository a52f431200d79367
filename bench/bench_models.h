// The models of the simulation benchmarks, built block by block as the editor would leave them,
// with their exact (or reference) solutions: N FirstOrderLag blocks fed by one SineSource, the
// oscillator of two integrators and a gain of -1, and Van der Pol's oscillator (mu = 1); and,
// without a reference, the tuning loop (examples/TUNING.ZKM) and a chain of small static blocks
// between two integrators.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>
#include "engine/evaluation_order.h"
#include "engine/integration.h"
#include "engine/results.h"
#include "engine/run.h"
#include "model/diagram.h"
#include "model/model_format.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "sim/settings.h"
#include "sim/simulation.h"

namespace bench_models {
using E = Extended;

constexpr Single omega = 1;        // the lags' sine
constexpr double vanDerPolMu = 1;  // x'' = mu (1 - x^2) x' - x, x(0) = 2, x'(0) = 0

enum Model { lagsModel = 0, oscillatorModel = 1, vanDerPolModel = 2, tuningModel = 3, chainModel = 4 };

constexpr int chainBlocks = 52;  // the chain model of BM_Method: 50 static blocks, two integrators

// The lags differ in their time constants and gains.
inline Single lagGain(int i) { return static_cast<Single>(1 + 0.01L * (i % 7)); }
inline Single lagTime(int i) { return static_cast<Single>(0.2L + 0.01L * i); }

inline int add(BlockType kind, std::initializer_list<Single> params, int in1 = 0, int in2 = 0) {
  return appendNewBlock(kind, params, in1, in2);
}

// An empty model and the run's settings: t from 0 to tK in `points` rows.
inline void startModel(int method, Single step, Single tolerance, Single tK, int points) {
  resetSimulation();
  resetDiagram();
  resetHeap();
  setHeapBudget(8 << 20);
  simSettings.integrationMethod = static_cast<uint8_t>(method);
  simSettings.fixedStep = step;
  simSettings.tolerance = tolerance;
  simSettings.t0 = 0;
  simSettings.tK = tK;
  simSettings.outputPoints = static_cast<int16_t>(points);
}

// Block 1 the sine, blocks 2..n+1 the lags with x(0) = 0; t 0..100 in 100 rows.
inline void buildLags(int n, int method, Single step, Single tolerance) {
  startModel(method, step, tolerance, 100, 100);
  int sine = add(BlockKind::SineSource, {omega});
  for (int i = 0; i < n; ++i) add(BlockKind::FirstOrderLag, {lagGain(i), lagTime(i), 0}, sine);
}

// The exact output of lag i at time t (x(0) = 0, input sin(omega t)).
inline double exactLag(int i, double t) {
  double k = lagGain(i), T = lagTime(i), w = omega, wT = w * T, g = k / (1 + wT * wT);
  return g * (std::sin(w * t) - wT * std::cos(w * t)) + g * wT * std::exp(-t / T);
}

// Gain -1, integrator to -sin t, integrator to cos t (block 3); t 0..100 in 500 rows.
inline int buildOscillator(int method, Single step, Single tolerance) {
  startModel(method, step, tolerance, 100, 500);
  int gain = add(BlockKind::Gain, {-1});
  int first = add(BlockKind::Integrator, {1, 0}, gain);
  int second = add(BlockKind::Integrator, {1, 1}, first);
  blockNode(gain)->input1 = static_cast<int16_t>(second);
  return second;
}

// x' and x by two integrators, mu (1 - x^2) x' - x by a square, a difference, a product, a gain
// and a difference; x is block 2. t 0..20 in 500 rows.
inline int buildVanDerPol(int method, Single step, Single tolerance) {
  startModel(method, step, tolerance, 20, 500);
  int v = add(BlockKind::Integrator, {1, 0});
  int x = add(BlockKind::Integrator, {1, 2}, v);
  int square = add(BlockKind::SquareLaw, {1}, x);
  int one = add(BlockKind::Constant, {1});
  int damping = add(BlockKind::Difference, {}, one, square);
  int product = add(BlockKind::Product, {}, damping, v);
  int gain = add(BlockKind::Gain, {static_cast<Single>(vanDerPolMu)}, product);
  int force = add(BlockKind::Difference, {}, gain, x);
  blockNode(v)->input1 = static_cast<int16_t>(force);
  return x;
}

// Van der Pol's x at the given times: classical Runge-Kutta in extended with steps of at most
// 1e-4, ending on every time (its error lies far below that of any run measured against it).
inline std::vector<double> vanDerPolReference(const std::vector<double>& times) {
  std::vector<double> xs;
  E x = 2, v = 0, t = 0;
  auto f = [](E x, E v, E& dx, E& dv) {
    dx = v;
    dv = static_cast<E>(vanDerPolMu) * (1 - x * x) * v - x;
  };
  for (double target : times) {
    while (t < target) {
      E h = std::min(static_cast<E>(1e-4L), static_cast<E>(target) - t);
      E k1x, k1v, k2x, k2v, k3x, k3v, k4x, k4v;
      f(x, v, k1x, k1v);
      f(x + h / 2 * k1x, v + h / 2 * k1v, k2x, k2v);
      f(x + h / 2 * k2x, v + h / 2 * k2v, k3x, k3v);
      f(x + h * k3x, v + h * k3v, k4x, k4v);
      x += h / 6 * (k1x + 2 * k2x + 2 * k3x + k4x);
      v += h / 6 * (k1v + 2 * k2v + 2 * k3v + k4v);
      t = std::min(t + h, static_cast<E>(target));
    }
    xs.push_back(static_cast<double>(x));
  }
  return xs;
}

// The tuning loop as the example file holds it (a PI controller on two lags and a lag, the mean
// square of the error): t 0..10 in 100 rows.
inline void buildTuning(int method, Single step, Single tolerance) {
  startModel(method, step, tolerance, 10, 100);
  setDataDirectory(ZENK_DATA_DIR);
  std::string error;
  if (!readModelFile(std::string(ZENK_SOURCE_DIR) + "/examples/TUNING.ZKM", error)) {
    std::fprintf(stderr, "TUNING.ZKM: %s\n", error.c_str());
    std::abort();
  }
}

// The chain's parameters (a group of five blocks gives back about x, the saturation aside).
constexpr Single chainGain = 0.5f, chainLow = -1.5f, chainHigh = 1.5f;

// `blocks` blocks: block 1 the integrator of v (gain -1, v(0) = 0), block 2 that of x (x(0) =
// 1), block 3 a constant 1, then blocks - 3 static blocks from x to block 1 in groups of five:
// a gain, its sum with x, a saturation, the difference with the group's gain and the product
// with the constant. x'' = -f(x), f(x) about x; t 0..20 in 500 rows.
inline void buildChain(int blocks, int method, Single step, Single tolerance) {
  startModel(method, step, tolerance, 20, 500);
  int v = add(BlockKind::Integrator, {-1, 0});
  int x = add(BlockKind::Integrator, {1, 1}, v);
  int one = add(BlockKind::Constant, {1});
  int last = x, gain = x;
  for (int i = 0; i < blocks - 3; ++i) {
    switch (i % 5) {
      case 0: last = gain = add(BlockKind::Gain, {chainGain}, last); break;
      case 1: last = add(BlockKind::Sum, {}, last, x); break;
      case 2: last = add(BlockKind::Saturation, {1, chainLow, chainHigh}, last); break;
      case 3: last = add(BlockKind::Difference, {}, last, gain); break;
      default: last = add(BlockKind::Product, {}, last, one); break;
    }
  }
  blockNode(v)->input1 = static_cast<int16_t>(last);
}

// A whole recorded run (compile, start and run, as `zenk simulate` does it); false on a fault.
inline bool engineRun() {
  markModelChanged();
  results.resultsExist = false;
  if (!compileModel() || !startRun(true)) return false;
  runLoop();
  return integration.errorBlock == 0;
}

// The times of the recorded rows.
inline std::vector<double> rowTimes() {
  std::vector<double> times;
  for (int r = 1; r <= results.pointCount; ++r) times.push_back(resultRowTime(r));
  return times;
}

// The largest error of block b's recorded rows against exact values at the row times.
inline double columnError(int b, const std::vector<double>& exact) {
  int16_t count = 0;
  const Single* c = resultColumn(b, count);
  if (!c || count != static_cast<int>(exact.size())) return -1;
  double worst = 0;
  for (int r = 0; r < count; ++r) worst = std::max(worst, std::fabs(c[r] - exact[r]));
  return worst;
}

// Whether runError has an exact or reference solution of `model`.
inline bool hasReference(Model model) { return model <= vanDerPolModel; }

// The largest error of the recorded run of `model` against its exact or reference solution
// (for the lags: over every lag; `watched` is the block of the other models' x).
inline double runError(Model model, int lags, int watched) {
  std::vector<double> times = rowTimes(), exact;
  if (model == lagsModel) {
    double worst = 0;
    for (int i = 0; i < lags; ++i) {
      exact.clear();
      for (double t : times) exact.push_back(exactLag(i, t));
      worst = std::max(worst, columnError(i + 2, exact));
    }
    return worst;
  }
  if (model == oscillatorModel)
    for (double t : times) exact.push_back(std::cos(t));
  else
    exact = vanDerPolReference(times);
  return columnError(watched, exact);
}

// Builds `model` (200 lags for the lag model) for the method with its step or tolerance; the
// watched block.
inline int buildModel(Model model, int method, Single step, Single tolerance, int lags = 200) {
  if (model == lagsModel) {
    buildLags(lags, method, step, tolerance);
    return 2;
  }
  if (model == tuningModel) {
    buildTuning(method, step, tolerance);
    return 7;
  }
  if (model == chainModel) {
    buildChain(chainBlocks, method, step, tolerance);
    return 2;
  }
  return model == oscillatorModel ? buildOscillator(method, step, tolerance)
                                  : buildVanDerPol(method, step, tolerance);
}
}  // namespace bench_models

// The peer: Boost.Odeint's Dormand-Prince 5(4) controlled stepper (double precision) on the
// same models and output times as BM_Method, at the same achieved error as the engine's method
// 1 or 2: BM_Odeint/MODEL/METHOD/ACCURACY runs the engine's case once, takes the loosest Odeint
// tolerance (a ladder of quarter decades from 1) whose largest error is no larger, and times Odeint's
// recorded run at it (counter evals: its right-hand sides in one run). Built only where the
// Odeint headers (libboost-dev) are.
#include <benchmark/benchmark.h>
#include <array>
#include <boost/numeric/odeint.hpp>
#include <cmath>
#include <vector>
#include "bench_models.h"

namespace {
using namespace bench_models;
namespace odeint = boost::numeric::odeint;
using Pair = std::array<double, 2>;
using Many = std::vector<double>;

long rightHandSides = 0;  // evaluations of the systems, counted for the last run

// x' = -sin t, -sin' = -x: state (-sin t, cos t).
void oscillator(const Pair& x, Pair& dx, double) {
  ++rightHandSides;
  dx[0] = -x[1];
  dx[1] = x[0];
}

// State (x', x).
void vanDerPol(const Pair& x, Pair& dx, double) {
  ++rightHandSides;
  dx[0] = vanDerPolMu * (1 - x[1] * x[1]) * x[0] - x[1];
  dx[1] = x[0];
}

struct Lags {
  Many k, T;
  void operator()(const Many& x, Many& dx, double t) const {
    ++rightHandSides;
    double u = std::sin(omega * t);
    for (size_t i = 0; i < x.size(); ++i) dx[i] = (k[i] * u - x[i]) / T[i];
  }
};

// A recorded run at the times: every state at every time, into rows.
template <class State, class System>
void odeintRun(const System& system, State x, const std::vector<double>& times, double tolerance,
               std::vector<State>& rows) {
  rows.clear();
  auto stepper = odeint::make_controlled<odeint::runge_kutta_dopri5<State>>(tolerance, tolerance);
  odeint::integrate_times(stepper, system, x, times.begin(), times.end(), 1e-3,
                          [&rows](const State& s, double) { rows.push_back(s); });
}

// The largest error of the recorded states against the exact (reference) solution.
double odeintError(Model model, const std::vector<double>& times, const std::vector<Pair>& pairs,
                   const std::vector<Many>& many) {
  double worst = 0;
  std::vector<double> reference = model == vanDerPolModel ? vanDerPolReference(times) : std::vector<double>{};
  for (size_t r = 0; r < times.size(); ++r) {
    if (model == lagsModel) {
      for (size_t i = 0; i < many[r].size(); ++i)
        worst = std::max(worst, std::fabs(many[r][i] - exactLag(static_cast<int>(i), times[r])));
    } else {
      double exact = model == oscillatorModel ? std::cos(times[r]) : reference[r];
      worst = std::max(worst, std::fabs(pairs[r][1] - exact));
    }
  }
  return worst;
}

struct Peer {
  Model model;
  std::vector<double> times;
  Lags lags;
  std::vector<Pair> pairs;
  std::vector<Many> many;

  void run(double tolerance) {
    rightHandSides = 0;
    if (model == lagsModel)
      odeintRun(lags, Many(lags.k.size(), 0.0), times, tolerance, many);
    else if (model == oscillatorModel)
      odeintRun(oscillator, Pair{0, 1}, times, tolerance, pairs);
    else
      odeintRun(vanDerPol, Pair{0, 2}, times, tolerance, pairs);
  }
  double error() const { return odeintError(model, times, pairs, many); }
};

void BM_Odeint(benchmark::State& state) {
  Peer peer{static_cast<Model>(state.range(0)), {}, {}, {}, {}};
  int method = static_cast<int>(state.range(1));
  int watched = buildModel(peer.model, method, 0, static_cast<Single>(std::pow(10.0L, -state.range(2))));
  if (!engineRun()) return state.SkipWithError("the engine's run failed");
  double engineError = runError(peer.model, 200, watched);
  peer.times = rowTimes();
  for (int i = 0; i < 200; ++i) {
    peer.lags.k.push_back(lagGain(i));
    peer.lags.T.push_back(lagTime(i));
  }
  double tolerance = 1;
  for (int j = 0; j <= 56; ++j) {
    tolerance = std::pow(10.0, -j / 4.0);
    peer.run(tolerance);
    if (peer.error() <= engineError) break;
  }
  for (auto _ : state) {
    peer.run(tolerance);
    benchmark::DoNotOptimize(peer.pairs.data());
    benchmark::DoNotOptimize(peer.many.data());
  }
  state.counters["tolerance"] = tolerance;
  state.counters["error"] = peer.error();
  state.counters["evals"] = static_cast<double>(rightHandSides);
  state.counters["engine_error"] = engineError;
}
BENCHMARK(BM_Odeint)
    ->ArgsProduct({{lagsModel, oscillatorModel, vanDerPolModel}, {1, 2}, {4, 6}})
    ->Unit(benchmark::kMillisecond);
}  // namespace

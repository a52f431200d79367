// The four methods on the 200 lags (t 0..100, 100 rows), the oscillator (t 0..100, 500 rows),
// Van der Pol's oscillator (mu = 1, t 0..20, 500 rows), the tuning loop (t 0..10, 100 rows) and
// the chain of 50 static blocks (t 0..20, 500 rows): whole recorded runs with their accepted
// steps, model evaluations, largest error against the exact (Van der Pol: a reference) solution
// where there is one, and the time per evaluation and block (`per_eval_block`).
// BM_Method/MODEL/METHOD/ACCURACY: MODEL 0 lags, 1 oscillator, 2 Van der Pol, 3 the tuning
// loop, 4 the chain; ACCURACY the tolerance 10^-ACCURACY for methods 1 and 2, the step
// 10^-ACCURACY for methods 3 and 4.
#include <benchmark/benchmark.h>
#include <cmath>
#include "bench_models.h"
#include "engine/equations.h"

namespace {
using namespace bench_models;

void BM_Method(benchmark::State& state) {
  Model model = static_cast<Model>(state.range(0));
  int method = static_cast<int>(state.range(1));
  Single accuracy = static_cast<Single>(std::pow(10.0L, -state.range(2)));
  bool fixed = method >= 3;
  int watched = buildModel(model, method, fixed ? accuracy : 0, fixed ? 0 : accuracy);
  for (auto _ : state) {
    if (!engineRun()) state.SkipWithError("the run failed");
    benchmark::DoNotOptimize(results.pointCount);
  }
  double blockEvaluations = static_cast<double>(equations.evaluations) * diagram.blockCount;
  state.counters["steps"] = integration.acceptedSteps;
  state.counters["evals"] = equations.evaluations;
  if (hasReference(model)) state.counters["error"] = runError(model, 200, watched);
  state.counters["per_eval_block"] =
      benchmark::Counter(blockEvaluations, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Method)
    ->ArgsProduct({{lagsModel, oscillatorModel, vanDerPolModel, tuningModel, chainModel}, {1, 2}, {4, 6}})
    ->ArgsProduct({{lagsModel, oscillatorModel, vanDerPolModel, tuningModel, chainModel}, {3}, {2, 3}})
    ->ArgsProduct({{lagsModel, oscillatorModel, vanDerPolModel, tuningModel, chainModel}, {4}, {3}})
    ->Unit(benchmark::kMillisecond);
}  // namespace

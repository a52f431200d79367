/*
 * Turns a search request into a run of the optimization methods and gathers the outcome.
 * bridgeOptimize checks the request into a table, compiles the model, starts a run and passes
 * evaluateTrial to the methods as their function value. The callbacks take no context argument, so
 * request, poll, output and deadline reach them through sb, while counters, current and best
 * values sit in the shared search object. A refusal or failed start returns false with a Failure;
 * a search that ends early still returns true, with the reason in SearchOutput::end.
 */
#include "optimize_engine.h"
#include <chrono>
#include <cmath>
#include <set>
#include "editor/parameter_setting.h"
#include "engine/evaluation_order.h"
#include "engine/run.h"
#include "engine/simulation_data.h"
#include "model/diagram.h"
#include "model/kind_table.h"
#include "optim/optimization_state.h"
#include "optim/search_methods.h"
#include "optim/search_setup.h"
#include "platform/random.h"
#include "ui/message_line.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr auto pollInterval = std::chrono::milliseconds(5);
constexpr int stepsPerClockRead = 256;

// The one search under way (the engine's lock is held meanwhile).
struct SearchBridge {
  // Borrowed from the bridgeOptimize call under way, so these pointers are valid only until it
  // returns.
  const SearchRequest* request = nullptr;
  const SearchPoll* poll = nullptr;
  SearchOutput* out = nullptr;
  Clock::time_point deadline, lastPoll;
  bool timed = false, stop = false;
  int steps = 0;
  Failure fault;
};
SearchBridge sb;

bool refuse(Failure& f, const std::string& text, int message = 0) {
  f = Failure{FailureKind::value, text, 0, message};
  return false;
}

// The clock, the time limit and the poll; true once the search must stop.
bool stopNow() {
  // The stop is sticky: later calls return here, so the first reason in end is kept and the poll
  // is not asked again.
  if (sb.stop) return true;
  const Clock::time_point now = Clock::now();
  // Tested ahead of the poll interval, so a passed deadline is noticed even within 5 ms of the
  // last poll.
  if (sb.timed && now >= sb.deadline) {
    sb.out->end = SearchEnd::timeLimit;
    return sb.stop = true;
  }
  if (now - sb.lastPoll < pollInterval) return false;
  sb.lastPoll = now;
  if ((*sb.poll)(search.runCount, search.bestCriterion)) {
    sb.out->end = SearchEnd::interrupted;
    return sb.stop = true;
  }
  return false;
}

// Polled after every step of a run: the clock is read every few hundred steps.
bool stepStop() {
  // The count carries over from one run to the next, so many short runs also add up to a clock
  // read on the 256th step.
  if (++sb.steps < stepsPerClockRead) return false;
  sb.steps = 0;
  return stopNow();
}

void keepFault(int message, int block, bool) {
  sb.fault = Failure{FailureKind::simulation, faultLine(message, block), block, message};
}

const RunObserver searchWatcher = {.fault = keepFault, .shouldStop = stepStop};

// A function value of the methods: a counted run logged, or false to end the search.
bool evaluateTrial(Single& value) {
  const SearchRequest& r = *sb.request;
  // Checked before running: with maxRuns 10, a call that finds runCount at 10 ends the search
  // without another run.
  if (r.maxRuns > 0 && search.runCount >= r.maxRuns) {
    sb.out->end = SearchEnd::maxRuns;
    return false;
  }
  if (stopNow()) return false;
  int32_t elapsed = 0;
  if (!trialRun(searchWatcher, value, elapsed)) {
    // A run cut short by stepStop fails too, but stopNow has already set its end; without this
    // test it would be reported as a fault.
    if (!sb.stop) {
      sb.out->end = SearchEnd::fault;
      sb.out->fault = sb.fault.text;
    }
    return false;
  }
  std::vector<float>& log = sb.out->log;
  // Each row takes 2 + slots floats, so three varied parameters give five values per run.
  log.push_back(value);
  log.push_back(search.bestCriterion);
  for (int u = 0; u < search.slots; ++u) log.push_back(search.current[u]);
  return true;
}

// A bound as the parameter window takes it: a finite single.
bool boundOf(double v, Single& s) {
  if (!std::isfinite(v) || std::fabs(v) > 3.4028234663852886e38) return false;
  s = static_cast<Single>(v);
  return true;
}

std::string keyText(const std::pair<int, std::string>& key) {
  return std::to_string(key.first) + "." + key.second;
}

// The table of varied parameters from the request, with the parameter window's refusals.
bool tableOf(const SearchRequest& r, OptimizationState& o, Failure& f) {
  std::string error;
  if (r.criterion < 1 || r.criterion > diagram.blockCount)
    return refuse(f, "there is no block " + std::to_string(r.criterion) + " for the criterion (the model has " +
                         std::to_string(diagram.blockCount) + ")");
  if (r.keys.empty()) return refuse(f, messageLine(40), 40);
  if (r.method == 3 && r.maxRuns <= 0 && r.timeLimit <= 0)
    return refuse(f, "the random search runs until it is stopped: give max_runs or time_limit");
  if (r.keys.size() > maxVaried) return refuse(f, messageLine(38), 38);
  // Holds resolved parameter numbers, not the given text, so a symbol and a number naming the same
  // parameter count as duplicates.
  std::set<std::pair<int, int>> seen;
  o.criterionBlock = static_cast<int16_t>(r.criterion);
  for (size_t k = 0; k < r.keys.size(); ++k) {
    const int block = r.keys[k].first;
    const int m = parameterByName(block, r.keys[k].second, error);
    if (m == 0) return refuse(f, error);
    const Block b = getBlock(block);
    if (paramForm(b.type) == ParamForm::runningValue || !mayVary(b, m))
      return refuse(f, keyText(r.keys[k]) + ": " + messageLine(15), 15);
    if (!seen.insert({block, m}).second) return refuse(f, keyText(r.keys[k]) + " is given twice");
    VariedParameter& e = o.variedParameters[k];
    e.block = static_cast<int16_t>(block);
    e.parameter = static_cast<int16_t>(m);
    if (!boundOf(r.bounds[k].first, e.lower) || !boundOf(r.bounds[k].second, e.upper))
      return refuse(f, keyText(r.keys[k]) + ": " + messageLine(33), 33);
    if (e.lower > e.upper) return refuse(f, keyText(r.keys[k]) + ": " + messageLine(41), 41);
    // Compared after rounding to single: 1 and 1.00000001 both become 1 and are refused as equal.
    if (e.lower == e.upper)
      return refuse(f, keyText(r.keys[k]) + ": the bounds are equal (a parameter with equal bounds is not varied)");
  }
  o.variedCount = static_cast<int16_t>(r.keys.size());
  return true;
}

void finish(SearchOutput& out) {
  out.best.assign(search.best, search.best + search.slots);
  out.bestCriterion = search.bestCriterion;
  out.runs = search.runCount;
  out.improvements = search.improvementCount;
}
}  // namespace

bool bridgeOptimize(ModelData& model, const SearchRequest& r, const SearchPoll& poll,
                    SearchOutput& out, Failure& f) {
  return bridgeWithModel(model, f, [&] {
    OptimizationState o;
    if (!tableOf(r, o, f) || !bridgeSettings(r.run, f)) return false;
    setRandomState(r.seed);
    // Clears the stop, step count and fault of an earlier search; a leftover stop would end this
    // one at once.
    sb = SearchBridge{};
    sb.request = &r, sb.poll = &poll, sb.out = &out;
    sb.lastPoll = Clock::now();
    sb.timed = r.timeLimit > 0;
    // Counted from before the compile, which therefore uses up part of the limit.
    if (sb.timed) sb.deadline = sb.lastPoll + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(r.timeLimit));
    releaseSimulationData();  // a fresh compile, as F3 makes it
    if (!compileModel(searchWatcher) || !startRun(false, searchWatcher)) {
      f = sb.fault.kind == FailureKind::none ? Failure{FailureKind::simulation, "the model cannot be run"} : sb.fault;
      return false;
    }
    prepareSlots(o);
    search.evaluate = evaluateTrial;
    // Stands unless evaluateTrial or stopNow replaces it on ending the search early.
    out.end = SearchEnd::converged;
    runMethod(r.method, static_cast<Single>(r.precision));
    // The last trial need not be the best one, so the best values are put back before bridgeAdopt.
    for (int u = 0; u < search.slots; ++u) *search.parameterAddress[u] = search.best[u];
    finish(out);
    releaseSimulationData();
    if (r.apply) bridgeAdopt(model);
    return true;
  });
}

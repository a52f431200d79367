// The optimization screen's searches as the Python module runs them: the same slots, methods
// and trial runs as F3 of the optimization screen, with the table of varied parameters given
// instead of chosen, and the log kept instead of drawn. Nothing here touches Python.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "engine_bridge.h"

struct SearchRequest {
  int criterion = 0;                                // the criterion block
  std::vector<std::pair<int, std::string>> keys;    // block, parameter (symbol or number)
  std::vector<std::pair<double, double>> bounds;    // lower, upper of each key
  int method = 1;                                   // 1 coordinate, 2 pattern, 3 random
  double precision = 0.01;
  int64_t maxRuns = 0;      // 0: no limit
  double timeLimit = 0;     // seconds, 0: no limit
  uint32_t seed = 0;        // the random generator's state when the search starts
  bool apply = false;       // the best values into the model
  RunArguments run;
};

// How a search ended.
enum class SearchEnd { converged, maxRuns, timeLimit, interrupted, fault };

struct SearchOutput {
  std::vector<float> best;       // per key
  float bestCriterion = 0;
  int64_t runs = 0, improvements = 0;
  std::vector<float> log;        // per counted run: criterion, best so far, each key's value
  SearchEnd end = SearchEnd::converged;
  std::string fault;             // the run's fault when end is fault
};

// Asked at most every few milliseconds while the search runs (between runs and inside long
// ones) with the runs counted and the best criterion so far; true stops the search.
using SearchPoll = std::function<bool(int64_t runs, float best)>;

// Runs the search on the model; false, the model unchanged, with the refused request (a key,
// a bound, a setting) or the fault that kept the search from starting.
bool bridgeOptimize(ModelData& model, const SearchRequest& request, const SearchPoll& poll,
                    SearchOutput& out, Failure& failure);

/*
 * Adds the method _optimize to the Model class that the module has already defined, and runs a
 * whole parameter search in one bridgeOptimize call with the GIL released. The engine calls back
 * through a poll, in which Watch takes the GIL for a moment to run signal handlers and report
 * progress. A true answer asks the engine to stop, and an exception other than KeyboardInterrupt
 * waits in Watch until the call has returned. After that the kept exception comes first, then the
 * bridge's failure, and only then the dict of results.
 */
#include "optimize_bridge.h"
#include <pybind11/functional.h>
#include <pybind11/numpy.h>
#include <pybind11/stl.h>
#include <chrono>
#include <optional>
#include "model_object.h"
#include "module_types.h"
#include "optimize_engine.h"

namespace py = pybind11;

namespace {
constexpr auto progressInterval = std::chrono::milliseconds(100);

const char* endName(SearchEnd e) {
  switch (e) {
    case SearchEnd::converged: return "converged";
    case SearchEnd::maxRuns: return "max_runs";
    case SearchEnd::timeLimit: return "time_limit";
    case SearchEnd::interrupted: return "interrupted";
    default: return "fault";
  }
}

// What the poll does with the GIL taken: Python's signal handlers run (Ctrl-C raises
// KeyboardInterrupt there, which stops the search quietly), and the progress callback is told
// the runs and the best so far every tenth of a second. Any other exception stops the search
// and is raised when it has ended.
struct Watch {
  py::object progress;
  std::chrono::steady_clock::time_point lastProgress;
  std::optional<py::error_already_set> error;

  bool poll(int64_t runs, float best) {
    py::gil_scoped_acquire gil;
    try {
      if (PyErr_CheckSignals() != 0) throw py::error_already_set();
      const auto now = std::chrono::steady_clock::now();
      if (!progress.is_none() && now - lastProgress >= progressInterval) {
        lastProgress = now;
        progress(runs, best);
      }
      return false;
    } catch (py::error_already_set& e) {
      // No exception may leave the poll, since the engine's code lies between it and optimize(). A
      // KeyboardInterrupt, from the handler or from inside the callback, is dropped here, so the
      // search ends without raising it.
      if (!e.matches(PyExc_KeyboardInterrupt)) error.emplace(std::move(e));
      return true;
    }
  }
};

py::array_t<float> floats(const std::vector<float>& v, py::ssize_t rows, py::ssize_t columns) {
  py::array_t<float> a({rows, columns});
  if (!v.empty()) std::copy(v.begin(), v.end(), a.mutable_data());
  return a;
}

py::dict optimize(Model& model, int criterion, const std::vector<std::pair<int, std::string>>& keys,
                  const std::vector<std::pair<double, double>>& bounds, int method, double precision,
                  int64_t maxRuns, double timeLimit, uint32_t seed, bool apply, const py::object& progress,
                  int integration, double step, double tol, double t0, double tk, int points) {
  // Keys and bounds belong together by position, so lists of different lengths cannot be paired.
  if (keys.size() != bounds.size()) throw py::value_error("one pair of bounds per parameter");
  SearchRequest r{criterion, keys, bounds, method, precision, maxRuns, timeLimit, seed, apply,
                  RunArguments{integration, step, tol, t0, tk, points}};
  // The clock starts now, so the first report comes after a tenth of a second at the earliest, and
  // a shorter search makes none.
  Watch watch{progress, std::chrono::steady_clock::now(), std::nullopt};
  SearchOutput out;
  Failure f;
  bool ok;
  {
    py::gil_scoped_release release;
    ok = bridgeOptimize(model.data, r, [&](int64_t runs, float best) { return watch.poll(runs, best); }, out, f);
  }
  // Thrown only here, with the GIL held again, and before `ok` is read, so that the caller sees
  // the callback's own error and not a failure that followed from stopping.
  if (watch.error) throw std::move(*watch.error);
  if (!ok) raise(f);
  // Each log row holds the criterion, the best so far and one value per key: with 2 keys a row is
  // 4 wide, and a log of 12 floats makes 3 rows.
  const py::ssize_t width = 2 + static_cast<py::ssize_t>(keys.size());
  py::dict d;
  d["best"] = out.best;
  d["criterion"] = out.bestCriterion;
  d["runs"] = out.runs;
  d["improvements"] = out.improvements;
  d["log"] = floats(out.log, static_cast<py::ssize_t>(out.log.size()) / width, width);
  d["ended"] = endName(out.end);
  d["fault"] = out.fault.empty() ? py::object(py::none()) : py::object(py::str(out.fault));
  return d;
}
}  // namespace

void defineOptimize(py::module_& m) {
  auto model = py::reinterpret_borrow<py::class_<Model>>(m.attr("Model"));
  model.def("_optimize", &optimize, py::arg("criterion"), py::arg("keys"), py::arg("bounds"),
            py::arg("method"), py::arg("precision"), py::arg("max_runs"), py::arg("time_limit"),
            py::arg("seed"), py::arg("apply"), py::arg("progress"), py::arg("integration"),
            py::arg("step"), py::arg("tol"), py::arg("t0"), py::arg("tk"), py::arg("points"),
            "The search of Model.optimize in one call of the engine: keys (block, parameter) with\n"
            "their bounds (lower, upper), method 1 coordinate, 2 pattern, 3 random; max_runs and\n"
            "time_limit 0 for none; progress(runs, best) or None. Answers a dict of best (per key),\n"
            "criterion, runs, improvements, log (per run: criterion, best so far, each key's\n"
            "value, float32), ended and fault.");
}

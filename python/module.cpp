// The extension module zenk._zenk: models, their blocks and parameters, and runs with their
// results as numpy arrays. The engine is reached only through engine_bridge.h.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <charconv>
#include <memory>
#include "engine_bridge.h"
#include "model_object.h"

namespace py = pybind11;

namespace {
// The package's own exceptions, made when the module is imported.
struct Exceptions {
  py::object modelError, simulationError;
};
Exceptions exceptions;

// A run's recorded rows, column by column (time first) in one block of singles.
struct Result {
  py::array_t<float> table;  // rows x columns, each column contiguous
  std::shared_ptr<const std::vector<std::string>> headings;
  int rows = 0, columns = 0;
};

[[noreturn]] void raise(const Failure& f) {
  switch (f.kind) {
    case FailureKind::model: {
      py::object e = exceptions.modelError(f.text);
      PyErr_SetObject(exceptions.modelError.ptr(), e.ptr());
      throw py::error_already_set();
    }
    case FailureKind::simulation: {
      py::object e = exceptions.simulationError(f.text);
      e.attr("block") = f.block;
      e.attr("message") = f.message;
      PyErr_SetObject(exceptions.simulationError.ptr(), e.ptr());
      throw py::error_already_set();
    }
    case FailureKind::value: throw py::value_error(f.text);
    default: {
      PyErr_SetString(PyExc_OSError, f.text.c_str());
      throw py::error_already_set();
    }
  }
}

// A model read by `read` (a bridge loader) with the GIL released; its failure is raised.
template <typename Read>
Model loadedModel(const std::string& path, Read read) {
  Model m;
  m.path = path;
  Failure f;
  bool ok;
  {
    py::gil_scoped_release release;
    ok = read(m.data, f);
  }
  if (!ok) raise(f);
  return m;
}

Model load(const std::string& path) {
  return loadedModel(path, [&](ModelData& d, Failure& f) { return bridgeLoad(path, d, f); });
}

Model fromBytes(const py::bytes& bytes) {
  std::string s = bytes;
  std::vector<uint8_t> data(s.begin(), s.end());
  return loadedModel("", [&](ModelData& d, Failure& f) { return bridgeLoadBytes(data, d, f); });
}

py::bytes toBytes(const Model& m) {
  return py::bytes(reinterpret_cast<const char*>(m.data.bytes.data()), m.data.bytes.size());
}

void save(const Model& m, const std::string& path) {
  Failure f;
  bool ok;
  {
    py::gil_scoped_release release;
    ok = bridgeSave(m.data, path, f);
  }
  if (!ok) raise(f);
}

std::vector<BlockInfo> blocks(const Model& m) {
  py::gil_scoped_release release;
  return bridgeBlocks(m.data);
}

BlockInfo block(const Model& m, int number) {
  std::vector<BlockInfo> all = blocks(m);
  if (number < 1 || number > static_cast<int>(all.size()))
    throw py::index_error("there is no block " + std::to_string(number) + " (the model has " +
                          std::to_string(all.size()) + ")");
  return all[static_cast<size_t>(number - 1)];
}

std::string parameterText(const py::object& parameter) {
  if (py::isinstance<py::str>(parameter)) return parameter.cast<std::string>();
  if (py::isinstance<py::int_>(parameter) && !py::isinstance<py::bool_>(parameter))
    return std::to_string(parameter.cast<long long>());
  throw py::type_error("a parameter is named by its symbol (str) or its number from 1 (int)");
}

void set(Model& m, int block, const py::object& parameter, double value) {
  std::string name = parameterText(parameter);
  Failure f;
  bool ok;
  {
    py::gil_scoped_release release;
    ok = bridgeSet(m.data, block, name, value, f);
  }
  if (!ok) raise(f);
}

float get(const Model& m, int number, const py::object& parameter) {
  std::string name = parameterText(parameter);
  BlockInfo b = block(m, number);
  for (const ParameterInfo& p : b.parameters)
    if (p.symbol == name || std::to_string(p.number) == name) return p.value;
  throw py::key_error("block " + std::to_string(number) + " has no parameter " + name);
}

Result simulate(const Model& m, int method, double step, double tol, double t0, double tk, int points) {
  RunArguments args{method, step, tol, t0, tk, points};
  RunOutput out;
  Failure f;
  bool ok;
  {
    py::gil_scoped_release release;
    ok = bridgeSimulate(m.data, args, out, f);
  }
  if (!ok) raise(f);
  Result r;
  r.rows = out.rows;
  r.columns = out.columns;
  r.headings = std::move(out.headings);
  auto* owner = new std::vector<float>(std::move(out.table));
  py::capsule free(owner, [](void* p) { delete static_cast<std::vector<float>*>(p); });
  const py::ssize_t cell = sizeof(float);
  r.table = py::array_t<float>({py::ssize_t(r.rows), py::ssize_t(r.columns)},
                               {cell, cell * r.rows}, owner->data(), free);
  return r;
}

// The runs of one task of a sweep, made in one go with the GIL released.
py::tuple sweepRuns(const Model& m, const std::vector<std::pair<int, py::object>>& keys,
                    const py::array_t<double, py::array::c_style | py::array::forcecast>& values,
                    int criterion, int method, double step, double tol, double t0, double tk, int points) {
  std::vector<std::pair<int, std::string>> named;
  for (const auto& [block, parameter] : keys) named.emplace_back(block, parameterText(parameter));
  std::vector<double> flat(values.data(), values.data() + values.size());
  if (!keys.empty() && flat.size() % keys.size() != 0)
    throw py::value_error("the values do not fill whole runs of " + std::to_string(keys.size()));
  RunArguments args{method, step, tol, t0, tk, points};
  SweepOutput out;
  Failure f;
  bool ok;
  {
    py::gil_scoped_release release;
    ok = bridgeSweep(m.data, named, flat, criterion, args, out, f);
  }
  if (!ok) raise(f);
  py::ssize_t runs = keys.empty() ? 0 : py::ssize_t(flat.size() / keys.size());
  py::array_t<float> table = criterion ? py::array_t<float>({runs})
                                       : py::array_t<float>({runs, py::ssize_t(out.rows), py::ssize_t(out.columns)});
  if (!out.values.empty()) std::copy(out.values.begin(), out.values.end(), table.mutable_data());
  return py::make_tuple(table, out.headings, out.failures);
}

// Column c of the table as a view of it.
py::array_t<float> column(const Result& r, int c) {
  return py::array_t<float>({py::ssize_t(r.rows)}, {py::ssize_t(sizeof(float))},
                            r.table.data() + static_cast<size_t>(c) * r.rows, r.table);
}

py::array_t<float> blockColumn(const Result& r, int block) {
  if (block < 1 || block >= r.columns)
    throw py::index_error("no block " + std::to_string(block) + " in the results (blocks 1 to " +
                          std::to_string(r.columns - 1) + ")");
  return column(r, block);
}

// The shortest text that reads back to the same single.
std::string shortest(float v) {
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, v).ptr;
  return std::string(text, end);
}

std::string repr(const ParameterInfo& p) {
  return "<Parameter " + std::to_string(p.number) + " " + p.symbol + " (" + p.name + ") = " +
         shortest(p.value) + ">";
}

std::string repr(const BlockInfo& b) {
  std::string text = "<Block " + std::to_string(b.number) + " " + b.kindName;
  if (!b.inputs.empty()) {
    text += " inputs";
    for (int i : b.inputs) text += " " + std::to_string(i);
  }
  for (const ParameterInfo& p : b.parameters)
    text += ", " + p.symbol + "=" + shortest(p.value);
  return text + ">";
}

py::object newException(py::module_& m, const char* name, const char* doc) {
  std::string full = std::string("zenk.") + name;
  PyObject* type = PyErr_NewExceptionWithDoc(full.c_str(), doc, PyExc_Exception, nullptr);
  if (!type) throw py::error_already_set();
  py::object e = py::reinterpret_steal<py::object>(type);
  m.attr(name) = e;
  return e;
}

void defineExceptions(py::module_& m) {
  exceptions.modelError = newException(m, "ModelError",
      "A model file that cannot be read: missing, unreadable, damaged, without a block or a\n"
      "line, or too big. The text is the program's own reason, after the file's name.");
  exceptions.simulationError = newException(m, "SimulationError",
      "A run that failed: a compile fault (an unconnected input, a loop without a block whose\n"
      "output comes from its states), a diverging block, too little memory. The text is the\n"
      "program's message with the block's number; the attributes `block` (0 when no block is\n"
      "concerned) and `message` (the program's message number) say the same.");
}

void defineBlocks(py::module_& m) {
  py::class_<ParameterInfo>(m, "Parameter",
      "A parameter of a block: its number (from 1), its symbol as the optimization screen\n"
      "lists it ('k', 'T', 'b0'), the block library's name of it and its value (a single).")
      .def_readonly("number", &ParameterInfo::number, "The parameter's number, from 1.")
      .def_readonly("symbol", &ParameterInfo::symbol, "The short symbol: 'k', 'T', 'y(0)', 'b0'.")
      .def_readonly("name", &ParameterInfo::name, "The block library's name: 'Gain k'.")
      .def_readonly("value", &ParameterInfo::value, "The value, a single-precision number.")
      .def("__repr__", [](const ParameterInfo& p) { return repr(p); });
  py::class_<BlockInfo>(m, "Block",
      "A block of a model: its number (its place in the block list, from 1), its kind, the\n"
      "blocks that feed its inputs and its parameters. A copy: change the model with Model.set.")
      .def_readonly("number", &BlockInfo::number, "The block's number, from 1.")
      .def_readonly("kind", &BlockInfo::kind, "The kind's number, 1 to 52.")
      .def_readonly("kind_name", &BlockInfo::kindName, "The kind's name: 'FirstOrderLag'.")
      .def_property_readonly("inputs", [](const BlockInfo& b) { return py::tuple(py::cast(b.inputs)); },
                             "The numbers of the blocks feeding the inputs (0 unconnected), one per input.")
      .def_readonly("parameters", &BlockInfo::parameters, "The parameters (Parameter), in their order.")
      .def("__repr__", [](const BlockInfo& b) { return repr(b); });
}

void defineResult(py::module_& m) {
  py::class_<Result>(m, "Result",
      "The recorded rows of a run: the time `t` and one column per block, numpy float32\n"
      "arrays holding the values exactly as zenk simulate writes them. result[3] is block 3's\n"
      "column, result.columns the headings ('t', '1 Constant', ...), result.to_numpy() the\n"
      "whole table (a row per recorded time, the time in column 0).")
      .def_property_readonly("t", [](const Result& r) { return column(r, 0); }, "The times of the rows.")
      .def_property_readonly("columns", [](const Result& r) { return *r.headings; },
                             "The headings of the table's columns: 't', then 'N Kind' per block.")
      .def_property_readonly("blocks", [](const Result& r) { return r.columns - 1; },
                             "The number of recorded blocks.")
      .def("__getitem__", &blockColumn, py::arg("block"), "The column of block `block` (from 1).")
      .def("__len__", [](const Result& r) { return r.rows; }, "The number of rows.")
      .def("to_numpy", [](const Result& r) { return r.table; },
           "The table as one float32 array: rows x (1 + blocks), the time in column 0.")
      .def("__repr__", [](const Result& r) {
        return "<Result " + std::to_string(r.rows) + " rows of " + std::to_string(r.columns - 1) + " blocks>";
      });
}

void defineModel(py::module_& m) {
  py::class_<Model>(m, "Model",
      "A model (a block diagram) held in memory. zenk.load reads one from its file; changes\n"
      "(Model.set) stay in memory until Model.save. Models are independent of each other and\n"
      "can be pickled (dask sends them to its workers so).")
      .def_readonly("path", &Model::path, "The file the model was loaded from ('' for bytes).")
      .def_property_readonly("blocks", &blocks, "The blocks (Block), in their order.")
      .def("block", &block, py::arg("number"), "Block `number` (from 1).")
      .def("get", &get, py::arg("block"), py::arg("parameter"),
           "The value of a parameter of a block, named by its symbol or its number from 1.")
      .def("set", &set, py::arg("block"), py::arg("parameter"), py::arg("value"),
           "Sets a parameter of block `block`, named by its symbol ('k', as the optimization\n"
           "screen lists it) or its number from 1, to `value` (kept as a single). The parameter\n"
           "dialog's rules are checked first: a value they refuse (a time constant of 0, say)\n"
           "raises ValueError naming the rule, and the model stays as it was.")
      .def("save", &save, py::arg("path"),
           "Writes the model to `path` exactly as the program saves it: an existing file of that\n"
           "name first becomes NAME.BAK. Raises OSError when the file cannot be written.")
      .def("to_bytes", &toBytes, "The model's bytes, as its file holds them.")
      .def_static("from_bytes", &fromBytes, py::arg("data"),
                  "A model from the bytes of a model file; ModelError when they are refused.")
      .def("copy", [](const Model& self) { return self; }, "An independent copy of the model.")
      .def("simulate", &simulate, py::arg("method") = 3, py::arg("step") = 0.1, py::arg("tol") = 1e-3,
           py::arg("t0") = 0.0, py::arg("tk") = 1.0, py::arg("points") = 100,
           "Runs the model as `zenk simulate` does and returns its Result.\n\n"
           "method: 1 Merson, 2 Fehlberg, 3 classical Runge-Kutta, 4 Heun (a whole number 1 to 4)\n"
           "step:   the fixed step of methods 3 and 4 (above 0)\n"
           "tol:    the tolerance of methods 1 and 2 (from 1e-9 up)\n"
           "t0, tk: the interval (from -3.4e38 to 3.4e38, the two different)\n"
           "points: the recorded points per block (a whole number 2 to 500)\n\n"
           "A value out of its range raises ValueError; a compile fault or a diverging block\n"
           "raises SimulationError with the block's number. Other Python threads run meanwhile;\n"
           "runs of one process take turns (use processes, such as dask workers, in parallel).")
      .def("_sweep_runs", &sweepRuns, py::arg("keys"), py::arg("values"), py::arg("criterion") = 0,
           py::arg("method") = 3, py::arg("step") = 0.1, py::arg("tol") = 1e-3, py::arg("t0") = 0.0,
           py::arg("tk") = 1.0, py::arg("points") = 100,
           "The runs of one task of zenk.sweep, made in one go: run i sets the parameter of each\n"
           "key (block, parameter) to values[i, k], then runs. Returns (values, headings,\n"
           "failures): the criterion block's value at tK per run (criterion > 0), or every run's\n"
           "table (runs x rows x columns); a failed run is NaN and listed as (index, message).")
      .def("__repr__", [](const Model& self) {
        return "<Model " + (self.path.empty() ? std::string("(bytes)") : self.path) + ", " +
               std::to_string(blocks(self).size()) + " blocks>";
      })
      .def(py::pickle([](const Model& self) { return py::make_tuple(toBytes(self), self.path); },
                      [](const py::tuple& t) {
                        Model model = fromBytes(t[0].cast<py::bytes>());
                        model.path = t[1].cast<std::string>();
                        return model;
                      }));
}
}  // namespace

PYBIND11_MODULE(_zenk, m) {
  m.doc() = "The compiled part of the package zenk: models, runs and their results.";
  std::string error;
  if (!bridgeStart(error)) throw py::import_error(error);
  defineExceptions(m);
  defineBlocks(m);
  defineResult(m);
  defineModel(m);
  defineBuilding(m);
  m.def("load", &load, py::arg("path"),
        "Reads the model file `path` (.ZKM; the name is found ignoring case, as the program\n"
        "does) and returns its Model. A missing, unreadable or damaged file raises ModelError\n"
        "with the program's reason.");
  for (const char* name : {"Parameter", "Block", "Result", "Model", "load"})  // as help(zenk) shows them
    m.attr(name).attr("__module__") = "zenk";
}

// The extension module zenk._zenk: models, their blocks and parameters, and runs with their
// results as numpy arrays. The engine is reached only through engine_bridge.h.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <charconv>
#include <memory>
#include "engine_bridge.h"
#include "module_types.h"
#include "optimize_bridge.h"
#include "calculator_bridge.h"
#include "pictures_bridge.h"

namespace py = pybind11;

namespace {
// The package's own exceptions, made when the module is imported.
struct Exceptions {
  // Both stay empty until defineExceptions fills them during the import. raise() calls them to
  // build its exceptions, so no bridge failure may be raised before that.
  py::object modelError, simulationError;
};
Exceptions exceptions;

// The Ctrl-C that stopped the last run, kept from the moment it was found until it is raised.
struct PendingSignal {
  // Owned references as PyErr_Fetch hands them out; a null type means that nothing is kept. There
  // is one slot for the whole process, and it is touched only with the GIL held.
  PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
};
PendingSignal pending;

// Asked by the bridge during runs, the GIL released: a pending signal's handler runs here
// (Ctrl-C's raises KeyboardInterrupt, kept for the caller to raise).
bool signalPending() {
  // The run that asks has released the GIL, and no Python call is allowed without it. Python runs
  // signal handlers on its main thread only, so on another thread PyErr_CheckSignals answers 0 and
  // the run goes on.
  py::gil_scoped_acquire gil;
  if (PyErr_CheckSignals() == 0) return false;
  // Fetching also clears Python's error indicator, so the engine can wind down and other Python
  // code can run with no exception half set. The true answer below asks the bridge to stop;
  // raise() puts the exception back.
  PyErr_Fetch(&pending.type, &pending.value, &pending.traceback);
  return true;
}
}  // namespace

// Needs the GIL, since each case makes Python objects: callers let their gil_scoped_release go out
// of scope first. Most cases set Python's error indicator and then throw error_already_set, which
// picks the error up from there, so the indicator must be set before the throw.
[[noreturn]] void raise(const Failure& f) {
  switch (f.kind) {
    case FailureKind::interrupted:
      if (pending.type) {
        // PyErr_Restore takes over the three references. The slot is emptied right after, without
        // releasing them, so that a later interruption cannot restore the same pointers again.
        PyErr_Restore(pending.type, pending.value, pending.traceback);
        pending = PendingSignal{};
      } else {
        PyErr_SetNone(PyExc_KeyboardInterrupt);
      }
      throw py::error_already_set();
    case FailureKind::missing: {
      // Called with an error number and a text, the exception gets its errno and strerror
      // attributes filled, as one from Python's own open has. With the text alone they would be
      // None.
      py::object e = py::reinterpret_borrow<py::object>(PyExc_FileNotFoundError)(ENOENT, f.text);
      PyErr_SetObject(PyExc_FileNotFoundError, e.ptr());
      throw py::error_already_set();
    }
    case FailureKind::model: {
      py::object e = exceptions.modelError(f.text);
      PyErr_SetObject(exceptions.modelError.ptr(), e.ptr());
      throw py::error_already_set();
    }
    case FailureKind::simulation: {
      py::object e = exceptions.simulationError(f.text);
      // The attributes go on the instance, which is why the exception is made first and set as an
      // object: PyErr_SetString would leave no instance to attach them to.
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

namespace {
// A path as the package takes it: a text without NUL (as Python's open refuses it).
std::string pathText(const std::string& path) {
  // A std::string from Python may hold a NUL in its middle, and a C file call would stop reading
  // the name there: "A.ZKM\0x" would then open A.ZKM.
  if (path.find('\0') != std::string::npos) throw py::value_error("embedded null byte");
  return path;
}

// A model read by `read` (a bridge loader) with the GIL released; its failure is raised.
template <typename Read>
Model loadedModel(const std::string& path, Read read) {
  // Only the data and the path are filled. The building state keeps its defaults, no flags and
  // drawnSegments -1, which mark a model whose every segment was drawn.
  Model m;
  m.path = path;
  Failure f;
  bool ok;
  {
    // The inner braces end the release before the failure is looked at, because raise() needs the
    // GIL. `read` runs without it and so must not touch Python objects; the loaders passed in use
    // only C++ strings and vectors.
    py::gil_scoped_release release;
    ok = read(m.data, f);
  }
  if (!ok) raise(f);
  return m;
}

Model load(const std::string& given) {
  const std::string path = pathText(given);
  return loadedModel(path, [&](ModelData& d, Failure& f) { return bridgeLoad(path, d, f); });
}

Model fromBytes(const py::bytes& bytes) {
  // The bytes are copied out of the Python object while the GIL is held, so the loader works on
  // memory of its own. The string constructor takes the length from the object, so zero bytes
  // inside the data are kept.
  std::string s = bytes;
  std::vector<uint8_t> data(s.begin(), s.end());
  return loadedModel("", [&](ModelData& d, Failure& f) { return bridgeLoadBytes(data, d, f); });
}

py::bytes toBytes(const Model& m) {
  // Copies the model's bytes with their length, zeros included. The building state is not among
  // them: a model that goes through to_bytes and from_bytes, or through a pickle, comes back with
  // the default one.
  return py::bytes(reinterpret_cast<const char*>(m.data.bytes.data()), m.data.bytes.size());
}

// The model is const here, so its `path` still names the file it was loaded from after a save
// under another name.
void save(const Model& m, const std::string& given) {
  const std::string path = pathText(given);
  Failure f;
  bool ok;
  {
    py::gil_scoped_release release;
    ok = bridgeSave(m.data, path, f);
  }
  if (!ok) raise(f);
}

std::vector<BlockInfo> blocks(const Model& m) {
  // The list is asked of the bridge anew at each call and nothing is cached, so it shows changes
  // made by set. A loop over model.block(i) or model.get(i, ...) therefore builds the whole list
  // each time round; taking model.blocks once is cheaper.
  py::gil_scoped_release release;
  return bridgeBlocks(m.data);
}

BlockInfo block(const Model& m, int number) {
  std::vector<BlockInfo> all = blocks(m);
  // Numbers count from 1 while the vector counts from 0: in a model of 8 blocks 1 to 8 are taken,
  // 0 and 9 raise IndexError, and negative numbers do not count from the end as they do in a
  // Python list.
  if (number < 1 || number > static_cast<int>(all.size()))
    throw py::index_error("there is no block " + std::to_string(number) + " (the model has " +
                          std::to_string(all.size()) + ")");
  return all[static_cast<size_t>(number - 1)];
}

std::string parameterText(const py::object& parameter) {
  if (py::isinstance<py::str>(parameter)) return parameter.cast<std::string>();
  // Python's bool is a subclass of int, so without the second test True would pass as parameter 1.
  // An int becomes its decimal text, which makes 1 and '1' the same name from here on.
  if (py::isinstance<py::int_>(parameter) && !py::isinstance<py::bool_>(parameter))
    return py::str(parameter).cast<std::string>();  // any size: the bridge names the block
  throw py::type_error("a parameter is named by its symbol (str) or its number from 1 (int)");
}

void set(Model& m, int block, const py::object& parameter, double value) {
  // Turned into text before the GIL is released, as it reads a Python object. The bridge gets
  // symbol and number alike as text and tells them apart itself.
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
  // Raises IndexError for a wrong block number, before the parameter is looked for. The first
  // parameter whose symbol or number matches the text wins; if none does, the KeyError names both.
  BlockInfo b = block(m, number);
  for (const ParameterInfo& p : b.parameters)
    if (p.symbol == name || std::to_string(p.number) == name) return p.value;
  throw py::key_error("block " + std::to_string(number) + " has no parameter " + name);
}

// A whole-number setting (method, points): an int, not a bool, a float or a text.
int wholeSetting(const py::object& value, const char* name) {
  if (!py::isinstance<py::int_>(value) || py::isinstance<py::bool_>(value))
    throw py::type_error(std::string(name) + " must be a whole number (int), not " +
                         py::str(py::type::of(value).attr("__name__")).cast<std::string>());
  // The limits are Python ints so that the comparison works at any size: 10**30 does not fit an
  // int and the cast would fail, but here it becomes 1000000, and -10**30 becomes -1000000. A
  // value between them, such as 3, is cast as it is.
  py::int_ low(-1000000), high(1000000);  // beyond any range: the bridge names the range
  if (value < low || value > high) return value < low ? -1000000 : 1000000;
  return value.cast<int>();
}

Result simulate(const Model& m, const py::object& methodValue, double step, double tol, double t0,
                double tk, const py::object& pointsValue) {
  // A braced list is evaluated from left to right, so a wrong method is reported before wrong
  // points. Both are checked here because they read Python objects, which the released part below
  // must not do.
  RunArguments args{wholeSetting(methodValue, "method"), step, tol, t0, tk, wholeSetting(pointsValue, "points")};
  RunOutput out;
  Failure f;
  bool ok;
  {
    py::gil_scoped_release release;
    ok = bridgeSimulate(m.data, args, out, f);
  }
  if (!ok) raise(f);
  Result r;
  // Makes a ModelData of the result's own instead of pointing at the caller's, which Model.set may
  // change later. Copies of the Result share this one, and the pictures can repeat the run from it
  // and `args`.
  r.model = std::make_shared<const ModelData>(m.data);
  r.args = args;
  r.rows = out.rows;
  r.columns = out.columns;
  r.headings = std::move(out.headings);
  // The table is moved to the heap and handed to numpy without copying its values. The capsule
  // becomes the array's base, so the vector is deleted when the last array or view that rests on
  // it is gone.
  auto* owner = new std::vector<float>(std::move(out.table));
  py::capsule free(owner, [](void* p) { delete static_cast<std::vector<float>*>(p); });
  const py::ssize_t cell = sizeof(float);
  // The values lie column after column, so the strides are the reverse of numpy's usual order.
  // With 101 rows the next row is 4 bytes on and the next column 404; default strides would mix
  // times and block values.
  r.table = py::array_t<float>({py::ssize_t(r.rows), py::ssize_t(r.columns)},
                               {cell, cell * r.rows}, owner->data(), free);
  return r;
}

// The runs of one task of a sweep, made in one go with the GIL released.
py::tuple sweepRuns(const Model& m, const std::vector<std::pair<int, py::object>>& keys,
                    const py::array_t<double, py::array::c_style | py::array::forcecast>& values,
                    int criterion, const py::object& methodValue, double step, double tol, double t0,
                    double tk, const py::object& pointsValue) {
  const int method = wholeSetting(methodValue, "method"), points = wholeSetting(pointsValue, "points");
  std::vector<std::pair<int, std::string>> named;
  // Makes plain C++ copies of the keys, and the next line does so for the values, so that the
  // sweep can run without the GIL.
  for (const auto& [block, parameter] : keys) named.emplace_back(block, parameterText(parameter));
  // The c_style and forcecast flags have already made the argument a gapless array of doubles in
  // row order, converting it if need be. The flat copy therefore runs key by key within each run:
  // with 2 keys, run 3's values (counted from 0) are at places 6 and 7.
  std::vector<double> flat(values.data(), values.data() + values.size());
  // The test for no keys comes first because the remainder by zero is undefined. With 2 keys, 6
  // values make 3 runs and 7 values are refused.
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
  // Reached when the task as a whole is refused or stopped. Single runs that failed are handed
  // back in out.failures instead, so one diverging run does not cost the others' results.
  if (!ok) raise(f);
  py::ssize_t runs = keys.empty() ? 0 : py::ssize_t(flat.size() / keys.size());
  // With a criterion the answer has one number per run; without one it has three dimensions, in
  // numpy's usual order with the column changing fastest. That differs from Result's table, whose
  // columns are contiguous.
  py::array_t<float> table = criterion ? py::array_t<float>({runs})
                                       : py::array_t<float>({runs, py::ssize_t(out.rows), py::ssize_t(out.columns)});
  if (!out.values.empty()) std::copy(out.values.begin(), out.values.end(), table.mutable_data());
  return py::make_tuple(table, out.headings, out.failures);
}

// Column c of the table as a view of it.
py::array_t<float> column(const Result& r, int c) {
  // Passing r.table as the base makes numpy keep the table alive for the view and copy nothing, so
  // writing into a column changes the table too. With 101 rows column 8 starts at element 808. `c`
  // is not checked here: callers must keep it from 0 to columns - 1.
  return py::array_t<float>({py::ssize_t(r.rows)}, {py::ssize_t(sizeof(float))},
                            r.table.data() + static_cast<size_t>(c) * r.rows, r.table);
}

py::array_t<float> blockColumn(const Result& r, const py::object& key) {
  if (py::isinstance<py::str>(key)) {
    // A heading must match in full, block number included: '8 MeanSquare', not 'MeanSquare'. This
    // way also reaches the time as 't', which the numbers below cannot, since they start at 1.
    const std::string heading = key.cast<std::string>();
    for (int c = 0; c < r.columns; ++c)
      if ((*r.headings)[static_cast<size_t>(c)] == heading) return column(r, c);
    throw py::key_error("no column '" + heading + "' in the results (they are 't', '1 " +
                        (r.columns > 1 ? (*r.headings)[1].substr(2) : std::string("...")) + "', ...)");
  }
  if (!py::isinstance<py::int_>(key) || py::isinstance<py::bool_>(key))
    throw py::type_error("a column is a block's number from 1 (int) or its heading ('8 MeanSquare')");
  // Compared as Python ints, as in wholeSetting, so a number too big for an int ends in the
  // IndexError below and not in a failed cast. Column 0 is the time, so block n is column n and
  // the last block is columns - 1.
  py::int_ low(1), high(r.columns - 1);
  const int block = key < low || key > high ? -1 : key.cast<int>();
  if (block < 1 || block >= r.columns)
    throw py::index_error("no block " + py::str(key).cast<std::string>() + " in the results (blocks 1 to " +
                          std::to_string(r.columns - 1) + ")");
  return column(r, block);
}

// The shortest text that reads back to the same single.
std::string shortest(float v) {
  char text[32];
  // Without a precision to_chars picks the fewest digits that still identify the float: 0.1f gives
  // "0.1", where going through double would show 0.10000000149011612. It writes no ending NUL,
  // hence the string is built from the end pointer.
  auto end = std::to_chars(text, text + sizeof text, v).ptr;
  return std::string(text, end);
}

std::string repr(const ParameterInfo& p) {
  return "<Parameter " + std::to_string(p.number) + " " + p.symbol + " (" + p.name + ") = " +
         shortest(p.value) + ">";
}

std::string repr(const BlockInfo& b) {
  // A Difference block numbered 2 and fed by blocks 1 and 7 begins "<Block 2 Difference inputs 1
  // 7"; each parameter then follows as ", k=2.5". An unconnected input shows as 0, so the places
  // of the others stay readable.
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
  // Python splits this name at its last dot into __module__ and __name__, and refuses one without
  // a dot. It makes tracebacks say zenk.ModelError although the class is made in zenk._zenk.
  std::string full = std::string("zenk.") + name;
  PyObject* type = PyErr_NewExceptionWithDoc(full.c_str(), doc, PyExc_Exception, nullptr);
  if (!type) throw py::error_already_set();
  // The new type arrives as an owned reference, so it is stolen, not borrowed; borrowing would add
  // a count that nobody gives back. The module attribute and the returned object each hold their
  // own.
  py::object e = py::reinterpret_steal<py::object>(type);
  m.attr(name) = e;
  return e;
}

void defineExceptions(py::module_& m) {
  exceptions.modelError = newException(m, "ModelError",
      "A model file that cannot be read: unreadable, damaged, without a block or a line, or\n"
      "too big (a missing one is FileNotFoundError). The text is the program's own reason,\n"
      "after the file's name.\n\n"
      "    try:\n"
      "        model = zenk.load('BROKEN.ZKM')\n"
      "    except zenk.ModelError as e:\n"
      "        print(e)");
  exceptions.simulationError = newException(m, "SimulationError",
      "A run that failed: a compile fault (an unconnected input, a loop without a block whose\n"
      "output comes from its states), a diverging block, too little memory. The text is the\n"
      "program's message with the block's number; the attributes `block` (0 when no block is\n"
      "concerned) and `message` (the program's message number) say the same.\n\n"
      "    try:\n"
      "        model.simulate(tk=10)\n"
      "    except zenk.SimulationError as e:\n"
      "        print(e.block, e.message)");
}

// A docstring that Python's inspect reads a signature from: "name(arguments)\n--\n\n" first.
std::string withSignature(const char* name, const char* arguments, const char* text) {
  // Python cuts the text before the "--" line off as __text_signature__ and shows the rest as
  // __doc__, provided the text starts with the function's own name. The result is a temporary: its
  // c_str() lasts until the end of the statement that calls this, which is enough because pybind11
  // copies the text.
  return std::string(name) + arguments + "\n--\n\n" + text;
}

void defineBlocks(py::module_& m) {
  // Block.parameters hands out objects of this class, so reading it would fail with a TypeError
  // were the class not registered. The list itself is built anew by pybind11 at each access, so
  // appending to it does not change the block.
  py::class_<ParameterInfo>(m, "Parameter",
      "A parameter of a block: its number (from 1), its symbol as the optimization screen\n"
      "lists it ('k', 'T', 'b0'), the block library's name of it and its value (a single).\n\n"
      "    p = model.block(7).parameters[1]   # p.symbol == 'T', p.value == 0.5")
      .def_readonly("number", &ParameterInfo::number, "The parameter's number, from 1.")
      .def_readonly("symbol", &ParameterInfo::symbol, "The short symbol: 'k', 'T', 'y(0)', 'b0'.")
      .def_readonly("name", &ParameterInfo::name, "The block library's name: 'Gain k'.")
      .def_readonly("value", &ParameterInfo::value, "The value, a single-precision number.")
      .def("__repr__", [](const ParameterInfo& p) { return repr(p); });
  py::class_<BlockInfo>(m, "Block",
      "A block of a model: its number (its place in the block list, from 1), its kind, the\n"
      "blocks that feed its inputs and its parameters. A copy: change the model with Model.set.\n\n"
      "    b = model.block(2)                 # b.kind_name == 'Difference', b.inputs == (1, 7)")
      .def_readonly("number", &BlockInfo::number, "The block's number, from 1.")
      .def_readonly("kind", &BlockInfo::kind, "The kind's number, 1 to 52.")
      .def_readonly("kind_name", &BlockInfo::kindName, "The kind's name: 'FirstOrderLag'.")
      .def_property_readonly("inputs", [](const BlockInfo& b) { return py::tuple(py::cast(b.inputs)); },
                             "The numbers of the blocks feeding the inputs (0 unconnected), one per input.")
      .def_readonly("parameters", &BlockInfo::parameters, "The parameters (Parameter), in their order.")
      .def("__index__", [](const BlockInfo& b) { return b.number; },
           withSignature("__index__", "(self, /)",
           "The block's number, so that a Block serves wherever a block number is asked for:\n"
           "model.set(kp, 'k', 2), model.optimize(criterion, {(kp, 'k'): (0, 10)}).").c_str())
      .def("__repr__", [](const BlockInfo& b) { return repr(b); });
}

// A pickled model comes back through this (its bytes and its path).
Model restoredModel(const py::bytes& bytes, const std::string& path) {
  // Refused bytes raise here, before the path is set. The path is only a label at this point: the
  // file it names is not opened and need not exist where the pickle is read.
  Model model = fromBytes(bytes);
  model.path = path;
  return model;
}

void defineResult(py::module_& m) {
  py::class_<Result>(m, "Result",
      "The recorded rows of a run: the time `t` and one column per block, numpy float32\n"
      "arrays holding the values exactly as zenk simulate writes them. result[3] (or\n"
      "result['3 Gain']) is block 3's column, result.columns the headings ('t', '1 Constant',\n"
      "...), result.to_numpy() or numpy.asarray(result) the whole table (a row per recorded\n"
      "time, the time in column 0), result.to_pandas() a DataFrame indexed by t.\n\n"
      "    result = zenk.load('TUNING.ZKM').simulate(tk=10)\n"
      "    result[8][-1], result['8 MeanSquare'][-1]   # the criterion at tK, twice")
      .def_property_readonly("t", [](const Result& r) { return column(r, 0); },
                             "The times of the rows: result.t[-1] == tK.")
      .def_property_readonly("columns", [](const Result& r) { return *r.headings; },
                             "The headings of the table's columns: ['t', '1 Constant', ...].")
      .def_property_readonly("blocks", [](const Result& r) { return r.columns - 1; },
                             "The number of recorded blocks: result.blocks == len(model.blocks).")
      .def("__getitem__", &blockColumn, py::arg("block"),
           withSignature("__getitem__", "(self, block, /)",
                   "The column of block `block` (its number from 1) or of a heading ('t',\n"
                   "'8 MeanSquare'): result[8] is result['8 MeanSquare'].").c_str())
      .def("__len__", [](const Result& r) { return r.rows; },
           withSignature("__len__", "(self, /)", "The number of rows: len(result).").c_str())
      .def("to_numpy", [](const Result& r) { return r.table; },
           withSignature("to_numpy", "(self, /)",
                   "The table as one float32 array: rows x (1 + blocks), the time in column 0.\n\n"
                   "    table = result.to_numpy(); table[:, 0] is result.t").c_str())
      .def("__array__", [](const Result& r, const py::object& dtype, const py::object& copy) {
             py::object a = py::reinterpret_borrow<py::object>(r.table);
             // astype makes a new array, so the caller's changes do not reach the result. With no
             // dtype the table itself is returned and shares its memory, unless copy=True asks for
             // a separate one.
             if (!dtype.is_none()) return a.attr("astype")(dtype);
             return copy.is(py::bool_(true)) ? a.attr("copy")() : a;
           }, py::arg("dtype") = py::none(), py::arg("copy") = py::none(),
           withSignature("__array__", "(self, /, dtype=None, copy=None)",
                   "The table for numpy: numpy.asarray(result) is result.to_numpy().").c_str())
      .def("__repr__", [](const Result& r) {
        return "<Result " + std::to_string(r.rows) + " rows of " + std::to_string(r.columns - 1) + " blocks>";
      });
}

void defineModel(py::module_& m) {
  py::class_<Model>(m, "Model",
      "A model (a block diagram) held in memory. zenk.load reads one from its file; changes\n"
      "(Model.set) stay in memory until Model.save. Models are independent of each other and\n"
      "can be pickled (dask sends them to its workers so).\n\n"
      "    model = zenk.load('TUNING.ZKM')\n"
      "    model.blocks[2]          # <Block 3 Gain ...>: a list from 0, block numbers from 1")
      .def_readonly("path", &Model::path, "The file the model was loaded from ('' for bytes).")
      .def_property_readonly("blocks", &blocks,
                             "The blocks (Block) in their order, as a Python list: model.blocks[0] is\n"
                             "block 1 (list places count from 0, block numbers from 1; model.block(1)\n"
                             "is the same block).")
      .def("block", &block, py::arg("number"),
           withSignature("block", "(self, /, number)",
                   "Block `number` (from 1): model.block(3) is model.blocks[2].").c_str())
      .def("get", &get, py::arg("block"), py::arg("parameter"),
           withSignature("get", "(self, /, block, parameter)",
                   "The value of a parameter of a block, named by its symbol or its number from 1:\n"
                   "model.get(3, 'k') or model.get(3, 1).").c_str())
      .def("set", &set, py::arg("block"), py::arg("parameter"), py::arg("value"),
           withSignature("set", "(self, /, block, parameter, value)",
                   "Sets a parameter of block `block`, named by its symbol ('k', as the optimization\n"
                   "screen lists it) or its number from 1, to `value` (kept as a single). The parameter\n"
                   "dialog's rules are checked first: a value they refuse (a time constant of 0, say)\n"
                   "raises ValueError naming the rule, and the model stays as it was.\n\n"
                   "    model.set(3, 'k', 2.5)").c_str())
      .def("save", &save, py::arg("path"),
           withSignature("save", "(self, /, path)",
                   "Writes the model to `path` exactly as the program saves it: an existing file of that\n"
                   "name first becomes NAME.BAK. Raises OSError when the file cannot be written.\n\n"
                   "    model.save('TUNED.ZKM')").c_str())
      .def("to_bytes", &toBytes,
           withSignature("to_bytes", "(self, /)",
                   "The model's bytes, as its file holds them: zenk.Model.from_bytes(model.to_bytes()).").c_str())
      .def_static("from_bytes", &fromBytes, py::arg("data"),
                  withSignature("from_bytes", "(data)",
                          "A model from the bytes of a model file; ModelError when they are refused.\n\n"
                          "    zenk.Model.from_bytes(open('TUNING.ZKM', 'rb').read())").c_str())
      .def("copy", [](const Model& self) { return self; },
           withSignature("copy", "(self, /)", "An independent copy of the model: trial = model.copy().").c_str())
      .def("simulate", &simulate, py::arg("method") = 3, py::arg("step") = 0.1, py::arg("tol") = 1e-3,
           py::arg("t0") = 0.0, py::arg("tk") = 1.0, py::arg("points") = 100,
           withSignature("simulate", "(self, /, method=3, step=0.1, tol=0.001, t0=0.0, tk=1.0, points=100)",
           "Runs the model as `zenk simulate` does and returns its Result.\n\n"
           "method: 1 Merson, 2 Fehlberg, 3 classical Runge-Kutta, 4 Heun (a whole number 1 to 4)\n"
           "step:   the fixed step of methods 3 and 4 (above 0)\n"
           "tol:    the tolerance of methods 1 and 2 (from 1e-9 up)\n"
           "t0, tk: the interval (from -3.4e38 to 3.4e38, the two different)\n"
           "points: the recorded points per block (a whole number 2 to 500)\n\n"
           "A value out of its range raises ValueError; a compile fault or a diverging block\n"
           "raises SimulationError with the block's number; Ctrl-C raises KeyboardInterrupt.\n"
           "Other Python threads run meanwhile; runs of one process take turns (use processes,\n"
           "such as dask workers, in parallel).\n\n"
           "    result = model.simulate(tk=10, points=101)").c_str())
      .def("_sweep_runs", &sweepRuns, py::arg("keys"), py::arg("values"), py::arg("criterion") = 0,
           py::arg("method") = 3, py::arg("step") = 0.1, py::arg("tol") = 1e-3, py::arg("t0") = 0.0,
           py::arg("tk") = 1.0, py::arg("points") = 100,
           "The runs of one task of zenk.sweep, made in one go: run i sets the parameter of each\n"
           "key (block, parameter) to values[i, k], then runs. Returns (values, headings,\n"
           "failures): the criterion block's value at tK per run (criterion > 0), or every run's\n"
           "table (runs x rows x columns); a failed run is NaN and listed as (index, message).")
      .def("__repr__", [](const Model& self) {
        // An empty path marks a model made from bytes. The count asks the bridge for the block
        // list again, so it follows blocks added or removed since.
        return "<Model " + (self.path.empty() ? std::string("(bytes)") : self.path) + ", " +
               std::to_string(blocks(self).size()) + " blocks>";
      })
      .def("__reduce__", [](const Model& self) {
             // The pickle stores a reference to this Python function and its two arguments, and
             // loading calls it with them. The function is looked up when a model is pickled, not
             // when the module is imported.
             return py::make_tuple(py::module_::import("zenk._state").attr("restored_model"),
                                   py::make_tuple(toBytes(self), self.path));
           })
      .def("_take_state", [](Model& self, const py::bytes& bytes, const std::string& path) {
             // Replaces the contents and keeps the Python object, so references to it stay good.
             // Data, path and building state are all overwritten, the last with its defaults.
             // Refused bytes raise before the assignment and leave the model as it was.
             self = restoredModel(bytes, path);
           }, py::arg("data"), py::arg("path"),
           "Model.__setstate__'s work (pybind11 would skip a __setstate__ of its own on a made model).");
  m.def("_restored_model", &restoredModel, py::arg("data"), py::arg("path"),
        "A pickled model back from its bytes and its path.");
}
}  // namespace

PYBIND11_MODULE(_zenk, m) {
  m.doc() = "The compiled part of the package zenk: models, runs and their results.";
  std::string error;
  // Comes before any class is defined: if the engine cannot start, the import itself fails with
  // its reason and no half-working module is left.
  if (!bridgeStart(error)) throw py::import_error(error);
  setInterruptCheck(signalPending);
  {
    // The docstrings of these begin with their own signatures (withSignature), which inspect
    // reads; pybind11's would not parse.
    py::options options;
    // Holds until `options` goes out of scope at the closing brace, whose destructor brings the
    // former setting back. The definitions after the block get pybind11's generated signatures
    // again.
    options.disable_function_signatures();
    defineExceptions(m);
    defineBlocks(m);
    defineResult(m);
    defineModel(m);
    m.def("load", &load, py::arg("path"),
          withSignature("load", "(path)",
          "Reads the model file `path` (.ZKM; the name is found ignoring case, as the program\n"
          "does) and returns its Model. A missing file raises FileNotFoundError, an unreadable\n"
          "or damaged one ModelError with the program's reason; a path with a NUL ValueError.\n\n"
          "    model = zenk.load('examples/TUNING.ZKM')").c_str());
    definePictures(m);
  }
  defineBuilding(m);
  // Must follow defineModel, because it adds its method to the class it finds as the module's
  // attribute "Model".
  defineOptimize(m);
  defineCalculator(m);
  m.attr("__version__") = ZENK_VERSION;
  for (const char* name : {"Parameter", "Block", "Result", "Model", "load"})  // as help(zenk) shows them
    m.attr(name).attr("__module__") = "zenk";
}

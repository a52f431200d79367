/*
 * Carries Python arguments to the calculator engine and its answers back as tuples of NumPy
 * arrays. Coefficients are copied into float vectors on the way in and into new float32 arrays on
 * the way out. The engine reports a refusal by returning false with a Failure filled in, and that
 * text becomes a ValueError. The calls on a Model go through released, while combine and
 * frequencyResponse call the engine directly.
 */
#include "calculator_bridge.h"
#include <pybind11/numpy.h>
#include <pybind11/stl.h>
#include "calculator_engine.h"
#include "model_object.h"

namespace py = pybind11;

namespace {
using FloatArray = py::array_t<float, py::array::c_style | py::array::forcecast>;

[[noreturn]] void raiseValue(const Failure& f) { throw py::value_error(f.text); }

std::vector<float> values(const FloatArray& a) {
  // A bare number has no dimension and is refused here; an empty sequence passes and is refused by
  // the engine's count check.
  if (a.ndim() != 1) throw py::value_error("coefficients are a sequence of numbers, lowest power first");
  return std::vector<float>(a.data(), a.data() + a.size());
}

py::array_t<float> array(const std::vector<float>& v) {
  py::array_t<float> a(static_cast<py::ssize_t>(v.size()));
  std::copy(v.begin(), v.end(), a.mutable_data());
  return a;
}

py::tuple pair(const Coefficients& c) { return py::make_tuple(array(c.numerator), array(c.denominator)); }

// A bridge call with the GIL released; its failure raised as ValueError.
template <class Call>
void released(Call call) {
  Failure f;
  // The lambdas touch C++ objects only, since Python arrays may not be built without the GIL;
  // callers build them after this returns.
  if (!callReleased(call, f)) raiseValue(f);
}

std::vector<std::string> names(Model& model) {
  std::vector<std::string> out;
  released([&](Failure& f) { return bridgeBlockNames(model.data, out, f); });
  return out;
}

py::tuple transferFunction(Model& model, int block) {
  Coefficients c;
  released([&](Failure& f) { return bridgeTransferFunction(model.data, block, c, f); });
  return pair(c);
}

py::tuple combine(int op, const FloatArray& n1, const FloatArray& d1, const FloatArray& n2, const FloatArray& d2) {
  Coefficients result;
  Failure f;
  if (!combineCoefficients(op, {values(n1), values(d1)}, {values(n2), values(d2)}, result, f)) raiseValue(f);
  return pair(result);
}

py::tuple frequencyResponse(const FloatArray& numerator, const FloatArray& denominator, const py::object& omega) {
  std::vector<double> w;
  if (!omega.is_none()) {
    // ensure gives a null array when the conversion fails, so that is tested before ndim.
    auto a = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(omega);
    if (!a || a.ndim() != 1) throw py::value_error("omega is a sequence of frequencies (1/s)");
    w.assign(a.data(), a.data() + a.size());
    // An empty w asks the engine for its own frequencies, which is what None means, so an explicit
    // empty sequence has to stop here.
    if (w.empty()) throw py::value_error("omega gives no frequency");
  }
  std::vector<float> amplitude, phase;
  Failure f;
  if (!frequencyResponseOf({values(numerator), values(denominator)}, w, amplitude, phase, f)) raiseValue(f);
  // w is read only after the call because the engine fills it when omega was None.
  py::array_t<double> omegas(static_cast<py::ssize_t>(w.size()));
  std::copy(w.begin(), w.end(), omegas.mutable_data());
  return py::make_tuple(omegas, array(amplitude), array(phase));
}
}  // namespace

void defineCalculator(py::module_& m) {
  // Model must already be defined in m, or this lookup raises.
  auto model = py::reinterpret_borrow<py::class_<Model>>(m.attr("Model"));
  model.def("_names", &names, "The calculator's name of every block, '' for one it does not name.");
  model.def("_transfer_function", &transferFunction, py::arg("block"),
            "(numerator, denominator) of block `block`, float32 lowest power first.");
  m.def("_combine", &combine, py::arg("op"), py::arg("n1"), py::arg("d1"), py::arg("n2"), py::arg("d2"),
        "(numerator, denominator) of n1/d1 op n2/d2 (op 1 +, 2 -, 3 *, 4 /) as the calculator's\n"
        "Mk=X op Y stores it; ValueError with its message when it refuses.");
  m.def("_frequency_response", &frequencyResponse, py::arg("numerator"), py::arg("denominator"),
        py::arg("omega") = py::none(),
        "(omega, amplitude dB, phase degrees) of numerator/denominator at the frequencies omega,\n"
        "or at those of the calculator's L=X.");
}

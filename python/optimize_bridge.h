// Model._optimize: the optimization screen's searches from Python (zenk/_optimize.py makes the
// public Model.optimize of it).
#pragma once
#include <pybind11/pybind11.h>

void defineOptimize(pybind11::module_& m);

// The transfer-function calculator from Python: Model._names, Model._transfer_function and the
// functions _combine and _frequency_response (zenk/_transfer.py makes the public API of them).
#pragma once
#include <pybind11/pybind11.h>

void defineCalculator(pybind11::module_& m);

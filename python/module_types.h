// The records behind the module's classes Model and Result, shared by the files that add to
// them, and the raising of a bridge's failure as the package's exception.
#pragma once
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <memory>
#include <string>
#include <vector>
#include "engine_bridge.h"
#include "model_object.h"

// A run's recorded rows, column by column (time first) in one block of singles, with the
// model and the settings that made them (the pictures run it again to draw it).
struct Result {
  pybind11::array_t<float> table;  // rows x columns, each column contiguous
  std::shared_ptr<const std::vector<std::string>> headings;
  int rows = 0, columns = 0;
  std::shared_ptr<const ModelData> model;
  RunArguments args;
};

// Raises the failure as ModelError, SimulationError, ValueError, FileNotFoundError, OSError or
// the KeyboardInterrupt that stopped the call.
[[noreturn]] void raise(const Failure& f);

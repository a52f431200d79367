// The C++ side of zenk.Model, which the module's files that add methods to it share.
#pragma once
#include <pybind11/pybind11.h>
#include <string>
#include "engine_bridge.h"
#include "model_building.h"

struct Model {
  ModelData data;
  std::string path;  // the file it was loaded from, "" for bytes
  BuildingState building;  // what the layout of the blocks and lines made in code needs
};

// Runs `call`, a bridge call that fills a Failure, with the GIL released (the engine's lock is
// taken inside, so other threads run meanwhile); false with its failure.
template <class Call>
bool callReleased(Call call, Failure& failure) {
  pybind11::gil_scoped_release release;
  return call(failure);
}

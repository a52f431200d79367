// The model object of the Python module: a diagram held as its model-file bytes, the file it
// came from, and what the diagram's code-built part needs to be laid out again.
#pragma once
#include <string>
#include "engine_bridge.h"
#include "model_building.h"

struct Model {
  ModelData data;
  std::string path;  // the file it was loaded from, "" for bytes
  BuildingState building;
};

// The C++ side of zenk.Model, which the module's files that add methods to it share.
#pragma once
#include <string>
#include "engine_bridge.h"
#include "model_building.h"

struct Model {
  ModelData data;
  std::string path;  // the file it was loaded from, "" for bytes
  BuildingState building;  // what the layout of the blocks and lines made in code needs
};

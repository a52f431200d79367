// The C++ side of zenk.Model, which the module's files that add methods to it share.
#pragma once
#include <string>
#include "engine_bridge.h"

struct Model {
  ModelData data;
  std::string path;  // the file it was loaded from, "" for bytes
};

// Diagrams written as code: the kinds of the block library, and Model's blocks added, joined
// and removed, the code-built part of the diagram laid out again after every change.
#pragma once
#include <cstdint>
#include <vector>

namespace pybind11 { class module_; }

// What a model needs to lay out the blocks and lines that code made. A model read from a
// file or from bytes holds none of it: its blocks stand where they were drawn.
struct BuildingState {
  // One entry a block, in block order: the bits below.
  std::vector<uint8_t> flags;
  // The first drawnSegments segments were drawn (kept as they are); those after them were made
  // by the layout and are made again. -1: the model has not been edited, every segment is drawn.
  int drawnSegments = -1;
};
enum BuildingFlag : uint8_t {
  placedByLayout = 1,  // added without a position: the layout places it
  madeInCode = 2,      // added here: its output line is drawn by the layout
  routedInput1 = 4,    // input 1 was joined here: its line is drawn by the layout
  routedInput2 = 8,
};

void defineBuilding(pybind11::module_& m);

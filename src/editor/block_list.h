// The block list (F4): stepping through the blocks by number, editing and deleting them.
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

struct BlockListState {
  int16_t listSelection = 1;  // the selected block; brought into 1..blockCount before each use
};
extern BlockListState blockList;

// F4 of the main loop (also called from the simulation menu, the optimization screen and the
// calculator): the selected block blinks; Left and Right step by number, Del deletes it at
// once, Enter opens its parameter dialog and ends the list, ESC ends it. With an empty model
// alert 28. The F4 caption shows inverted meanwhile.
void blockListCommand();
// The state dump's part: editor.listSelection.
void writeBlockListState(nlohmann::json& state);
void resetBlockList();

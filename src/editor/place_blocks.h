// Placing blocks (F2): the kind chooser in the block strip and the block put at the end of the
// line being drawn, with its output stub, so that repeated Enter builds a chain.
#pragma once
#include <cstdint>
#include "model/diagram.h"

// The chooser's selection; it lasts from one F2 command to the next.
struct ChooserState {
  int16_t chooserRow = 1;       // the selected row of the chooser table, 1..5
  int16_t chooserColumn = 1;    // the selected place in that row, 1..its count
  int16_t chooserPosition = 1;  // the strip row that holds it: 1 upper, 2 lower
  uint8_t chooserFirstRow = 1;  // the chooser row shown in the upper strip row
};
extern ChooserState chooser;

// F2 of the main loop: choose a kind in the strip and place blocks until ESC. The strip shows
// the rows that hold the remembered selection.
void placeBlocks();
// The kind at the selection.
BlockType selectedKind();
void resetChooser();

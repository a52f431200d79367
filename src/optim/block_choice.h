// Choosing on the diagram: the criterion block (F5) and the blocks whose parameters are varied
// (F6, with the parameter window), and keeping the chosen block numbers valid when blocks are
// deleted while the screen is open.
#pragma once
#include "model/diagram.h"
#include "optim/optimization_state.h"
#include "optim/search_setup.h"

// F5: Left and Right step through the blocks (the block blinking), Enter makes it the
// criterion, ESC leaves the criterion as it was. Nothing happens without blocks.
void chooseCriterion();
// F6: the same block loop; Enter opens the block's parameter window, ESC ends.
void chooseParameters();
// The parameter window of block n: the rows of its parameters with their bounds (message 15
// for a block without parameters or a running minimum or maximum).
void parameterWindow(int n);
// The blocks that the criterion and the entries refer to, by node, before a command that may
// delete blocks but adds no choice (F4, Del).
struct BlockRefs {
  const Block* criterion = nullptr;
  const Block* varied[maxVaried] = {};
};
BlockRefs takeBlockRefs();
// After such a command: the references renumbered with the blocks; entries of deleted blocks
// (or of parameters their block no longer has) dropped, the last entry moved into the gap; a
// deleted criterion leaves none. True when anything changed.
bool renumberBlockRefs(const BlockRefs& refs);

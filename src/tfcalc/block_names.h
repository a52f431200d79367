// The labels that show the calculator's names of the blocks on the diagram (the names
// themselves: block_naming.h).
#pragma once
#include "tfcalc/block_naming.h"

// Rebuilds the table (the previous one given back first), drawing each name's label on the
// diagram; false after message 15 (no table kept) when no block is of a named kind.
bool nameBlocks();

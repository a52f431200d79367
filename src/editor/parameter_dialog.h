// The block parameter dialog on the text screen: one edit row per parameter, the two-screen
// editors of kinds 1 (transfer function) and 52 (table function), and the rule checks.
#pragma once
#include <cstdint>
#include "model/diagram.h"

// Opens the dialog for a block of `kind` and returns when it is done. `params` and
// `paramCount` are the block's array (heap, paramCount values) and count: for an existing
// block its own, for a new block null and 0. On acceptance they hold the new array and count
// (the old array given back when it was replaced) and `result` is 1; otherwise they are as
// they were and `result` is 0. The caller runs it between enterTextScreen and leaveTextScreen.
// For a new block every typed character and the acceptance ask mayPlaceHere first; a refusal
// ends the dialog with result 0. Accepting for an existing block calls markModelChanged.
void editParameters(BlockType kind, Single*& params, int16_t& paramCount, bool existing,
                    int& result);

// Whether a new block of `kind` may stand at the end of the line being drawn. Without a line
// source the line turns right: lineDirection becomes 1, and the caller shows that arrow once it
// is back on the graphics screen (the cursor shape is not touched on the text screen). A source
// kind at the end of a line that has a source, or any kind at the end of a vertical line, is
// refused with a box on the text screen that waits for a key.
bool mayPlaceHere(BlockType kind);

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

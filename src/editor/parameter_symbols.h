// The short symbols of a block's parameters, as the optimization's parameter window lists
// them and as scripts name them: the last word of the library name ("k", "T"), or for the
// coefficients of a transfer function and the points of a table function their own symbol.
#pragma once
#include <string>
#include "model/diagram.h"

// The symbol of parameter m (1..paramCount) of the block, four characters wide (blanks after).
std::string parameterSymbol(const Block& b, int m);
// The same without the trailing blanks.
std::string trimmedSymbol(const Block& b, int m);

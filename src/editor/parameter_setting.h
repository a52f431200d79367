// One parameter of a block set from a script (the command line's --set, the Python package):
// the parameter named by its symbol or its number, the value checked by the parameter dialog's
// rules before it is written.
#pragma once
#include <string>
#include "platform/reals.h"

// The number (1..paramCount) of the parameter of `block` that `name` gives: its symbol as the
// optimization lists it ("k", "T", "b0") or its number from 1; 0 with `error` when none is.
int parameterByName(int block, const std::string& name, std::string& error);
// Writes `value` into parameter m of `block` when the dialog's rules hold for it; false, the
// model unchanged, with `error` naming the block, the parameter and the rule that refuses it.
bool setParameter(int block, int m, Extended value, std::string& error);

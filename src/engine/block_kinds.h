// What compiling and evaluating a model need beyond the table of kinds: the degrees of a
// transfer-function block, read from its parameters.
#pragma once
#include <cstdint>
#include "model/kind_table.h"
#include "platform/reals.h"

// The sources whose output depends on the time alone: all but the two noises.
constexpr bool isTimeOnlyKind(int kind) { return kind >= BlockKind::Constant && kind <= BlockKind::Clock; }

// Numerator degree n of a transfer-function block: its first parameter, rounded.
int transferNumeratorDegree(const Single* params);
// Denominator degree d = (paramCount - n - 5) div 2.
int transferDenominatorDegree(const Single* params, int paramCount);
// Whether a transfer-function block's parameters describe 0 <= n <= d, d >= 1.
bool transferBlockValid(const Single* params, int paramCount);

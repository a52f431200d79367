// What compiling and evaluating a model need beyond the table of kinds: the degrees of a
// transfer-function block, read from its parameters.
#pragma once
#include <cstdint>
#include "model/kind_table.h"
#include "platform/reals.h"

// The sources whose output depends on the time alone: all but the two noises.
constexpr bool isTimeOnlyKind(int kind) { return kind >= BlockKind::Constant && kind <= BlockKind::Clock; }

// The kinds whose phase-2 evaluation gives their output (the transfer function's, when n = d,
// is left out: the evaluator does not carry it to the next block).
constexpr bool carriesOutput(int kind) {
  return !isDynamicKind(kind) || (!isStateOnlyKind(kind) && kind != BlockKind::TransferFunctionBlock);
}

// Numerator degree n of a transfer-function block: its first parameter, rounded.
int transferNumeratorDegree(const Single* params);
// Denominator degree d = (paramCount - n - 5) div 2.
int transferDenominatorDegree(const Single* params, int paramCount);
// Whether a transfer-function block's parameters describe 0 <= n <= d, d >= 1.
bool transferBlockValid(const Single* params, int paramCount);

// The fixed tables of the block kinds that compiling and evaluating a model rely on: which
// kinds are sources, which give their output from states only, how many inputs, states and
// parameters each kind has, and the degrees of a transfer-function block.
#pragma once
#include <cstdint>
#include "platform/reals.h"

constexpr int lastBlockKind = 52;

// State counts of the dynamic kinds 2..12 (kind 1 takes its count from its parameters).
extern const uint8_t kindStateCount[lastBlockKind + 1];
// The parameter count of each kind's library record (kind 1: the two degrees).
extern const uint8_t kindParamCount[lastBlockKind + 1];
// The name of each kind, as result columns are headed.
extern const char* const kindName[lastBlockKind + 1];

bool isSourceKind(int kind);     // 13..22: no inputs, placed first
// 23, 24, 25, 26, 37, 38, 42
constexpr bool isTwoInputKind(int kind) {
  return kind == 23 || kind == 24 || kind == 25 || kind == 26 || kind == 37 || kind == 38 || kind == 42;
}
bool isDynamicKind(int kind);    // 1..12: own states
bool isStateOnlyKind(int kind);  // 2, 3, 4, 7, 8, 9, 11: output from states alone

// Numerator degree n of a transfer-function block: its first parameter, rounded.
int transferNumeratorDegree(const Single* params);
// Denominator degree d = (paramCount - n - 5) div 2.
int transferDenominatorDegree(const Single* params, int paramCount);
// Whether a transfer-function block's parameters describe 0 <= n <= d, d >= 1.
bool transferBlockValid(const Single* params, int paramCount);

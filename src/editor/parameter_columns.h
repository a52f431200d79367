// The working columns of the two-screen kinds: a transfer function's gain, degrees,
// coefficients and initial values, and a table function's points, unpacked from a block's
// parameter array and packed back into one.
#pragma once
#include <cstdint>
#include "editor/parameter_rules.h"
#include "model/diagram.h"

constexpr int columnSize = 256;

// Kind 1: gain K, degrees m and n; column 1 b0..bm, column 2 a0..an, column 3 y0..yn.
// Kind 52: m = n = N; column 1 x1..xN, column 2 y1..yN (index 0 unused).
struct ParameterColumns {
  Single gain = 1;
  int16_t m = 0, n = 0;
  Single column[4][columnSize] = {};  // column[0] unused
};

// From a block's array: kind 1 m, K, b0..bm, a0..an, y0..yn (paramCount = m + 2n + 5); kind 52
// x1..xN then y1..yN (paramCount = 2N), of which the first maxTablePoints are taken.
void unpackColumns(BlockType kind, const Single* params, int paramCount, ParameterColumns& c);
// K = 1 and every coefficient, point and initial value 0; the sizes stay.
void clearColumns(ParameterColumns& c);
// The parameter count the columns make: m + 2n + 5 for kind 1, 2N for kind 52.
int packedCount(BlockType kind, const ParameterColumns& c);
// Fills an array of packedCount values in the order unpackColumns reads.
void packColumns(BlockType kind, const ParameterColumns& c, Single* params);
// The rules of the second screen: a transfer function's a0 is not 0, a table's abscissae do
// not decrease. False with the failure (its row the column that becomes current) and in
// `index` the entry that does.
bool columnsHold(BlockType kind, const ParameterColumns& c, RuleFailure& failure, int& index);

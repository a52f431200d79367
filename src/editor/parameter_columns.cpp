/*
 * Translates between a block's flat parameter array and the separate columns that are edited and
 * checked. unpackColumns settles the sizes m and n, and the other functions rely on them:
 * packedCount derives the array length, and packColumns fills an array of that length in the same
 * order. columnsHold tests columns that are already filled.
 */
#include "editor/parameter_columns.h"
#include <algorithm>
#include "editor/parameter_rules.h"

namespace {
// Copies `count` values from params[from..] into column[k][first..], only as far as both the
// array and the column reach.
void take(const Single* params, int paramCount, int from, Single* column, int first, int count) {
  // A short array is no error: entries it does not reach keep the zero that unpackColumns gave
  // them.
  for (int i = 0; i < count && from + i < paramCount && first + i < columnSize; ++i)
    column[first + i] = params[from + i];
}
}  // namespace

void unpackColumns(BlockType kind, const Single* params, int paramCount, ParameterColumns& c) {
  c = ParameterColumns{};
  if (!params || paramCount <= 0) return;
  if (kind == BlockKind::TableFunction) {
    const int points = paramCount / 2;
    c.m = c.n = static_cast<int16_t>(std::min(points, maxTablePoints));
    take(params, paramCount, 0, c.column[1], 1, c.m);
    // The ordinates start at `points`, not at c.m, so they are still found when the table was cut
    // to maxTablePoints.
    take(params, paramCount, points, c.column[2], 1, c.m);
    return;
  }
  if (paramCount < 2) return;
  const int m = std::clamp<int>(nearestWhole(params[0]), 0, maxDenominatorDegree);
  // Solves paramCount = m + 2n + 5 for n: 10 values with m = 1 give n = 2. A count too small for
  // its m would give a negative n, which becomes 0.
  const int n = std::clamp((paramCount - m - 5) / 2, 0, maxDenominatorDegree);
  c.m = static_cast<int16_t>(m);
  c.n = static_cast<int16_t>(n);
  c.gain = params[1];
  // With m = 1 and n = 2, b fills from array indices 2 to 3, a from 4 to 6 and y from 7 to 9.
  take(params, paramCount, 2, c.column[1], 0, m + 1);
  take(params, paramCount, m + 3, c.column[2], 0, n + 1);
  take(params, paramCount, m + n + 4, c.column[3], 0, n + 1);
}

void clearColumns(ParameterColumns& c) {
  c.gain = 1;
  for (auto& column : c.column) std::fill(std::begin(column), std::end(column), Single(0));
}

int packedCount(BlockType kind, const ParameterColumns& c) {
  return kind == BlockKind::TableFunction ? 2 * c.m : c.m + 2 * c.n + 5;
}

void packColumns(BlockType kind, const ParameterColumns& c, Single* params) {
  if (kind == BlockKind::TableFunction) {
    for (int i = 1; i <= c.m; ++i) {
      params[i - 1] = c.column[1][i];
      params[c.m + i - 1] = c.column[2][i];
    }
    return;
  }
  params[0] = static_cast<Single>(c.m);
  params[1] = c.gain;
  int k = 2;
  for (int i = 0; i <= c.m; ++i) params[k++] = c.column[1][i];
  for (int i = 0; i <= c.n; ++i) params[k++] = c.column[2][i];
  for (int i = 0; i <= c.n; ++i) params[k++] = c.column[3][i];
}

bool columnsHold(BlockType kind, const ParameterColumns& c, RuleFailure& failure, int& index) {
  static const RuleFailure zeroA0 = {{34, 35, 36}, 2}, decreasing = {{37, 38, 39}, 1};
  // Stays 0 when a0 fails, which is also a0's place in its column; the table test sets it inside
  // its condition.
  index = 0;
  if (paramForm(kind) == ParamForm::transferFunction && c.column[2][0] == 0) failure = zeroA0;
  else if (paramForm(kind) == ParamForm::tableFunction && (index = firstDecreasing(c.column[1], c.m)) != 0)
    failure = decreasing;
  else return true;
  return false;
}

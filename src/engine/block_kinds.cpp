/*
 * Derives a transfer function's two degrees from its parameters and checks them.
 */
#include "engine/block_kinds.h"
#include <cmath>

int transferNumeratorDegree(const Single* params) {
  Single m = params[0];
  // Negated so that NaN fails too.
  if (!(std::fabs(m) < 32767)) return -1;  // no sensible degree
  return static_cast<int>(std::lround(m));
}

int transferDenominatorDegree(const Single* params, int paramCount) {
  // Halving truncates: with n = 1, counts 8 and 9 both give d = 1.
  return (paramCount - transferNumeratorDegree(params) - 5) / 2;
}

bool transferBlockValid(const Single* params, int paramCount) {
  // Without parameters there is no params[0] to read.
  if (paramCount < 1) return false;
  int n = transferNumeratorDegree(params);
  int d = transferDenominatorDegree(params, paramCount);
  return n >= 0 && d >= 1 && n <= d;
}

/*
 * Scans a block's recorded column once for its lowest and highest value, with a fixed range when
 * there is none.
 */
#include "sim/result_range.h"
#include "sim/results.h"

ValueRange resultRange(int blockNumber) {
  int16_t rows = 0;
  const Single* column = results.resultsExist ? resultColumn(blockNumber, rows) : nullptr;
  if (!column || rows < 1) return {-0.5f, 1.5f};
  ValueRange r{column[0], column[0]};
  for (int i = 1; i < rows; ++i) {
    if (column[i] < r.lo) r.lo = column[i];
    if (column[i] > r.hi) r.hi = column[i];
  }
  // A constant output of 2 becomes 1..3, so the range keeps a height.
  if (r.lo == r.hi) {
    r.lo = static_cast<Single>(static_cast<Extended>(r.lo) - 1);
    r.hi = static_cast<Single>(static_cast<Extended>(r.hi) + 1);
  }
  return r;
}

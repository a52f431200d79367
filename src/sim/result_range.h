// The range of a block's recorded output, as the charts, the tables' neighbours and the plots
// scale it.
#pragma once
#include "platform/reals.h"

struct ValueRange {
  Single lo, hi;
};

// The smallest and largest recorded output of a block over rows 1..pointCount; -0.5..1.5 when
// no results exist or the block is not recorded; lo - 1 and hi + 1 when they are equal.
ValueRange resultRange(int blockNumber);

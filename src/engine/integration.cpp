#include "engine/integration.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "engine/equations.h"
#include "engine/run_faults.h"

IntegrationState integration;

namespace {
// An output diverges beyond 1e20: the single nearest to 1e20 lies above it, so a single is
// beyond 1e20 exactly when it is at least that single.
constexpr Single divergence = 1e20f;
static_assert(static_cast<Extended>(divergence) > 1e20L);
static_assert(static_cast<Extended>(0.99999994f * divergence) < 1e20L);

int outputCount() { return static_cast<int>(equations.outputTableSize / sizeof(Single)); }

// The watcher's word on stopping (Esc): errorBlock -1.
void askToStop() {
  const auto stop = runWatcher().shouldStop;
  if (stop && stop()) integration.errorBlock = -1;
}

// Whether every output is a number below 1e20 in magnitude, the common case: the magnitudes'
// bit patterns order as the magnitudes do (infinities and NaNs above all numbers). A small
// table is read value by value, as the evaluator has just stored it: a vector load would wait
// for those stores to retire. A large one goes by its largest pattern, a reduction the
// compiler vectorizes, its stores long retired but for the last few.
bool outputsInRange(const Single* out, int n) {
  constexpr int smallTable = 32;
  if (n <= smallTable) {
    for (int k = 0; k < n; ++k)  // the early exit keeps the loop scalar
      if ((singleBits(out[k]) & 0x7fffffffu) >= singleBits(divergence)) return false;
    return true;
  }
  unsigned largest = 0;
  for (int k = 0; k < n; ++k) largest = std::max(largest, singleBits(out[k]) & 0x7fffffffu);
  return largest < singleBits(divergence);
}
}  // namespace

int methodVectorCount(int method) {
  switch (method) {
    case 1: return 6;
    case 2: return 7;
    default: return 4;
  }
}

int16_t firstNonFiniteOutput() {
  const Single* out = equations.outputTable;
  if (!out) return 0;
  int n = outputCount();
  // The common case in one pass the compiler vectorizes: every magnitude's pattern below that
  // of infinity (NaNs lie above it).
  unsigned largest = 0;
  for (int k = 0; k < n; ++k) largest = std::max(largest, singleBits(out[k]) & 0x7fffffffu);
  if (largest < singleBits(std::numeric_limits<Single>::infinity())) return 0;
  for (int k = 0; k < n; ++k)
    if (!std::isfinite(out[k])) return static_cast<int16_t>(k + 1);
  return 0;
}

void checkStep() {
  const Single* out = equations.outputTable;
  int n = out ? outputCount() : 0;
  if (outputsInRange(out, n)) {
    if (!integration.checksEnabled) return;
    integration.errorBlock = 0;
    return askToStop();
  }
  // Otherwise one more pass: the first output that is not finite, the last one that diverges.
  int16_t notFinite = 0, diverging = 0;
  for (int k = 0; k < n; ++k) {
    Single a = std::fabs(out[k]);
    if (a < divergence) continue;
    if (std::isfinite(a))
      diverging = static_cast<int16_t>(k + 1);
    else if (notFinite == 0)
      notFinite = static_cast<int16_t>(k + 1);
  }
  if (notFinite != 0) {
    integration.errorBlock = notFinite;
    return;
  }
  if (!integration.checksEnabled) return;
  integration.errorBlock = diverging;
  askToStop();
}


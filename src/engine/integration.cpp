#include "engine/integration.h"
#include <cmath>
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
  for (int k = 0; k < n; ++k)
    if (!std::isfinite(out[k])) return static_cast<int16_t>(k + 1);
  return 0;
}

void checkStep() {
  // One pass: the first output that is not finite, the last one that diverges.
  const Single* out = equations.outputTable;
  int n = out ? outputCount() : 0;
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
  const auto stop = runWatcher().shouldStop;
  if (stop && stop()) integration.errorBlock = -1;
}


/*
 * Keeps the latest fault and forwards it to the current watcher's callback.
 */
#include "engine/run_faults.h"

RunFaults runFaults;

namespace {
// Its callbacks are all null, so callers test only the callback.
const RunObserver silent;
}  // namespace

const RunObserver& runWatcher() { return runFaults.watcher ? *runFaults.watcher : silent; }

void reportSimFault(int message, int block, bool waitForKey) {
  runFaults.last = SimFault{message, block};
  if (const auto show = runWatcher().fault) show(message, block, waitForKey);
}

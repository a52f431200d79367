// How compiling and running report a fault: the fault is kept for the caller and handed to
// the watcher of the compile or the run (its fault callback shows it).
#pragma once
#include "engine/run_observer.h"

struct SimFault {
  int message = 0;  // message number, 0 none
  int block = 0;    // the block concerned, 0 none
};

struct RunFaults {
  SimFault last;                        // the last fault reported
  const RunObserver* watcher = nullptr;  // of the compile or run under way
};
extern RunFaults runFaults;

// Keeps the fault and hands it to the watcher (waitForKey: the watcher may wait for a key).
void reportSimFault(int message, int block, bool waitForKey);
// The watcher of the compile or run under way (a silent one when there is none).
const RunObserver& runWatcher();

// Makes `o` the watcher for the lifetime of this record; the one before comes back after.
struct WatchedBy {
  explicit WatchedBy(const RunObserver& o) : before(runFaults.watcher) { runFaults.watcher = &o; }
  ~WatchedBy() { runFaults.watcher = before; }
  WatchedBy(const WatchedBy&) = delete;
  WatchedBy& operator=(const WatchedBy&) = delete;
  const RunObserver* before;
};

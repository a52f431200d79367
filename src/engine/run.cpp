#include "engine/run.h"
#include "engine/equations.h"
#include "engine/evaluation_order.h"
#include "engine/integration.h"
#include "engine/results.h"
#include "engine/run_faults.h"
#include "engine/run_settings.h"
#include "model/diagram.h"
#include "platform/clock.h"
#include "platform/heap.h"
#include "platform/real_math.h"

RunState run;

namespace {
using E = Extended;

int blockTotal() { return compiled.orderCapacity; }

void allocateRunStorage(int vectors) {
  int n = blockTotal();
  equations.outputTableSize = static_cast<size_t>(n) * sizeof(Single);
  equations.outputTable = static_cast<Single*>(heapTake(equations.outputTableSize));
  run.storageVectors = vectors;
  run.storageSize = static_cast<size_t>(vectors) * compiled.stateCount * sizeof(Single);
  run.storage = static_cast<Single*>(heapTake(run.storageSize));
}

// The initial states: the last c parameters of every block with states, in order.
void loadInitialStates() {
  Single* Y = run.storage;
  for (int i = 0; i < compiled.stateOutputCount; ++i) {
    const StateOutputEntry& e = compiled.stateOutputList[i];
    const EvalRecord& r = compiled.evaluationOrder[e.position - 1];
    int c = recordStateCount(r);
    int s = e.firstState < 0 ? -e.firstState : e.firstState;
    for (int j = 0; j < c; ++j) Y[s - 1 + j] = r.params[r.paramCount - c + j];
  }
}

// The result file when the results do not fit: the watcher offers it, or it is taken unasked
// (message 23 when it cannot be created).
bool offerResultFile() {
  if (const auto offer = runWatcher().offerResultFile) return offer();
  int error = 0;
  if (prepareResultFile(error)) return true;
  reportSimFault(23, 0, false);
  return false;
}

// Step 7 of a recorded start: the buffer, or the disk when it does not fit. The recording
// flags (when not yet taken) are counted with the buffer, and the disk needs them with its
// column cache: what does not fit is message 20, never a heap overflow.
bool prepareRecording() {
  int n = blockTotal();
  if (results.recordedCount == 0) results.recordedCount = static_cast<int16_t>(n);
  size_t flags = results.recordFlags ? 0 : static_cast<size_t>(n);
  size_t free = largestFreeBlock();
  // What the offer itself takes on the way (the watcher's screen).
  const auto offerNeed = runWatcher().offerHeapNeed;
  size_t offer = offerNeed ? offerNeed() : 0;
  if (resultBufferBytes(simSettings.outputPoints, results.recordedCount) + flags <= free) {
    allocateResultBuffer();
  } else if (resultBufferBytes(simSettings.outputPoints, 1) + flags + offer > free) {
    reportSimFault(20, 0, false);
    results.recordedCount = 0;
    return false;
  } else if (!offerResultFile()) {
    results.recordedCount = 0;
    return false;
  }
  for (int16_t& block : diagram.plotBlocks)  // a chart entry outside the model is cleared
    if (block < 0 || block > n) block = 0;
  if (const auto started = runWatcher().recordingStarted) started();
  return true;
}

// Continuing: a finished run doubles tK; the first new interval keeps the old spacing and the
// buffer is halved after it (as when it fills; before it for an odd number of points), so
// every row stays on the output grid.
bool continueRun() {
  if (run.t == simSettings.tK) {
    simSettings.tK = static_cast<Single>(2 * static_cast<E>(simSettings.tK));
    if (const auto changed = runWatcher().endTimeChanged) changed(simSettings.tK);
  }
  return true;
}

// The row just integrated, kept in the buffer (halved first when it is full) and reported.
void recordRow() {
  bool full = results.pointCount >= results.recordPoints;
  if (full && (run.t != simSettings.tK || results.pointCount > results.recordPoints))
    compressResults();
  results.pointCount = static_cast<int16_t>(results.pointCount + 1);
  storeResultRow(results.pointCount);
  if (const auto stored = runWatcher().rowStored) stored();
  results.plotRedraw = false;
}

// The next output time on the grid, never beyond tK.
Single nextOutputTime() { return outputTime(run.outputIndex + 1); }

// A full buffer of an odd number of points ends at an even multiple of the interval: it is
// halved before the next interval, which then spans the doubled one, so that the rows stay on
// the output grid. (An even count is halved after the interval, in recordRow; an interval
// that ends at tK goes into the spare last row.)
void halveOddBufferAhead() {
  if (!run.recorded || run.stoppedInside || results.recordPoints % 2 == 0) return;
  if (results.pointCount >= results.recordPoints && nextOutputTime() != simSettings.tK) compressResults();
}
}  // namespace

void releaseRunStorage() {
  if (equations.outputTable) heapGive(equations.outputTable, equations.outputTableSize);
  if (run.storage) heapGive(run.storage, run.storageSize);
  equations.outputTable = nullptr;
  equations.outputTableSize = 0;
  run.storage = nullptr;
  run.storageSize = 0;
  run.storageVectors = 0;
}

void integrateInterval(Single tEnd) {
  int n = compiled.stateCount;
  switch (simSettings.integrationMethod) {
    case 1: mersonMethod(n, run.t, tEnd, 0, run.storage); break;
    case 2: fehlbergMethod(n, run.t, tEnd, 0, run.storage); break;
    case 3: rungeKuttaMethod(n, run.t, tEnd, simSettings.fixedStep, run.storage); break;
    case 4: heunMethod(n, run.t, tEnd, simSettings.fixedStep, run.storage); break;
  }
}

bool startRun(bool recorded, const RunObserver& watcher) {
  WatchedBy watched(watcher);
  // What the run and its results hold goes with the model; a typed parameter outdates them.
  registerModelChangeHook(releaseRunStorage);
  registerModelChangeHook(releaseResults);
  registerParameterChangeHook(markResultsOutdated);
  integration.errorBlock = 0;
  run.recorded = recorded;
  int vectors = methodVectorCount(simSettings.integrationMethod);
  bool keep = results.resultsExist && run.storage && equations.outputTable && run.storageVectors >= vectors;
  if (keep && recorded) return continueRun();
  integration.acceptedSteps = 0;
  equations.evaluations = 0;
  if (!keep) {
    int n = blockTotal();
    size_t need = (static_cast<size_t>(vectors) * compiled.stateCount + n) * sizeof(Single);
    if (need >= largestFreeBlock()) {
      reportSimFault(20, 0, false);
      return false;
    }
    simSettings.fixedStep = transferSign(simSettings.fixedStep,
                                         static_cast<Single>(static_cast<E>(simSettings.tK) - simSettings.t0));
    releaseRunStorage();
    releaseResultBuffer();
    allocateRunStorage(vectors);
  }
  run.t = simSettings.t0;
  run.outputIndex = 0;
  run.stoppedInside = false;
  E span = static_cast<E>(simSettings.tK) - simSettings.t0;
  run.outputInterval = static_cast<Single>(recorded ? span / (simSettings.outputPoints - 1) : span);
  if (recorded && watcher.timeReached) watcher.timeReached(simSettings.t0);
  loadInitialStates();
  forgetSourceOutputs();
  evaluateModel(run.t, run.storage, run.storage + compiled.stateCount);
  if (int16_t bad = firstNonFiniteOutput()) {
    integration.errorBlock = bad;
    reportSimFault(26, bad, true);
    return false;
  }
  if (recorded && !prepareRecording()) return false;
  results.plotRedraw = false;
  return true;
}

void runLoop(const RunObserver& watcher) {
  WatchedBy watched(watcher);
  int32_t started = timeOfDay();
  openResultFileForRun();
  Single tNext;
  do {
    halveOddBufferAhead();
    tNext = run.stoppedInside ? run.intervalEnd : nextOutputTime();
    run.stoppedInside = false;
    bool integrated = tNext != run.t;
    if (!integrated) {  // the output times can no longer be told apart
      reportSimFault(24, 0, false);
      integration.errorBlock = -2;
    } else {
      integrateInterval(tNext);
      if (int16_t bad = firstNonFiniteOutput()) integration.errorBlock = bad;
    }
    if (integration.errorBlock > 0) {
      closeResultFile();
      reportSimFault(26, integration.errorBlock, true);
      return;
    }
    results.resultsExist = true;
    if (integration.errorBlock < 0) {  // stopped: a continued run resumes on the output grid
      run.stoppedInside = run.t != tNext;
      run.intervalEnd = tNext;
      if (integrated && !run.stoppedInside) {
        ++run.outputIndex;
        if (run.recorded) recordRow();
      }
      break;
    }
    ++run.outputIndex;
    if (run.recorded) recordRow();
  } while (tNext != simSettings.tK);
  closeResultFile();
  if (watcher.timeReached) watcher.timeReached(run.t);
  if (watcher.runEnded) watcher.runEnded(timeOfDay() - started);
}

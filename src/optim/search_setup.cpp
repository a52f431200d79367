/*
 * Turns the table of varied parameters into search slots and evaluates trial vectors on the model.
 * prepareSlots keeps raw pointers into the blocks' parameters and trialRun writes through them, so
 * the blocks must stay in place during a search. It indexes blocks unchecked, so variedTableValid
 * must pass first.
 */
#include "optim/search_setup.h"
#include "engine/equations.h"
#include "engine/integration.h"
#include "engine/run.h"
#include "model/kind_table.h"
#include "optim/search_methods.h"
#include "platform/clock.h"

int windowRows(const Block& b) {
  int rows = b.type == BlockKind::TransferFunctionBlock ? b.paramCount - 1 : b.paramCount;
  return rows > 23 ? 23 : rows;
}

bool mayVary(const Block& b, int p) {
  return p >= 1 && p <= windowRows(b) && !(b.type == BlockKind::TransferFunctionBlock && p == 1);
}

bool variedTableValid(const OptimizationState& o) {
  // Block numbers start at 1, so 0 (none chosen) fails here too.
  if (o.criterionBlock < 1 || o.criterionBlock > diagram.blockCount) return false;
  for (int u = 0; u < o.variedCount; ++u) {
    const VariedParameter& e = o.variedParameters[u];
    if (e.block < 1 || e.block > diagram.blockCount || !mayVary(*blockNode(e.block), e.parameter)) return false;
  }
  return true;
}

void prepareSlots(const OptimizationState& o) {
  search.slots = o.variedCount;
  search.criterionBlock = o.criterionBlock;
  for (int u = 0; u < o.variedCount; ++u) {
    const VariedParameter& e = o.variedParameters[u];
    Single* p = blockNode(e.block)->params + (e.parameter - 1);
    search.parameterAddress[u] = p;
    search.lower[u] = e.lower;
    search.upper[u] = e.upper;
    search.current[u] = *p;
    // With bounds 2 and 6, a present value of 9 starts the search at 4.
    if (*p < e.lower || *p > e.upper)
      search.current[u] = static_cast<Single>((static_cast<Extended>(e.upper) - e.lower) / 2 + e.lower);
    // Keeps the present value even outside the bounds, so a search stopped before its first
    // counted run changes nothing.
    search.best[u] = *p;
  }
  search.runCount = search.improvementCount = 0;
  search.bestCriterion = 1e37f;
}

void runMethod(int method, Single precision) {
  switch (method) {
    case 1: coordinateSearch(precision); break;
    case 2: patternSearch(precision); break;
    default: randomSearch(); break;
  }
}

bool trialRun(const RunObserver& watcher, Single& value, int32_t& elapsed) {
  for (int u = 0; u < search.slots; ++u) *search.parameterAddress[u] = search.current[u];
  if (!startRun(false, watcher)) return false;
  int32_t started = timeOfDay();
  runLoop(watcher);
  elapsed = timeOfDay() - started;
  // A fault or a stop ends the search (a step grown too small still gives a value).
  if (integration.errorBlock > 0 || integration.errorBlock == -1) return false;
  value = blockOutput(search.criterionBlock);
  // Reached only by runs that were not stopped, so an aborted run cannot replace the best vector.
  countRun(value);
  return true;
}

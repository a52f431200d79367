#include "engine/evaluation_order.h"
#include "model/diagram.h"
#include "platform/heap.h"
#include "engine/block_kinds.h"
#include "engine/evaluation_ops.h"
#include "engine/run_faults.h"

CompiledModel compiled;

namespace {
// A block's first input, or 0 when it names no block of the model.
int16_t inputOf(int16_t input, int n) { return input >= 1 && input <= n ? input : 0; }

// Whether a block's parameters fit its kind (model files are read as they are stored).
bool parametersFit(const Block& b) {
  if (!isBlockKind(b.type)) return false;
  if (b.paramCount < 0 || (b.paramCount > 0 && !b.params)) return false;
  if (b.type == BlockKind::TransferFunctionBlock) return transferBlockValid(b.params, b.paramCount);
  if (b.type == BlockKind::TableFunction) return true;  // its points come from its count
  return b.paramCount >= kindRow(b.type).paramCount;
}

// Block number `source` may feed a block now: placed, or its output comes from states alone.
bool ready(int source) {
  const Block* b = blockNode(source);
  if (b->order != 0 || isStateOnlyKind(b->type)) return true;
  return b->type == BlockKind::TransferFunctionBlock && transferNumeratorDegree(b->params) <
                             transferDenominatorDegree(b->params, b->paramCount);
}

EvalRecord recordOf(const Block& b, int p, int16_t in1, int16_t in2) {
  EvalRecord r;
  r.kind = static_cast<uint8_t>(b.type);
  r.blockNumber = static_cast<int16_t>(p);
  r.input1 = in1;
  r.input2 = in2;
  r.params = b.params;
  r.paramCount = b.paramCount;
  return r;
}

struct Placing {
  int placed = 0;
  int16_t nextState = 1;
};

// Places block p (its inputs ready): its record, its states and its StateOutputEntry.
void place(Placing& pl, Block& b, int p, int16_t in1, int16_t in2) {
  EvalRecord r = recordOf(b, p, in1, in2);
  ++pl.placed;
  b.order = static_cast<int16_t>(pl.placed);
  if (isDynamicKind(b.type)) {
    r.firstState = pl.nextState;
    int16_t signedFirst = r.firstState;
    if (b.type == BlockKind::MeanSquare) signedFirst = static_cast<int16_t>(-r.firstState);
    if (b.type == BlockKind::TransferFunctionBlock && transferNumeratorDegree(b.params) !=
                           transferDenominatorDegree(b.params, b.paramCount))
      signedFirst = static_cast<int16_t>(-r.firstState);
    pl.nextState = static_cast<int16_t>(pl.nextState + recordStateCount(r));
    compiled.stateOutputList[compiled.stateOutputCount++] =
        StateOutputEntry{static_cast<int16_t>(p), signedFirst, static_cast<int16_t>(pl.placed)};
  }
  compiled.evaluationOrder[compiled.orderCount++] = r;
}

// One ordering pass; false after a fault was reported. `progress` tells whether it placed.
bool orderingPass(Placing& pl, int n, bool& progress) {
  progress = false;
  int p = 0;
  for (Block* b = diagram.blockList; b; b = b->next) {
    ++p;
    if (b->order != 0) continue;
    int16_t in1 = inputOf(b->input1, n);
    if (in1 == 0 || !parametersFit(*b)) {
      reportSimFault(17, p, false);
      return false;
    }
    if (!ready(in1)) continue;
    int16_t in2 = 0;
    if (isTwoInputKind(b->type)) {
      in2 = inputOf(b->input2, n);
      if (in2 == 0) {
        reportSimFault(18, p, false);
        return false;
      }
      if (!ready(in2)) continue;
    }
    place(pl, *b, p, in1, in2);
    progress = true;
  }
  return true;
}

int firstUnplaced() {
  int p = 0;
  for (Block* b = diagram.blockList; b; b = b->next) {
    ++p;
    if (b->order == 0) return p;
  }
  return 0;
}

bool allocateOrder(int n, int dynamic) {
  size_t orderSize = static_cast<size_t>(n) * sizeof(EvalRecord);
  size_t listSize = static_cast<size_t>(dynamic) * sizeof(StateOutputEntry);
  if (orderSize + listSize >= largestFreeBlock()) {
    reportSimFault(20, 0, false);
    return false;
  }
  compiled.evaluationOrder = static_cast<EvalRecord*>(heapTake(orderSize));
  compiled.orderCapacity = static_cast<int16_t>(n);
  if (dynamic > 0) {
    compiled.stateOutputList = static_cast<StateOutputEntry*>(heapTake(listSize));
    compiled.stateOutputCapacity = static_cast<int16_t>(dynamic);
  }
  return true;
}

// Whether record r's operation gives the block's output, its first state, itself.
bool copiesItsState(const EvalRecord& r) {
  return r.operation != evaluation_ops::runOperation && isStateOnlyKind(r.kind) && r.kind != BlockKind::MeanSquare;
}

// Every entry of the StateOutputList learns its copy run: how many outputs of the next blocks
// follow it with the next states. With `byOperations`, an entry whose block's operation copies
// its state gets none (0: phase 1 leaves it), and phase 1 learns the entries it takes.
void markCopyRuns(bool byOperations) {
  StateOutputEntry* list = compiled.stateOutputList;
  int count = compiled.stateOutputCount;
  for (int i = count - 1; i >= 0; --i) {
    const StateOutputEntry& e = list[i];
    if (byOperations && e.firstState > 0 && copiesItsState(compiled.evaluationOrder[e.position - 1])) {
      list[i].copyRun = 0;
      continue;
    }
    bool next = i + 1 < count && list[i + 1].copyRun != 0 && e.firstState > 0 &&
                list[i + 1].firstState == e.firstState + 1 && list[i + 1].blockNumber == e.blockNumber + 1;
    list[i].copyRun = static_cast<int16_t>(next ? list[i + 1].copyRun + 1 : 1);
  }
  int first = 0, end = count;
  while (first < end && list[first].copyRun == 0) ++first;
  while (end > first && list[end - 1].copyRun == 0) --end;
  compiled.phaseOneFirst = static_cast<int16_t>(first);
  compiled.phaseOneEnd = static_cast<int16_t>(end);
}
// Every record learns how many records of its kind follow it in a row.
void markRuns() {
  EvalRecord* order = compiled.evaluationOrder;
  for (int i = compiled.orderCount - 1; i >= 0; --i) {
    bool same = i + 1 < compiled.orderCount && order[i + 1].kind == order[i].kind;
    order[i].sameKindRun = static_cast<int16_t>(same ? order[i + 1].sameKindRun + 1 : 1);
  }
}
// Every record learns which of its inputs are states: those from a block whose output is its
// first state (copied by phase 1 or by the block's own operation). Needs a table of the block
// count, taken from the heap for the moment; without room (false) the inputs are read from the
// OutputTable.
bool markStateInputs(int n) {
  size_t size = static_cast<size_t>(n + 1) * sizeof(int16_t);
  if (size >= largestFreeBlock()) return false;
  auto* stateOf = static_cast<int16_t*>(heapTake(size));  // by block number, 0 for none
  for (int i = 0; i < compiled.orderCount; ++i) {
    const EvalRecord& r = compiled.evaluationOrder[i];
    bool copied = isStateOnlyKind(r.kind) && r.kind != BlockKind::MeanSquare;
    stateOf[r.blockNumber] = copied ? r.firstState : 0;
  }
  for (int i = 0; i < compiled.orderCount; ++i) {
    EvalRecord& r = compiled.evaluationOrder[i];
    r.state1 = stateOf[r.input1];
    r.state2 = stateOf[r.input2];
  }
  heapGive(stateOf, size);
  return true;
}

// The place of an input for an own kind's operation: carried from the record before when that
// one gives its output there, else the state it is, else the table.
int placeOf(int16_t input, int16_t state, int carried) {
  if (input == carried) return evaluation_ops::carriedPlace;
  return state > 0 ? evaluation_ops::statePlace : evaluation_ops::tablePlace;
}

// Every record learns its operation (after the state inputs are marked) and the next one's.
// Three or more dynamic blocks of one kind in a row stay a run: its loop takes them faster
// than a jump each.
void markOperations() {
  EvalRecord* order = compiled.evaluationOrder;
  for (int i = 0; i < compiled.orderCount; ++i) {
    EvalRecord& r = order[i];
    if (isDynamicKind(r.kind) && r.sameKindRun >= 3) {  // the run and every record it takes
      for (int k = 0; k < r.sameKindRun; ++k) order[i + k].operation = evaluation_ops::runOperation;
      i += r.sameKindRun - 1;
      continue;
    }
    int carried = i > 0 && carriesOutput(order[i - 1].kind) ? order[i - 1].blockNumber : -1;
    r.operation = evaluation_ops::operationOf(r.kind, placeOf(r.input1, r.state1, carried),
                                              placeOf(r.input2, r.state2, carried));
  }
  for (int i = 0; i < compiled.orderCount; ++i) {
    bool last = i + 1 == compiled.orderCount;
    order[i].nextOperation = last ? evaluation_ops::endOperation : order[i + 1].operation;
  }
}
}  // namespace

int recordStateCount(const EvalRecord& r) {
  if (r.kind == BlockKind::TransferFunctionBlock)
    return transferDenominatorDegree(r.params, r.paramCount);
  return kindRow(r.kind).stateCount;
}

void releaseCompiledModel() {
  if (compiled.evaluationOrder)
    heapGive(compiled.evaluationOrder, compiled.orderCapacity * sizeof(EvalRecord));
  if (compiled.stateOutputList)
    heapGive(compiled.stateOutputList, compiled.stateOutputCapacity * sizeof(StateOutputEntry));
  compiled = CompiledModel{};
}

bool compileModel(const RunObserver& watcher) {
  WatchedBy watched(watcher);
  registerModelChangeHook(releaseCompiledModel);
  int n = diagram.blockCount;
  if (n <= 0 || !diagram.blockList) {
    reportSimFault(15, 0, false);
    return false;
  }
  if (compiled.modelCompiled) return true;
  markModelChanged();  // the model counts as changed: runs write memory parameters into it

  // First pass: the sources, in list order; the dynamic blocks are counted.
  int dynamic = 0;
  for (Block* b = diagram.blockList; b; b = b->next) {
    b->order = 0;
    if (isDynamicKind(b->type)) ++dynamic;
  }
  if (!allocateOrder(n, dynamic)) return false;
  Placing pl;
  int p = 0;
  for (Block* b = diagram.blockList; b; b = b->next) {
    ++p;
    if (isSourceKind(b->type)) {
      if (!parametersFit(*b)) {
        reportSimFault(17, p, false);
        return false;
      }
      place(pl, *b, p, 0, 0);
    }
  }

  // Ordering passes until every block is placed.
  while (pl.placed < n) {
    bool progress = false;
    if (!orderingPass(pl, n, progress)) return false;
    if (!progress) {
      reportSimFault(19, firstUnplaced(), false);
      return false;
    }
  }
  markRuns();
  // With every input that is a state read from the states, the outputs that are states need
  // not be in the OutputTable before phase 2: the operations that copy their own do it there.
  bool statesMarked = markStateInputs(n);
  markOperations();
  markCopyRuns(statesMarked);
  compiled.stateCount = static_cast<int16_t>(pl.nextState - 1);
  compiled.modelCompiled = true;
  return true;
}

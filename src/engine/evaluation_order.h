// Compiling the diagram into what the evaluator walks: the EvaluationOrder (every block after
// the blocks it needs), the numbering of the states and the StateOutputList (the blocks whose
// states give their outputs in phase 1). The structures stay valid until the model changes.
#pragma once
#include <cstddef>
#include <cstdint>
#include "engine/run_observer.h"
#include "platform/reals.h"

struct EvalRecord {
  uint8_t kind = 0;
  // What the evaluator does at the record (engine/evaluation_ops.h; set by compiling).
  uint8_t operation = 0;
  int16_t blockNumber = 0;  // where the output goes in the OutputTable
  int16_t firstState = 0;   // index of the block's first state (1-based), 0 without states
  int16_t input1 = 0;
  int16_t input2 = 0;
  // The operation of the record after this one, or the end (set with the operations): each
  // operation jumps on by its own record, with no test for the end.
  uint8_t nextOperation = 0;
  Single* params = nullptr;  // the block's own parameter array
  int16_t paramCount = 0;
  // The records of the same kind that follow in a row, this one included (set by compiling;
  // the evaluator takes such a run in one go).
  int16_t sameKindRun = 1;
  // The state (1-based) that input 1 (2) is, when it comes from a block whose output is its
  // first state all through an evaluation; 0 otherwise. The evaluator reads such an input
  // from the states, not from the OutputTable (set by compiling).
  int16_t state1 = 0, state2 = 0;
};

// The operations sit in the record's padding: the records take the heap they always took.
static_assert(sizeof(void*) != 8 || sizeof(EvalRecord) == 32);

struct StateOutputEntry {
  int16_t blockNumber = 0;
  int16_t firstState = 0;  // > 0: the output is that state; < 0: formed from the states
  int16_t position = 0;    // 1-based position of the block in the EvaluationOrder
  // For an output that is a state: the entries from this one on whose outputs are the next
  // states of the next blocks (set by compiling; phase 1 copies them in one go); 0 when the
  // block's operation copies it in phase 2.
  int16_t copyRun = 1;
};

struct CompiledModel {
  EvalRecord* evaluationOrder = nullptr;
  int16_t orderCapacity = 0;  // records allocated (the block count when compiling began)
  int16_t orderCount = 0;     // records filled
  StateOutputEntry* stateOutputList = nullptr;
  int16_t stateOutputCapacity = 0;
  int16_t stateOutputCount = 0;
  // The entries from phaseOneFirst to before phaseOneEnd hold every one that phase 1 takes
  // (the others outside them are copied by their blocks' operations; set by compiling).
  int16_t phaseOneFirst = 0, phaseOneEnd = 0;
  int16_t stateCount = 0;  // S
  bool modelCompiled = false;
};
extern CompiledModel compiled;

// Orders the blocks and lays out the states; true when the structures are valid (also when
// they already were). Faults: message 15 (no blocks), 17 (input 1 open, or a block whose
// parameters do not fit its kind), 18 (input 2 open), 19 (a loop without a state-only block),
// each handed to the watcher.
bool compileModel(const RunObserver& watcher = {});
// The number of states of a compiled record (d for a transfer-function block).
int recordStateCount(const EvalRecord& r);
// Gives back the EvaluationOrder and the StateOutputList and clears modelCompiled.
void releaseCompiledModel();

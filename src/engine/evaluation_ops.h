// The operations the evaluator dispatches on, one per EvalRecord, chosen when the model is
// compiled: a block of one of the small kinds below with its inputs' places (the output of the
// block evaluated just before it, kept in a register, a state or the OutputTable), or else the
// run of records of one kind that starts at the record, taken by its kind.
#pragma once
#include <cstdint>
#include "engine/block_kinds.h"

// The kinds that have operations of their own, of one input and of two: a few roundings each,
// no call and no parameter written (the constant, whose output is its parameter, included).
#define ZENK_OWN_KINDS_ONE(X) \
  X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(27) X(36) X(43) X(44) X(45) X(51)
#define ZENK_OWN_KINDS_TWO(X) X(23) X(24) X(25)

namespace evaluation_ops {
constexpr uint8_t ownKinds[] = {
#define ZENK_LIST(K) K,
    ZENK_OWN_KINDS_ONE(ZENK_LIST) ZENK_OWN_KINDS_TWO(ZENK_LIST)
#undef ZENK_LIST
};
constexpr int ownKindCount = sizeof ownKinds;

// Where an own kind's input comes from: the table, the record before (its output carried in a
// register) or the states (a block whose output is its first state).
constexpr int tablePlace = 0, carriedPlace = 1, statePlace = 2;

// The operations of an own kind: one for each place of input 1 (and of input 2).
constexpr int operationsOf(int kind) { return isTwoInputKind(kind) ? 9 : 3; }

// Operation 0 is the run of one kind; the own kinds' operations follow in the order above, a
// kind's by the place of input 1 plus three times that of input 2.
constexpr uint8_t runOperation = 0;

constexpr int firstOperation(int kind) {
  int first = 1;
  for (int i = 0; i < ownKindCount; ++i) {
    if (ownKinds[i] == kind) return first;
    first += operationsOf(ownKinds[i]);
  }
  return -1;
}
constexpr int countOperations() {
  int count = 1;
  for (int i = 0; i < ownKindCount; ++i) count += operationsOf(ownKinds[i]);
  return count;
}
constexpr int operationCount = countOperations();
// The next operation of the last record: the evaluation ends.
constexpr uint8_t endOperation = operationCount;

// The operation of a block of `kind` with its inputs' places; a source's inputs count for none.
constexpr uint8_t operationOf(int kind, int place1, int place2) {
  int first = firstOperation(kind);
  if (first < 0) return runOperation;
  if (isSourceKind(kind)) return static_cast<uint8_t>(first);
  return static_cast<uint8_t>(first + place1 + 3 * (isTwoInputKind(kind) ? place2 : 0));
}
}  // namespace evaluation_ops

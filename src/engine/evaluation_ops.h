// The operations the evaluator dispatches on, one per EvalRecord, chosen when the model is
// compiled: a block of one of the small kinds below with its inputs' places (the output of the
// block evaluated just before it, kept in a register, or the OutputTable), or else the run of
// records of one kind that starts at the record, taken by its kind.
#pragma once
#include <cstdint>
#include "engine/block_kinds.h"

// The small kinds that have operations of their own: a single rounding of one or two
// operations each, no call, no parameter written.
#define ZENK_OWN_KINDS(X) X(2) X(23) X(24) X(25) X(27) X(36) X(43) X(44) X(45) X(51)

namespace evaluation_ops {
constexpr uint8_t ownKinds[] = {
#define ZENK_LIST(K) K,
    ZENK_OWN_KINDS(ZENK_LIST)
#undef ZENK_LIST
};
constexpr int ownKindCount = sizeof ownKinds;

// Where an own kind's input comes from: the table, the record before (its output carried in a
// register) or the states (a block whose output is its first state).
constexpr int tablePlace = 0, carriedPlace = 1, statePlace = 2;

// Operation 0 is the run of one kind; the own kinds' operations follow, nine a kind: the place
// of input 1 plus three times that of input 2.
constexpr uint8_t runOperation = 0;
constexpr int operationCount = 1 + 9 * ownKindCount;

constexpr int ownIndex(int kind) {
  for (int i = 0; i < ownKindCount; ++i)
    if (ownKinds[i] == kind) return i;
  return -1;
}

// The operation of a block of `kind` with its inputs' places.
constexpr uint8_t operationOf(int kind, int place1, int place2) {
  int i = ownIndex(kind);
  if (i < 0) return runOperation;
  return static_cast<uint8_t>(1 + 9 * i + place1 + 3 * (isTwoInputKind(kind) ? place2 : 0));
}
}  // namespace evaluation_ops

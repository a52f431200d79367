/*
 * Lets the user pick the criterion block and the blocks to vary by stepping through the diagram,
 * and keeps those picks valid when blocks go. Both choices run the same picking loop and store
 * block numbers, which are 1-based positions in the block list, in the shared optimization state.
 * Since a deletion shifts the numbers, takeBlockRefs must turn them into nodes before a command
 * and renumberBlockRefs back into numbers after it.
 */
#include "optim/block_choice.h"
#include "editor/block_picker.h"
#include "editor/diagram_view.h"
#include "optim/optimization_screen.h"
#include "ui/keys.h"

namespace {
// Stepping past an end goes round: with 5 blocks, 0 becomes 5 and 6 becomes 1. Needs at least one
// block, which both choosers check first.
int wrapped(int n) {
  if (n < 1) return diagram.blockCount;
  if (n > diagram.blockCount) return 1;
  return n;
}

// The block choice of F5 and F6 on `cursor` (the cursor stays shown); the result is the key
// that ended it (Enter or ESC).
CommandCode blockLoop(int16_t& cursor) {
  BlockPicker picker;
  picker.cursorHidden = false;
  for (;;) {
    picker.current = wrapped(cursor);
    CommandCode k = pickBlock(picker);
    // Stored for ESC as well, so the next choice starts where this one stopped.
    cursor = static_cast<int16_t>(picker.current);
    if (k == cmdEnter || k == cmdEsc) return k;
  }
}

// Compares addresses without reading through `node`, so a deleted block's pointer may be passed;
// it gives 0, as null does.
int blockNumberOf(const Block* node) {
  int n = 1;
  for (const Block* b = diagram.blockList; b; b = b->next, ++n)
    if (b == node) return n;
  return 0;
}

void removeEntry(int k) {
  OptimizationState& o = optimization;
  o.variedParameters[k] = o.variedParameters[o.variedCount - 1];
  o.variedCount = static_cast<int16_t>(o.variedCount - 1);
}
}  // namespace

void chooseCriterion() {
  OptimizationState& o = optimization;
  if (diagram.blockCount == 0) return;
  invertWord(wordCriterion);
  // Without a criterion the cursor starts on the first MeanSquare block, or on block 1 if there is
  // none.
  if (o.criterionBlock == 0) {
    o.criterionCursor = 1;
    int n = 1;
    for (const Block* b = diagram.blockList; b; b = b->next, ++n)
      if (b->type == BlockKind::MeanSquare) {
        o.criterionCursor = static_cast<int16_t>(n);
        break;
      }
  }
  int old = o.criterionBlock;
  if (blockLoop(o.criterionCursor) == cmdEnter) o.criterionBlock = o.criterionCursor;
  if (old != 0 && old != o.criterionBlock) markBlock(old, false);
  if (o.criterionBlock != 0) markBlock(o.criterionBlock, true);
  restoreWord(wordCriterion);
}

void chooseParameters() {
  OptimizationState& o = optimization;
  if (diagram.blockCount == 0) return;
  invertWord(wordParameters);
  if (o.parameterCursor == 0) o.parameterCursor = 1;
  while (blockLoop(o.parameterCursor) == cmdEnter) parameterWindow(o.parameterCursor);
  showBlock(o.parameterCursor, 3);
  if (o.criterionBlock != 0) markBlock(o.criterionBlock, true);
  restoreWord(wordParameters);
}

BlockRefs takeBlockRefs() {
  const OptimizationState& o = optimization;
  BlockRefs refs;
  if (o.criterionBlock > 0) refs.criterion = blockNode(o.criterionBlock);
  for (int k = 0; k < o.variedCount; ++k) refs.varied[k] = blockNode(o.variedParameters[k].block);
  return refs;
}

bool renumberBlockRefs(const BlockRefs& refs) {
  OptimizationState& o = optimization;
  bool changed = false;
  int c = refs.criterion ? blockNumberOf(refs.criterion) : 0;
  if (c != o.criterionBlock) o.criterionBlock = static_cast<int16_t>(c), changed = true;
  // A working copy, because the nodes must move together with the entries.
  const Block* nodes[maxVaried];
  for (int k = 0; k < o.variedCount; ++k) nodes[k] = refs.varied[k];
  // Runs backwards so that the entry moved into a gap has been checked already. With the second of
  // three entries gone, the third is renumbered first, then moved to the second place.
  for (int k = o.variedCount - 1; k >= 0; --k) {
    VariedParameter& e = o.variedParameters[k];
    int n = nodes[k] ? blockNumberOf(nodes[k]) : 0;
    // The node is read only after a nonzero number has shown that it is still in the list.
    if (n != 0 && mayVary(*nodes[k], e.parameter)) {
      if (n != e.block) e.block = static_cast<int16_t>(n), changed = true;
      continue;
    }
    // Comes before removeEntry, which lowers the variedCount used here.
    nodes[k] = nodes[o.variedCount - 1];
    removeEntry(k);
    changed = true;
  }
  return changed;
}

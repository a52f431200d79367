/*
 * Hands out names along the diagram's block list and keeps them in a heap table at block number
 * minus one, so that a name can be turned back into its block number.
 */
#include "tfcalc/block_naming.h"
#include "model/kind_table.h"
#include "platform/heap.h"

BlockNamesState blockNaming;

namespace {
// 'K' steps to 'L' and is moved on to 'N', so a sequence begun at 'A' never reaches 'M' either.
char nextLetter(char c) {
  ++c;
  if (c == 'L') c = 'N';
  return c;
}
}  // namespace

BlockName nextBlockName(BlockName name) {
  if (name.letter != 'Z') {
    name.letter = nextLetter(name.letter);
    return name;
  }
  name.letter = 'A';
  name.digit = name.digit == ' ' || name.digit == '9' ? '0' : static_cast<char>(name.digit + 1);
  return name;
}

void releaseBlockNames() {
  if (blockNaming.blockNames)
    heapGive(blockNaming.blockNames, sizeof(BlockName) * static_cast<size_t>(blockNaming.tableCount));
  // The cleared pointer and count make a second release harmless.
  blockNaming = BlockNamesState{};
}

int buildBlockNames() {
  releaseBlockNames();
  if (diagram.blockCount == 0) return 0;
  blockNaming.tableCount = diagram.blockCount;
  blockNaming.blockNames = static_cast<BlockName*>(
      heapTake(sizeof(BlockName) * static_cast<size_t>(blockNaming.tableCount)));
  BlockName current{'A', ' '};
  int named = 0, i = 0;
  for (const Block* b = diagram.blockList; b && i < blockNaming.tableCount; b = b->next, ++i) {
    // Blanks go in first: a block skipped below keeps its entry, so entry i stays block i + 1.
    blockNaming.blockNames[i] = BlockName{};
    if (!isNamedKind(b->type)) continue;
    blockNaming.blockNames[i] = current;
    current = nextBlockName(current);
    ++named;
  }
  return named;
}

int blockNamed(char letter, char digit) {
  for (int i = 0; i < blockNaming.tableCount && blockNaming.blockNames; ++i)
    if (blockNaming.blockNames[i].letter == letter && blockNaming.blockNames[i].digit == digit)
      return i + 1;
  return 0;
}

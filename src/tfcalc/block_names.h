// The names the calculator gives to the blocks of the linear kinds (the kind table's named
// kinds: A, B, ..., K, N, ..., Z, A0, ..., Z9) and the labels that show them on the diagram.
#pragma once
#include <cstdint>
#include "model/diagram.h"

// Two characters: a capital letter and a digit or a blank; two blanks for an unnamed block.
struct BlockName {
  char letter = ' ';
  char digit = ' ';
};

struct BlockNamesState {
  BlockName* blockNames = nullptr;  // one name per block number (entry 0 for block 1)
  int16_t tableCount = 0;           // the blockCount the table was taken for
};
extern BlockNamesState blockNaming;

// The name after `name`: the letter goes up, skipping L and M; after Z the letter returns to A
// and the second character goes from blank to 0 or to the next digit (after Z9: A0 again).
BlockName nextBlockName(BlockName name);
// Rebuilds the table (the previous one given back first), drawing each name's label on the
// diagram; false after message 15 (no table kept) when no block is of a named kind.
bool nameBlocks();
// Gives the table back (closing the calculator, or a change of the model).
void releaseBlockNames();
// The number of the block named letter+digit (a lone letter has the digit blank), 0 none.
int blockNamed(char letter, char digit);

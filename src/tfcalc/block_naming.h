// The calculator's names of the blocks of the linear kinds (the kind table's named kinds: A,
// B, ..., K, N, ..., Z, A0, ..., Z9), one per block number, in list order. Nothing here draws.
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
// Takes the table for the diagram (the previous one given back first; none without blocks);
// the number of blocks that received a name.
int buildBlockNames();
// Gives the table back (closing the calculator, or a change of the model).
void releaseBlockNames();
// The number of the block named letter+digit (a lone letter has the digit blank), 0 none.
int blockNamed(char letter, char digit);

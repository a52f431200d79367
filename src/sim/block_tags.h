// The small tags that the block choices of the simulation menu write on the blocks they pick
// (a chart number, a column number, X or Y).
#pragma once

// Writes the inverted tag c1 c2 (c2 may be 0 for a one-character tag) at the top-right corner
// of block n's picture when the picture lies wholly inside the visible diagram area; with c1 a
// blank the block is drawn normally instead, which removes the tag.
void tagBlock(int n, char c1, char c2);

// Where the block choices of the simulation menu (tables, plots, charts) left off: the block
// current when the last of them ended; 0 before any choice was made in the run.
struct BlockChoiceState {
  int lastPicked = 0;
};
extern BlockChoiceState blockChoice;

// The block a choice starts on: the last one picked when there was a choice before and it is
// still a block (the block under the cursor first when cursorFirst), else the block under the
// cursor, else block 1.
int firstChoiceBlock(bool cursorFirst);
// n + step wrapped into 1..blockCount.
int wrapBlock(int n, int step);
void resetBlockChoice();

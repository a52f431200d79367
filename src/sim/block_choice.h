// What the block choices of the tables and the plots share: where a choice starts, the step
// from block to block, and bringing the current block into view.
#pragma once

// The block a choice starts on: the block last picked by a block choice of the simulation menu
// when there is one (the block under the cursor first when cursorFirst), else the block under
// the cursor, else block 1.
int firstChoiceBlock(bool cursorFirst);
// n + step wrapped into 1..blockCount.
int wrapBlock(int n, int step);
// Block n's picture lies wholly inside the visible diagram area.
bool blockInView(int n);
// Makes block n wholly visible with the cursor kept hidden; true when the view scrolled (the
// diagram was drawn anew, without tags).
bool bringBlockIntoView(int n);

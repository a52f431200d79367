// The one block picker of the commands that choose blocks on the diagram (the block list, the
// charts, the tables, the plots, the optimization): the current block is brought into view and
// blinks;
// Left and Right step to the previous or next block, wrapping at the ends. What a command
// does with the chosen block stays with the command.
#pragma once
#include <functional>
#include "ui/keys.h"

struct BlockPicker {
  int current = 1;                 // the block that blinks (1..blockCount)
  bool cursorHidden = true;        // the cursor stays hidden when a scroll draws the diagram anew
  bool hideWhileBlinking = false;  // the cursor, shown otherwise, is hidden while a block blinks
  std::function<void()> scrolled;    // after a scroll drew the diagram (without marks)
  std::function<void(int)> leaving;  // after the blinking, before a step leaves a block
  std::function<void(int)> moved;    // after a step, with the new current block
};

// Blinks the current block until a key is read; Left and Right step and blink again; any
// other key ends the call with its code, the chosen block in `current`.
CommandCode pickBlock(BlockPicker& p);

// Where a choice starts: the block under the cursor when cursorFirst and there is one, else
// `remembered` when it names a block, else the block under the cursor, else block 1.
int firstPickedBlock(int remembered, bool cursorFirst);
// n + step wrapped into 1..blockCount.
int wrapBlock(int n, int step);
// Block n's picture lies wholly inside the visible diagram area.
bool blockInView(int n);

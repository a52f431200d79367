// Placing blocks (F2): the kind chooser in the block strip and the block put at the cursor.
#pragma once

// F2 of the main loop: choose a kind in the strip and place blocks until ESC.
void placeBlocks();

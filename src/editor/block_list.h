// The block list (F4): stepping through the blocks by number, editing and deleting them.
#pragma once

// F4 of the main loop (also called from the simulation menu, the optimization screen and the
// calculator): runs until ESC, Enter or Del ends it.
void blockListCommand();

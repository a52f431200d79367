// Parameter optimization (F8): the set-up screen and the search.
#pragma once

// F8 of the main loop: runs the optimization screen until ESC.
void optimizationCommand();
// Registers the `optimization` part of the state dump (once; later calls do nothing).
void initOptimization();

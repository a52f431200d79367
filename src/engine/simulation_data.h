// What the engine derives from the diagram as a whole: its release, and the reset of every
// engine record (for tests). Compiling and runs register their own parts' release on every
// model change.
#pragma once

// Gives back everything derived from the diagram: the compiled structures, the run storage,
// the results; the results no longer exist and no block is recorded.
void releaseSimulationData();
// Every engine record back to its initial values, what it holds given back.
void resetEngine();

/*
 * Defines the two global records shared by set-up and search.
 */
#include "optim/optimization_state.h"

OptimizationState optimization;
OptimizationRun search;

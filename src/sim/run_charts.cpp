// The charts are drawn by the simulation screen; until it exists a run only keeps their
// place in its course.
#include "run_charts.h"

void prepareChart(int) {}
void extendChart(int) {}

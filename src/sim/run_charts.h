// The two run-time charts of the simulation screen, which follow chosen blocks during a run.
#pragma once

// Clears chart k (1 or 2) and draws its grid, labels and number tag.
void prepareChart(int k);
// Adds the newest segment to chart k, or redraws it when results.plotRedraw is set.
void extendChart(int k);

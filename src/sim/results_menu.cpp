#include "sim/results_menu.h"

void resultsMenu() {}

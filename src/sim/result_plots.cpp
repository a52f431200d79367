#include "sim/result_plots.h"

void plotCommand() {}

// Result plots (F6 of the simulation menu): time plots and the phase plot.
#pragma once

void plotCommand();

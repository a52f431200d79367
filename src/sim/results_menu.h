// The results menu (F7 of the simulation menu): the points window and the result tables on the
// screen and on the printer.
#pragma once

void resultsMenu();

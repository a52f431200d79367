// Enter in the calculator: the line is read and its result shown (the coefficient listing, a
// stored memory, the frequency characteristics, or the marked error).
#pragma once

void evaluateLine();

#include "tfcalc/calculator.h"

void calculatorCommand() {}

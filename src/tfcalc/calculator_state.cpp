/*
 * Defines the one calculator state that the calculator's sources share.
 */
#include "tfcalc/calculator_state.h"

CalculatorState calculator;

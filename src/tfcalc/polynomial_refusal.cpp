/*
 * Answers a refused polynomial result with message box 37.
 */
#include "tfcalc/polynomial.h"
#include "ui/messages.h"

void showDegreeRefusal() { alert(37); }

// The checks of typed parameters: the value a typed text gives, the rules of the kinds with
// the lines of their error boxes, and the order of a table function's abscissae.
#pragma once
#include <cstdint>
#include "model/diagram.h"
#include "ui/short_text.h"

// One failed rule: its error box's three lines (message numbers, 0 an empty line) and the row
// that becomes current.
struct RuleFailure {
  int lines[3] = {0, 0, 0};
  int row = 0;
};
constexpr int maxRuleFailures = 4;

// Tests the rules of `kind` on the value places values[1..3] in their order and writes every
// failure, in that order, into `failures`; returns their count (0: every rule holds).
int checkRules(BlockType kind, const Single* values, RuleFailure* failures);
// A value taken to the nearest whole number (halves away from zero), held in 16 bits: values
// beyond them give the nearest bound.
int16_t nearestWhole(Single v);
// The value of a typed text; false when it is no number or does not fit a Single. With
// `mendPoints` a leading point gets a 0 before it and a trailing point a 0 after it.
bool typedValue(ShortText text, bool mendPoints, Single& value);
// The first i (2..count) with x[i] < x[i - 1], for x[1..count]; 0 when none decreases.
int firstDecreasing(const Single* x, int count);

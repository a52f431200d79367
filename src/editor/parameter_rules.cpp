/*
 * Decides whether typed parameters are acceptable. typedValue turns text into a number, and
 * checkRules then runs the fixed size rules and the kind table's non-zero rules through the same
 * test, collecting failures instead of stopping at the first. Sizes are compared after
 * nearestWhole, so a check sees the whole number that rounding gives.
 */
#include "editor/parameter_rules.h"
#include <cfloat>
#include <cmath>
#include "platform/decimal.h"

namespace {
enum class Test : uint8_t { nonZero, atLeastOne, atMostTwenty, notNegative, notAboveP2, points };

struct Rule {
  uint8_t kind;
  uint8_t place;  // the value place tested
  Test test;
  int16_t lines[3];
  uint8_t row;
};

// The rules of the first screens, in the order they are tested; the other kinds have the
// non-zero rules of the kind table.
const Rule rules[] = {
    {BlockKind::TransferFunctionBlock, 2, Test::atLeastOne, {22, 23, 24}, 2},
    {BlockKind::TransferFunctionBlock, 2, Test::atMostTwenty, {0, 25, 26}, 2},
    {BlockKind::TransferFunctionBlock, 1, Test::notNegative, {22, 27, 28}, 1},
    {BlockKind::TransferFunctionBlock, 1, Test::notAboveP2, {22, 29, 30}, 1},
    {BlockKind::TableFunction, 1, Test::points, {0, 33, 0}, 1},
};

// The table's non-zero rule of `kind` at `place` as a rule of the dialog.
Rule nonZeroRule(BlockType kind, const NonZeroParam& p) {
  return Rule{static_cast<uint8_t>(kind), p.place, Test::nonZero, {0, p.message, 0}, p.place};
}

bool holds(const Rule& r, const Single* values) {
  const Single v = values[r.place];
  const int whole = nearestWhole(v);
  switch (r.test) {
    // Tests the value as typed, not rounded: 0.3 passes although its nearest whole number is 0.
    case Test::nonZero: return v != 0;
    case Test::atLeastOne: return whole >= 1;
    case Test::atMostTwenty: return whole <= maxDenominatorDegree;
    case Test::notNegative: return whole >= 0;
    // Compares two rounded values, so place 2 must be filled even when only place 1 is of
    // interest.
    case Test::notAboveP2: return whole <= nearestWhole(values[2]);
    case Test::points: return whole >= 1 && whole <= maxTablePoints;
  }
  return true;
}
}  // namespace

int checkRules(BlockType kind, const Single* values, RuleFailure* failures) {
  int count = 0;
  auto test = [&](const Rule& r) {
    // Failures beyond maxRuleFailures are dropped, which keeps the caller's array from
    // overflowing.
    if (holds(r, values) || count == maxRuleFailures) return;
    failures[count].row = r.row;
    for (int k = 0; k < 3; ++k) failures[count].lines[k] = r.lines[k];
    ++count;
  };
  // One input can break several rules: sizes 3 and 0 in places 1 and 2 of a transfer function give
  // row 2, then row 1.
  for (const Rule& r : rules)
    if (r.kind == kind) test(r);
  for (const NonZeroParam& p : kindRow(kind).nonZero)
    if (p.place != 0) test(nonZeroRule(kind, p));
  return count;
}

int16_t nearestWhole(Single v) {
  // Written as a negation because every comparison with NaN is false. The bound itself is
  // excluded, since -32768.5 would round away from zero to -32769.
  if (!(v > -32768.5f)) return -32768;  // NaN too
  if (v >= 32767.5f) return 32767;
  return static_cast<int16_t>(std::lround(v));
}

bool typedValue(ShortText text, bool mendPoints, Single& value) {
  if (text.empty()) return false;
  // A lone "." becomes "0." here and "0.0" on the next line.
  if (mendPoints && text.front() == '.') text.insert(text.begin(), '0');
  if (mendPoints && text.back() == '.') text.push_back('0');
  Extended v = 0;
  // The range is tested before narrowing, again negated to refuse NaN; `value` is untouched on
  // failure.
  if (parseReal(text, v) != 0 || !(std::fabs(v) <= FLT_MAX)) return false;
  value = static_cast<Single>(v);
  return true;
}

int firstDecreasing(const Single* x, int count) {
  // Equal neighbours pass: 1, 3, 3, 2 gives 4. Fewer than two points give 0.
  for (int i = 2; i <= count; ++i)
    if (x[i] < x[i - 1]) return i;
  return 0;
}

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

// In the order they are tested; a kind not listed has no rule.
const Rule rules[] = {
    {1, 2, Test::atLeastOne, {22, 23, 24}, 2},   {1, 2, Test::atMostTwenty, {0, 25, 26}, 2},
    {1, 1, Test::notNegative, {22, 27, 28}, 1},  {1, 1, Test::notAboveP2, {22, 29, 30}, 1},
    {3, 2, Test::nonZero, {0, 31, 0}, 2},        {4, 2, Test::nonZero, {0, 31, 0}, 2},
    {5, 3, Test::nonZero, {0, 32, 0}, 3},        {6, 2, Test::nonZero, {0, 31, 0}, 2},
    {7, 2, Test::nonZero, {0, 31, 0}, 2},        {7, 3, Test::nonZero, {0, 32, 0}, 3},
    {8, 2, Test::nonZero, {0, 31, 0}, 2},        {9, 2, Test::nonZero, {0, 31, 0}, 2},
    {10, 3, Test::nonZero, {0, 31, 0}, 3},       {12, 2, Test::nonZero, {0, 31, 0}, 2},
    {52, 1, Test::points, {0, 33, 0}, 1},
};

bool holds(const Rule& r, const Single* values) {
  const Single v = values[r.place];
  const int whole = nearestWhole(v);
  switch (r.test) {
    case Test::nonZero: return v != 0;
    case Test::atLeastOne: return whole >= 1;
    case Test::atMostTwenty: return whole <= maxDenominatorDegree;
    case Test::notNegative: return whole >= 0;
    case Test::notAboveP2: return whole <= nearestWhole(values[2]);
    case Test::points: return whole >= 1 && whole <= maxTablePoints;
  }
  return true;
}
}  // namespace

int checkRules(BlockType kind, const Single* values, RuleFailure* failures) {
  int count = 0;
  for (const Rule& r : rules) {
    if (r.kind != kind || holds(r, values) || count == maxRuleFailures) continue;
    failures[count].row = r.row;
    for (int k = 0; k < 3; ++k) failures[count].lines[k] = r.lines[k];
    ++count;
  }
  return count;
}

int16_t nearestWhole(Single v) {
  if (!(v > -32768.5f)) return -32768;  // NaN too
  if (v >= 32767.5f) return 32767;
  return static_cast<int16_t>(std::lround(v));
}

bool typedValue(ShortText text, bool mendPoints, Single& value) {
  if (text.empty()) return false;
  if (mendPoints && text.front() == '.') text.insert(text.begin(), '0');
  if (mendPoints && text.back() == '.') text.push_back('0');
  Extended v = 0;
  if (parseReal(text, v) != 0 || !(std::fabs(v) <= FLT_MAX)) return false;
  value = static_cast<Single>(v);
  return true;
}

int firstDecreasing(const Single* x, int count) {
  for (int i = 2; i <= count; ++i)
    if (x[i] < x[i - 1]) return i;
  return 0;
}

bool columnsHold(BlockType kind, const ParameterColumns& c, RuleFailure& failure, int& index) {
  static const RuleFailure zeroA0 = {{34, 35, 36}, 2}, decreasing = {{37, 38, 39}, 1};
  index = 0;
  if (kind == 1 && c.column[2][0] == 0) failure = zeroA0;
  else if (kind == 52 && (index = firstDecreasing(c.column[1], c.m)) != 0) failure = decreasing;
  else return true;
  return false;
}

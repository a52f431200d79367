// The checks of the parameter dialog (rules of the kinds, typed numbers, whole numbers, the
// order of abscissae) and the columns of the two-screen kinds.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "editor/parameter_columns.h"
#include "editor/parameter_rules.h"

using namespace BlockKind;  // the kinds by name

namespace {
// The failures of one check, in the order reported: lines[k] and rows[k] belong together, and both
// are empty when the values pass.
struct Failures {
  std::vector<std::vector<int>> lines;
  std::vector<int> rows;
};

Failures failuresOf(BlockType kind, Single p1, Single p2, Single p3) {
  // Parameters count from 1 to match the row numbers, so place 0 is only a filler.
  const Single values[8] = {0, p1, p2, p3, 0, 0, 0, 0};
  RuleFailure f[maxRuleFailures];
  Failures out;
  const int n = checkRules(kind, values, f);
  for (int k = 0; k < n; ++k) {
    out.lines.push_back({f[k].lines[0], f[k].lines[1], f[k].lines[2]});
    out.rows.push_back(f[k].row);
  }
  return out;
}
}  // namespace

TEST(ParameterRules, EachKindFailsItsRulesInOrder) {
  struct Case {
    BlockType kind;
    Single p1, p2, p3;
    std::vector<std::vector<int>> lines;
    std::vector<int> rows;
  };
  // For the transfer function P1 is m and P2 is n. Both are rounded before they are compared: 1.4
  // and 0.6 both become 1 and pass, though 1.4 > 0.6 would fail unrounded. In the same way a table
  // size of 0.4 becomes 0 and is refused. One set of values can break several rules, and then each
  // adds its own entry, as the two zero time constants of TwoLags do.
  const Case cases[] = {
      {TransferFunctionBlock, 0, 1, 0, {}, {}},
      {TransferFunctionBlock, 2, 1, 0, {{22, 29, 30}}, {1}},                   // m > n
      {TransferFunctionBlock, 0, 21, 0, {{0, 25, 26}}, {2}},                   // n > 20
      {TransferFunctionBlock, 1, 0, 0, {{22, 23, 24}, {22, 29, 30}}, {2, 1}},  // two boxes, row 1 last
      {TransferFunctionBlock, -1, 1, 0, {{22, 27, 28}}, {1}},
      {TransferFunctionBlock, 1.4f, 0.6f, 0, {}, {}},                          // degrees to the nearest whole
      {FirstOrderLag, 1, 0, 0, {{0, 31, 0}}, {2}},
      {LeadLag, 1, 1, 0, {{0, 32, 0}}, {3}},
      {TwoLags, 1, 0, 0, {{0, 31, 0}, {0, 32, 0}}, {2, 3}},
      {ForcedOscillatoryLink, 1, 1, 0, {{0, 31, 0}}, {3}},
      {RealDifferentiator, 1, 0, 1, {{0, 31, 0}}, {2}},
      {TableFunction, 20, 0, 0, {}, {}},
      {TableFunction, 21, 0, 0, {{0, 33, 0}}, {1}},                   // the point screen has 20 rows
      {TableFunction, 0.4f, 0, 0, {{0, 33, 0}}, {1}},
      {Integrator, 0, 0, 0, {}, {}},                                // kinds without a rule
  };
  for (const Case& c : cases) {
    Failures f = failuresOf(c.kind, c.p1, c.p2, c.p3);
    EXPECT_EQ(f.lines, c.lines) << "kind " << c.kind << " P1 " << c.p1 << " P2 " << c.p2;
    EXPECT_EQ(f.rows, c.rows) << "kind " << c.kind << " P1 " << c.p1 << " P2 " << c.p2;
  }
}

TEST(ParameterRules, TypedTextsAndWholeNumbers) {
  struct Case {
    const char* text;
    bool mend;
    bool ok;
    Single value;
  };
  // With mend set, a bare point at either end is accepted as if its missing zero were there;
  // without it the same text is refused.
  const Case cases[] = {
      {"5.", true, true, 5},     {".5", true, true, 0.5f}, {"1e3", true, true, 1000},
      {"-2.5E-1", true, true, -0.25f}, {"1-2", true, false, 0},  {"", true, false, 0},
      {"1e39", true, false, 0},  // beyond a Single: no number
      {".5", false, false, 0},   {"5.", false, false, 0},  // the second screen mends nothing
  };
  for (const Case& c : cases) {
    // No case expects -7, so a write on a refused text would show.
    Single v = -7;
    EXPECT_EQ(typedValue(c.text, c.mend, v), c.ok) << c.text;
    if (c.ok) EXPECT_EQ(v, c.value) << c.text;
    else EXPECT_EQ(v, -7) << c.text << ": the value stays";
  }
  // Halves go away from zero on both sides.
  EXPECT_EQ(nearestWhole(2.5f), 3);
  EXPECT_EQ(nearestWhole(-2.5f), -3);
  // Results are held to the 16-bit range. A NaN must be caught before the conversion, which C++
  // leaves undefined for it, and it gives the lower limit.
  EXPECT_EQ(nearestWhole(1e30f), 32767);
  EXPECT_EQ(nearestWhole(-1e30f), -32768);
  EXPECT_EQ(nearestWhole(std::nanf("")), -32768);
  // The points start at x[1]. The first four are 0, 1, 1, 2 and never fall, which gives 0; the
  // fifth, 1 after 2, is reported by its index.
  const Single x[] = {0, 0, 1, 1, 2, 1};
  EXPECT_EQ(firstDecreasing(x, 4), 0);  // equal neighbours pass
  EXPECT_EQ(firstDecreasing(x, 5), 5);
}

TEST(ParameterColumns, TransferFunctionAndTableRoundTrip) {
  // m = 1, K = 2, b0 b1, a0 a1 a2, y0 y1 y2: 1 + 2 * 2 + 5 = 10 values.
  const Single tf[] = {1, 2, 3, 4, 5, 6, 7, 0, 8, 9};
  ParameterColumns c;
  unpackColumns(TransferFunctionBlock, tf, 10, c);
  EXPECT_EQ(c.m, 1);
  EXPECT_EQ(c.n, 2);
  EXPECT_EQ(c.gain, 2);
  // Columns 1, 2 and 3 hold b, a and y. For this kind the second index is the power of S from 0,
  // so column[2][2] is a2.
  EXPECT_EQ(c.column[2][2], 7);
  EXPECT_EQ(c.column[3][2], 9);
  // This must hold before packing, since back has room for just 10 values.
  ASSERT_EQ(packedCount(TransferFunctionBlock, c), 10);
  Single back[10];
  packColumns(TransferFunctionBlock, c, back);
  EXPECT_EQ(std::vector<Single>(back, back + 10), std::vector<Single>(tf, tf + 10));

  // A table is stored as all abscissae followed by all ordinates. Negated ordinates show at once
  // if the halves are mixed up.
  std::vector<Single> table;
  for (int i = 0; i < 25; ++i) table.push_back(static_cast<Single>(i));
  for (int i = 0; i < 25; ++i) table.push_back(static_cast<Single>(-i));
  unpackColumns(TableFunction, table.data(), 50, c);
  EXPECT_EQ(c.m, maxTablePoints);  // the first 20 of 25 points
  // Table points count from 1, so point 20 holds the abscissa at index 19 and the ordinate at
  // index 25 + 19 = 44.
  EXPECT_EQ(c.column[1][20], 19);
  EXPECT_EQ(c.column[2][20], -19);
  ASSERT_EQ(packedCount(TableFunction, c), 40);
  std::vector<Single> packed(40);
  packColumns(TableFunction, c, packed.data());
  EXPECT_EQ(packed[19], 19);
  // After the cut to 20 points the ordinates start at index 20 and no longer at 25.
  EXPECT_EQ(packed[20], 0);
  EXPECT_EQ(packed[39], -19);
  clearColumns(c);
  EXPECT_EQ(c.gain, 1);
  EXPECT_EQ(c.column[1][5], 0);
  EXPECT_EQ(c.m, maxTablePoints);  // the sizes stay
}

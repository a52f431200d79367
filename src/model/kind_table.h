// The one table of the 52 block kinds: their numbers by name and one row of properties per
// kind, in order. Every folder and the data tool ask this table; none compares a kind with a
// bare number. The parameter names, defaults and descriptions are the library file's.
#pragma once
#include <cstdint>

constexpr int blockKindCount = 52;
constexpr int maxDenominatorDegree = 20;  // n of a transfer function
constexpr int maxTablePoints = 20;        // N of a table function: the rows of its point screen

// The kinds by name; a block's type holds these numbers (1..52), as model files do.
namespace BlockKind {
enum Kind : uint8_t {
  TransferFunctionBlock = 1, Integrator, FirstOrderLag, OscillatoryLink, LeadLag, PadeDelay,
  TwoLags, IntegratorWithLag, IntegratorWithOscillation, ForcedOscillatoryLink, MeanSquare,
  RealDifferentiator,
  Constant, Ramp, Parabola, SineSource, SquareWave, TriangleWave, Sawtooth, Clock, UniformNoise,
  NormalNoise,
  Difference, Sum, Product, Quotient, SquareLaw, SquareRoot, Exponential, NaturalLog, DecimalLog,
  SineFunction, CosineFunction, TangentFunction, ArcTangentFunction, AbsoluteValue, LogicalAnd,
  LogicalOr, LogicalNot,
  RunningMinimum, RunningMaximum, Switch, Gain, Saturation, DeadZone, DeadZoneWithSaturation,
  IdealRelay, HysteresisRelay, ThreePositionRelay, Backlash, TwoSlopeGain, TableFunction,
};
}  // namespace BlockKind

// The four groups of the library, in the order of its kinds.
enum class KindGroup : uint8_t { none, dynamicLink, source, function, nonlinear };

// How a kind's parameters are laid out and entered.
enum class ParamForm : uint8_t {
  fixed,             // the library record's count, typed on one screen
  transferFunction,  // the two degrees on the first screen, then K, b0..bm, a0..an, Y1..Yn
  tableFunction,     // the number of points on the first screen, then x1..xN, y1..yN
  runningValue,      // one value that the run keeps and the dialog sets, never typed
};

// A parameter that the dialog refuses to be zero: its place (1-based, 0 none) and the
// message of its error box.
struct NonZeroParam {
  uint8_t place = 0;
  int16_t message = 0;
};

struct KindRow {
  const char* name;       // as result columns and the library source name it
  KindGroup group;
  uint8_t inputs;         // 0 (a source), 1 or 2
  uint8_t paramCount;     // parameters of the library record (a transfer function: its degrees)
  uint8_t stateCount;     // own states (a transfer function: its denominator degree)
  bool stateOnly;         // its output comes from its states alone
  ParamForm form;
  bool named;             // a linear kind that the calculator names
  NonZeroParam nonZero[2];
};

namespace kindtable {
using G = KindGroup;
using F = ParamForm;
constexpr NonZeroParam none{};
constexpr NonZeroParam second(int16_t message) { return {2, message}; }
constexpr NonZeroParam third(int16_t message) { return {3, message}; }
constexpr int16_t timeConstant = 31, secondTimeConstant = 32;  // messages of the dialog

// Row k is kind k; row 0 answers for a number that is no kind.
inline constexpr KindRow rows[blockKindCount + 1] = {
    // name, group, inputs, params, states, state only, form, named, non-zero parameters
    {"", G::none, 1, 0, 0, false, F::fixed, false, {none, none}},
    {"TransferFunctionBlock", G::dynamicLink, 1, 2, 0, false, F::transferFunction, true,
     {none, none}},
    {"Integrator", G::dynamicLink, 1, 2, 1, true, F::fixed, true, {none, none}},
    {"FirstOrderLag", G::dynamicLink, 1, 3, 1, true, F::fixed, true, {second(timeConstant), none}},
    {"OscillatoryLink", G::dynamicLink, 1, 5, 2, true, F::fixed, true,
     {second(timeConstant), none}},
    {"LeadLag", G::dynamicLink, 1, 4, 1, false, F::fixed, true, {third(secondTimeConstant), none}},
    {"PadeDelay", G::dynamicLink, 1, 3, 1, false, F::fixed, true, {second(timeConstant), none}},
    {"TwoLags", G::dynamicLink, 1, 5, 2, true, F::fixed, true,
     {second(timeConstant), third(secondTimeConstant)}},
    {"IntegratorWithLag", G::dynamicLink, 1, 4, 2, true, F::fixed, true,
     {second(timeConstant), none}},
    {"IntegratorWithOscillation", G::dynamicLink, 1, 6, 3, true, F::fixed, true,
     {second(timeConstant), none}},
    {"ForcedOscillatoryLink", G::dynamicLink, 1, 6, 2, false, F::fixed, true,
     {third(timeConstant), none}},
    {"MeanSquare", G::dynamicLink, 1, 1, 1, true, F::fixed, false, {none, none}},
    {"RealDifferentiator", G::dynamicLink, 1, 3, 1, false, F::fixed, true,
     {second(timeConstant), none}},
    {"Constant", G::source, 0, 1, 0, false, F::fixed, false, {none, none}},
    {"Ramp", G::source, 0, 1, 0, false, F::fixed, false, {none, none}},
    {"Parabola", G::source, 0, 1, 0, false, F::fixed, false, {none, none}},
    {"SineSource", G::source, 0, 1, 0, false, F::fixed, false, {none, none}},
    {"SquareWave", G::source, 0, 1, 0, false, F::fixed, false, {none, none}},
    {"TriangleWave", G::source, 0, 1, 0, false, F::fixed, false, {none, none}},
    {"Sawtooth", G::source, 0, 1, 0, false, F::fixed, false, {none, none}},
    {"Clock", G::source, 0, 0, 0, false, F::fixed, false, {none, none}},
    {"UniformNoise", G::source, 0, 2, 0, false, F::fixed, false, {none, none}},
    {"NormalNoise", G::source, 0, 1, 0, false, F::fixed, false, {none, none}},
    {"Difference", G::function, 2, 0, 0, false, F::fixed, false, {none, none}},
    {"Sum", G::function, 2, 0, 0, false, F::fixed, false, {none, none}},
    {"Product", G::function, 2, 0, 0, false, F::fixed, false, {none, none}},
    {"Quotient", G::function, 2, 0, 0, false, F::fixed, false, {none, none}},
    {"SquareLaw", G::function, 1, 1, 0, false, F::fixed, false, {none, none}},
    {"SquareRoot", G::function, 1, 1, 0, false, F::fixed, false, {none, none}},
    {"Exponential", G::function, 1, 1, 0, false, F::fixed, false, {none, none}},
    {"NaturalLog", G::function, 1, 1, 0, false, F::fixed, false, {none, none}},
    {"DecimalLog", G::function, 1, 1, 0, false, F::fixed, false, {none, none}},
    {"SineFunction", G::function, 1, 1, 0, false, F::fixed, false, {none, none}},
    {"CosineFunction", G::function, 1, 1, 0, false, F::fixed, false, {none, none}},
    {"TangentFunction", G::function, 1, 0, 0, false, F::fixed, false, {none, none}},
    {"ArcTangentFunction", G::function, 1, 0, 0, false, F::fixed, false, {none, none}},
    {"AbsoluteValue", G::function, 1, 0, 0, false, F::fixed, false, {none, none}},
    {"LogicalAnd", G::function, 2, 0, 0, false, F::fixed, false, {none, none}},
    {"LogicalOr", G::function, 2, 0, 0, false, F::fixed, false, {none, none}},
    {"LogicalNot", G::function, 1, 0, 0, false, F::fixed, false, {none, none}},
    {"RunningMinimum", G::nonlinear, 1, 1, 0, false, F::runningValue, false, {none, none}},
    {"RunningMaximum", G::nonlinear, 1, 1, 0, false, F::runningValue, false, {none, none}},
    {"Switch", G::nonlinear, 2, 0, 0, false, F::fixed, false, {none, none}},
    {"Gain", G::nonlinear, 1, 1, 0, false, F::fixed, true, {none, none}},
    {"Saturation", G::nonlinear, 1, 3, 0, false, F::fixed, false, {none, none}},
    {"DeadZone", G::nonlinear, 1, 3, 0, false, F::fixed, false, {none, none}},
    {"DeadZoneWithSaturation", G::nonlinear, 1, 5, 0, false, F::fixed, false, {none, none}},
    {"IdealRelay", G::nonlinear, 1, 2, 0, false, F::fixed, false, {none, none}},
    {"HysteresisRelay", G::nonlinear, 1, 3, 0, false, F::fixed, false, {none, none}},
    {"ThreePositionRelay", G::nonlinear, 1, 5, 0, false, F::fixed, false, {none, none}},
    {"Backlash", G::nonlinear, 1, 3, 0, false, F::fixed, false, {none, none}},
    {"TwoSlopeGain", G::nonlinear, 1, 2, 0, false, F::fixed, false, {none, none}},
    {"TableFunction", G::nonlinear, 1, 1, 0, false, F::tableFunction, false, {none, none}},
};

constexpr bool sameName(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}
// Every kind has its row, and the rows stand in the order of the enum.
constexpr bool rowsInOrder() {
  for (int k = 1; k <= blockKindCount; ++k)
    if (!rows[k].name || !rows[k].name[0]) return false;
  return sameName(rows[BlockKind::MeanSquare].name, "MeanSquare") &&
         sameName(rows[BlockKind::Constant].name, "Constant") &&
         sameName(rows[BlockKind::Difference].name, "Difference") &&
         sameName(rows[BlockKind::RunningMinimum].name, "RunningMinimum") &&
         sameName(rows[BlockKind::TableFunction].name, "TableFunction");
}
static_assert(rowsInOrder());
}  // namespace kindtable

// The kinds of the five rows of the block strip's chooser, in the order the strip shows them
// (0 ends a row).
constexpr int chooserRowCount = 5;
constexpr int chooserRowMax = 12;
namespace kindtable {
using namespace BlockKind;
inline constexpr uint8_t chooserRows[chooserRowCount][chooserRowMax] = {
    {TransferFunctionBlock, Integrator, FirstOrderLag, OscillatoryLink, LeadLag, PadeDelay,
     TwoLags, IntegratorWithLag, IntegratorWithOscillation, MeanSquare},
    {ForcedOscillatoryLink, RealDifferentiator, Constant, Difference, Gain, Saturation,
     DeadZone, DeadZoneWithSaturation, Backlash, HysteresisRelay, ThreePositionRelay},
    {IdealRelay, TwoSlopeGain, TableFunction, Ramp, Parabola, SineSource, SquareWave,
     TriangleWave, Sawtooth},
    {Clock, UniformNoise, NormalNoise, Sum, Product, Quotient, SquareLaw, SquareRoot,
     Exponential, NaturalLog, DecimalLog, SineFunction},
    {CosineFunction, TangentFunction, ArcTangentFunction, AbsoluteValue, LogicalAnd,
     LogicalOr, LogicalNot, RunningMinimum, RunningMaximum, Switch},
};
}  // namespace kindtable
using kindtable::chooserRows;

// Whether a number is a kind (1..52).
constexpr bool isBlockKind(int kind) { return kind >= 1 && kind <= blockKindCount; }
// The row of a kind; any other number gets row 0 (no name, one input, no parameters).
constexpr const KindRow& kindRow(int kind) {
  return kindtable::rows[isBlockKind(kind) ? kind : 0];
}

constexpr const char* kindName(int kind) { return kindRow(kind).name; }
// How many inputs a kind has: 0, 1 or 2.
constexpr int inputCount(int kind) { return kindRow(kind).inputs; }
constexpr bool isSourceKind(int kind) { return kindRow(kind).group == KindGroup::source; }
constexpr bool isTwoInputKind(int kind) { return kindRow(kind).inputs == 2; }
constexpr bool isDynamicKind(int kind) { return kindRow(kind).group == KindGroup::dynamicLink; }
constexpr bool isStateOnlyKind(int kind) { return kindRow(kind).stateOnly; }
constexpr ParamForm paramForm(int kind) { return kindRow(kind).form; }
// Whether the parameter dialog has two screens for the kind (the degrees or the points first).
constexpr bool hasTwoScreens(int kind) {
  return paramForm(kind) == ParamForm::transferFunction ||
         paramForm(kind) == ParamForm::tableFunction;
}
// Whether the calculator names blocks of the kind.
constexpr bool isNamedKind(int kind) { return kindRow(kind).named; }

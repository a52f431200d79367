/*
 * Checks the output and state derivatives of block kinds 1 to 52 against values worked out by
 * hand. Each test builds a small diagram, has it compiled and given an output table, then calls
 * the model evaluation directly with a chosen time and state vector; no integration run takes
 * place. The diagram, the heap and the equations' output table are shared global state, so a test
 * that builds several models resets everything between them. Beyond the table of single
 * evaluations, separate tests cover what carries over from one evaluation to the next, the ranges
 * of random outputs, and infinite or undefined results.
 */
#include <cmath>
#include <string>
#include <vector>
#include "sim_fixture.h"
#include "engine/block_kinds.h"

namespace {
// One evaluation and its expected result. For source kinds u and u2 are ignored, since build()
// then adds no Constant blocks. The length of states must match the number of states the kind has,
// and derivatives needs one entry for each of them.
struct EquationCase {
  const char* name;
  int kind;
  std::vector<Single> params;
  Single u, u2, t;
  std::vector<Single> states;
  Single y;
  std::vector<Single> derivatives;
};

// u on input 1 and u2 on input 2 come from two Constant blocks; the block under test is last.
class EquationTest : public SimTest {
 public:
  struct Result {
    Single y = 0;
    std::vector<Single> dx;
  };

  // Returns the number of the block under test: 3 after a reset for a kind with inputs, 1 for a
  // source. The block is filled by hand because add() takes an initializer_list, which a vector
  // from the case table cannot become.
  static int build(int kind, const std::vector<Single>& params, Single u, Single u2) {
    int in1 = 0, in2 = 0;
    if (!isSourceKind(kind)) {
      in1 = add(13, {u});
      in2 = add(13, {u2});
    }
    Block b;
    b.type = static_cast<BlockType>(kind);
    b.input1 = static_cast<int16_t>(in1);
    // Input number 0 means not connected. The second Constant still exists for one-input kinds,
    // but stays unwired.
    b.input2 = static_cast<int16_t>(isTwoInputKind(kind) ? in2 : 0);
    b.paramCount = static_cast<int16_t>(params.size());
    if (!params.empty()) {
      // The parameters are copied into the program's heap, so a kind that overwrites its own
      // parameter changes this copy and not the case table.
      b.params = static_cast<Single*>(heapTake(params.size() * sizeof(Single)));
      for (size_t i = 0; i < params.size(); ++i) b.params[i] = params[i];
    }
    return appendBlock(b);
  }

  // Compiles the model and gives it an OutputTable.
  static void prepare() {
    ASSERT_TRUE(compileModel());
    // One Single per block, so every block must be appended before this: three blocks take 12
    // bytes.
    equations.outputTableSize = diagram.blockCount * sizeof(Single);
    equations.outputTable = static_cast<Single*>(heapTake(equations.outputTableSize));
  }

  // Evaluates the whole model once, not just the given block; the number only selects which output
  // is returned. Outputs of other blocks can be read with blockOutput() afterwards.
  static Result evaluate(int block, Single t, std::vector<Single> x) {
    // The -999 fill makes a derivative that was never written stand out. The extra element keeps
    // the buffer non-empty for models without states and is cut off again below.
    std::vector<Single> dx(x.size() + 1, -999.0f);
    evaluateModel(t, x.data(), dx.data());
    dx.resize(x.size());
    return {blockOutput(block), dx};
  }
};

const Single e1 = 2.718281828f;

// Expected values follow from the parameters by hand. The first-order lag {2, 0.5} with u = 1 and
// x = 0.2 gives (2 * 1 - 0.2) / 0.5 = 3.6. The dead zone {2, -1, 1} at u = -3 gives 2 * (-3 + 1) =
// -4. A table lists its breakpoints first and then as many values; where a breakpoint repeats, as
// in {0, 1, 1, 2} with {0, 10, 20, 0}, u = 1 takes the later value, 20.
const EquationCase cases[] = {
    {"lag as transfer function", 1, {0, 1, 1, 1, 1, 0, 0}, 2, 0, 0, {0.5f}, 0.5f, {1.5f}},
    {"gain of transfer function", 1, {0, 2, 1, 1, 1, 0, 0}, 2, 0, 0, {0.5f}, 0.5f, {3.5f}},
    {"proper transfer function", 1, {1, 1, 1, 0, 1, 1, 0, 0}, 2, 0, 0, {0.5f}, 1.5f, {1.5f}},
    {"second-order transfer function", 1, {1, 1, 1, 3, 1, 3, 2, 0, 0, 0}, 10, 0, 0, {2, 1}, 5, {2, 2}},
    {"integrator", 2, {3, 0}, 2, 0, 0, {0.7f}, 0.7f, {6}},
    {"first-order lag", 3, {2, 0.5f, 0}, 1, 0, 0, {0.2f}, 0.2f, {3.6f}},
    {"oscillatory link", 4, {1, 0.5f, 0.3f, 0, 0}, 3, 0, 0, {1, 2}, 1, {2, 5.6f}},
    {"lead-lag", 5, {2, 3, 0.5f, 0}, 1, 0, 0, {1}, 7, {2}},
    {"Pade delay", 6, {1, 0.5f, 0}, 4, 0, 0, {1}, 0, {4}},
    {"two lags", 7, {2, 0.5f, 0.25f, 0, 0}, 1, 0, 0, {1, 3}, 1, {4, -4}},
    {"integrator with lag", 8, {2, 0.5f, 0, 0}, 2, 0, 0, {1, 3}, 1, {3, 2}},
    {"integrator with oscillation", 9, {1, 0.5f, 0.5f, 0, 0, 0}, 4, 0, 0, {1, 2, 3}, 1, {2, 3, 2}},
    {"forced oscillatory link", 10, {1, 2, 0.5f, 0.5f, 0, 0}, 3, 0, 0, {1, 2}, 5, {2, 4}},
    {"mean square", 11, {0}, 3, 0, 2, {6}, 3, {9}},
    {"mean square at t = 0", 11, {0}, 3, 0, 0, {6}, 6, {9}},
    {"real differentiator", 12, {2, 0.5f, 0}, 1, 0, 0, {1}, 2, {2}},
    {"constant", 13, {4.5f}, 0, 0, 7, {}, 4.5f, {}},
    {"ramp", 14, {2}, 0, 0, 1.5f, {}, 3, {}},
    {"parabola", 15, {2}, 0, 0, 3, {}, 9, {}},
    {"sine source", 16, {2}, 0, 0, 0.25f, {}, 0.479425539f, {}},
    {"square wave at 0", 17, {1}, 0, 0, 0, {}, 1, {}},
    {"square wave, first half", 17, {1}, 0, 0, 1, {}, 1, {}},
    {"square wave, second half", 17, {1}, 0, 0, 4, {}, -1, {}},
    {"square wave, negative time", 17, {1}, 0, 0, -1, {}, 1, {}},
    {"triangle rising", 18, {1}, 0, 0, 1, {}, 0.159154937f, {}},
    {"triangle falling", 18, {1}, 0, 0, 4, {}, 0.5f - 0.636619772f, {}},
    {"triangle last quarter", 18, {1}, 0, 0, 5.5f, {}, 0.875352055f - 1, {}},
    {"sawtooth", 19, {1}, 0, 0, 1, {}, 0.159154937f, {}},
    {"sawtooth past 2^31 periods", 19, {1e30f}, 0, 0, 1, {}, 0, {}},
    {"clock", 20, {}, 0, 0, 2.25f, {}, 2.25f, {}},
    {"difference", 23, {}, 5, 3, 0, {}, 2, {}},
    {"sum", 24, {}, 5, 3, 0, {}, 8, {}},
    {"product", 25, {}, 5, 3, 0, {}, 15, {}},
    {"quotient", 26, {}, 6, 3, 0, {}, 2, {}},
    {"quotient 0 / 0", 26, {}, 0, 0, 0, {}, 0, {}},
    {"quotient -3 / 0", 26, {}, -3, 0, 0, {}, -1e37f, {}},
    {"quotient 3 / 0", 26, {}, 3, 0, 0, {}, 1e37f, {}},
    {"square law", 27, {2}, 3, 0, 0, {}, 18, {}},
    {"square root of |u|", 28, {2}, -9, 0, 0, {}, 6, {}},
    {"exponential", 29, {2}, 1, 0, 0, {}, 2 * e1, {}},
    {"natural log of |u|", 30, {2}, -2, 0, 0, {}, 1.38629436f, {}},
    {"decimal log of |u|", 31, {3}, -1000, 0, 0, {}, 9, {}},
    {"sine function", 32, {2}, 0.5f, 0, 0, {}, 0.958851077f, {}},
    {"cosine function", 33, {2}, 0.5f, 0, 0, {}, 1.75516512f, {}},
    {"tangent at 0", 34, {}, 0, 0, 0, {}, 0, {}},
    {"tangent", 34, {}, 0.5f, 0, 0, {}, 0.54630249f, {}},
    {"arc tangent", 35, {}, 1, 0, 0, {}, 0.785398163f, {}},
    {"absolute value", 36, {}, -2.5f, 0, 0, {}, 2.5f, {}},
    {"and, both >= 0", 37, {}, 1, 0, 0, {}, 1, {}},
    {"and, one < 0", 37, {}, -1, 0, 0, {}, 0, {}},
    {"or, one >= 0", 38, {}, -1, 0, 0, {}, 1, {}},
    {"or, both < 0", 38, {}, -1, -1, 0, {}, 0, {}},
    {"not of 0", 39, {}, 0, 0, 0, {}, 1, {}},
    {"not of 0.5", 39, {}, 0.5f, 0, 0, {}, 0, {}},
    {"running minimum, new", 40, {2}, 1, 0, 0, {}, 1, {}},
    {"running minimum, kept", 40, {2}, 3, 0, 0, {}, 2, {}},
    {"running maximum", 41, {2}, 3, 0, 0, {}, 3, {}},
    {"switch on", 42, {}, 5, 1, 0, {}, 5, {}},
    {"switch off", 42, {}, 5, 0, 0, {}, 0, {}},
    {"gain", 43, {2.5f}, 2, 0, 0, {}, 5, {}},
    {"saturation low", 44, {2, -1, 1}, -3, 0, 0, {}, -2, {}},
    {"saturation linear", 44, {2, -1, 1}, 0.5f, 0, 0, {}, 1, {}},
    {"saturation at P3", 44, {2, -1, 1}, 1, 0, 0, {}, 2, {}},
    {"saturation high", 44, {2, -1, 1}, 3, 0, 0, {}, 2, {}},
    {"dead zone low", 45, {2, -1, 1}, -3, 0, 0, {}, -4, {}},
    {"dead zone inside", 45, {2, -1, 1}, 0.5f, 0, 0, {}, 0, {}},
    {"dead zone high", 45, {2, -1, 1}, 3, 0, 0, {}, 4, {}},
    {"dead zone with saturation, low limit", 46, {2, -3, -1, 1, 3}, -4, 0, 0, {}, -4, {}},
    {"dead zone with saturation, low slope", 46, {2, -3, -1, 1, 3}, -2, 0, 0, {}, -2, {}},
    {"dead zone with saturation, zone", 46, {2, -3, -1, 1, 3}, 0, 0, 0, {}, 0, {}},
    {"dead zone with saturation, high slope", 46, {2, -3, -1, 1, 3}, 2, 0, 0, {}, 2, {}},
    {"dead zone with saturation, high limit", 46, {2, -3, -1, 1, 3}, 5, 0, 0, {}, 4, {}},
    {"ideal relay at 0", 47, {3, -2}, 0, 0, 0, {}, 3, {}},
    {"ideal relay below", 47, {3, -2}, -1, 0, 0, {}, -2, {}},
    {"hysteresis holds", 48, {-1, 1, 1}, 0, 0, 0, {}, 1, {}},
    {"hysteresis low", 48, {-1, 1, 1}, -2, 0, 0, {}, -1, {}},
    {"hysteresis high", 48, {-1, 1, -1}, 2, 0, 0, {}, 1, {}},
    {"three-position low", 49, {-2, -1, 1, 2, 0.5f}, -3, 0, 0, {}, -1, {}},
    {"three-position lower hold", 49, {-2, -1, 1, 2, 0.5f}, -1.5f, 0, 0, {}, 0.5f, {}},
    {"three-position zero", 49, {-2, -1, 1, 2, 0.5f}, 0, 0, 0, {}, 0, {}},
    {"three-position upper hold", 49, {-2, -1, 1, 2, 0.5f}, 1.5f, 0, 0, {}, 0.5f, {}},
    {"three-position high", 49, {-2, -1, 1, 2, 0.5f}, 3, 0, 0, {}, 1, {}},
    {"backlash holds", 50, {1, 0.5f, 0}, 0.2f, 0, 0, {}, 0, {}},
    {"backlash pushed up", 50, {1, 0.5f, 0}, 1, 0, 0, {}, 0.5f, {}},
    {"backlash pushed down", 50, {2, 0.5f, 0}, -1, 0, 0, {}, -1, {}},
    {"two slopes below 0", 51, {2, 3}, -1, 0, 0, {}, -2, {}},
    {"two slopes above 0", 51, {2, 3}, 2, 0, 0, {}, 6, {}},
    {"table inside", 52, {0, 1, 2, 0, 10, 0}, 0.5f, 0, 0, {}, 5, {}},
    {"table falling part", 52, {0, 1, 2, 0, 10, 0}, 1.5f, 0, 0, {}, 5, {}},
    {"table upper end excluded", 52, {0, 1, 2, 0, 10, 0}, 2, 0, 0, {}, 0, {}},
    {"table below", 52, {0, 1, 2, 0, 10, 0}, -1, 0, 0, {}, 0, {}},
    {"table zero interval", 52, {0, 1, 1, 2, 0, 10, 20, 0}, 1, 0, 0, {}, 20, {}},
};

TEST_F(EquationTest, EveryKindFollowsItsEquation) {
  for (const EquationCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Block numbers restart and the heap is emptied for each case, so nothing remembered by the
    // previous block reaches this one.
    resetAll();
    int block = build(c.kind, c.params, c.u, c.u2);
    prepare();
    Result r = evaluate(block, c.t, c.states);
    // Only the quotient's substitutes for division by zero, 1e37 and -1e37, are this large, and
    // they must match exactly. Other outputs get a tolerance that is absolute up to 1 and relative
    // above it: for 18 it is 3.6e-5.
    if (std::fabs(c.y) >= 1e30f)
      EXPECT_EQ(r.y, c.y);
    else
      EXPECT_NEAR(r.y, c.y, 2e-6f * std::max(1.0f, std::fabs(c.y)));
    // The size of dx comes from the case's own states, so this checks that the row is consistent
    // before the loop indexes both lists.
    ASSERT_EQ(r.dx.size(), c.derivatives.size());
    for (size_t i = 0; i < r.dx.size(); ++i) EXPECT_NEAR(r.dx[i], c.derivatives[i], 2e-6f) << "x" << i + 1;
  }
}

// These kinds keep their memory in one of their own parameters, so an evaluation changes the model
// itself. The relay {-1, 1, 1} at u = -2 switches to -1 and stores that in parameter 2, counted
// from 0.
TEST_F(EquationTest, MemoryKindsWriteTheirParameter) {
  struct Memory {
    int kind;
    std::vector<Single> params;
    Single u;
    int written;  // the parameter that holds the memory
    Single after;
  };
  const Memory memories[] = {{40, {2}, 1, 0, 1},           {41, {2}, 3, 0, 3},
                             {48, {-1, 1, 1}, -2, 2, -1},  {49, {-2, -1, 1, 2, 0.5f}, 3, 4, 1},
                             {50, {1, 0.5f, 0}, 1, 2, 0.5f}};
  for (const Memory& m : memories) {
    SCOPED_TRACE(m.kind);
    resetAll();
    int block = build(m.kind, m.params, m.u, 0);
    prepare();
    evaluate(block, 0, {});
    EXPECT_FLOAT_EQ(param(block, m.written), m.after);
  }
}

// The ramp with slope -1 lets the time argument set the relay's input, so one model serves the
// whole sweep without being rebuilt.
TEST_F(EquationTest, HysteresisRelaySweepHoldsItsState) {
  int source = add(14, {-1});  // u = -t
  int relay = add(48, {-1, 1, 1}, source);
  prepare();
  // Sweeping from 2 down to -2 and back up: +1 until below -1, then -1 until above 1.
  std::vector<std::pair<Single, Single>> sweep = {{-2, 1},   {-0.5f, 1}, {0.9f, 1},  {1.1f, -1},
                                                  {0, -1},   {-0.9f, -1}, {-1.1f, 1}, {0, 1}};
  // The order of the points matters, because each evaluation starts from the state the previous
  // one left in the relay. At t = 0 the input is 0 both times, yet the output is -1 after the
  // switch at u = -1.1 and 1 after the switch back at u = 1.1.
  for (auto [t, expected] : sweep) {
    evaluate(relay, t, {});
    EXPECT_EQ(blockOutput(relay), expected) << "u = " << -t;
  }
}

// Checks bounds only, not the distribution. The lower bound may be reached, the upper one may not:
// {0, 1} must stay in [0, 1) and {1, 3} in [-1, 1).
TEST_F(EquationTest, UniformNoiseStaysInItsRange) {
  int a = add(21, {0, 1});
  int b = add(21, {1, 3});
  prepare();
  for (int i = 0; i < 2000; ++i) {
    evaluate(a, 0, {});
    EXPECT_GE(blockOutput(a), 0.0f);
    EXPECT_LT(blockOutput(a), 1.0f);
    EXPECT_GE(blockOutput(b), -1.0f);
    EXPECT_LT(blockOutput(b), 1.0f);
  }
}

TEST_F(EquationTest, NormalNoiseBlocksShareTheKeptDeviate) {
  int a = add(22, {0});
  int b = add(22, {100});  // receives the deviate kept by a, formed with a's mean
  prepare();
  double sum = 0, squares = 0;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    evaluate(a, 0, {});
    // With its own mean of 100 block b would fail this at once; it passes because its value was
    // formed with a's mean of 0.
    EXPECT_LT(std::fabs(blockOutput(b)), 10.0f);
    // The two blocks use up the deviates in pairs, so none may be left over after an evaluation.
    // Otherwise a would receive the kept one next time and b's mean would come into play.
    EXPECT_FALSE(equations.normalPending);
    sum += blockOutput(a) + blockOutput(b);
    squares += blockOutput(a) * blockOutput(a) + blockOutput(b) * blockOutput(b);
  }
  // Both blocks count as one sample of 8000 values with mean 0 and variance 1. The standard error
  // is about 0.011 for the mean and 0.016 for the variance, so the tolerances are roughly four to
  // five times that.
  double mean = sum / (2 * n);
  EXPECT_NEAR(mean, 0, 0.05);
  EXPECT_NEAR(squares / (2 * n) - mean * mean, 1, 0.08);
}

// The times run from -18.5 to about 18.46, so the bound is also checked for negative time, which
// the table's triangle rows leave out.
TEST_F(EquationTest, TriangleWaveStaysWithinAQuarter) {
  int tri = add(18, {3.7f});
  prepare();
  for (int i = -500; i < 500; ++i) {
    evaluate(tri, i * 0.037f, {});
    EXPECT_LE(std::fabs(blockOutput(tri)), 0.25f);
  }
}

TEST_F(EquationTest, NonFiniteOutputsAreLeftForTheRunToCatch) {
  // The logarithm of 0, an exponential beyond the single range, a zero time constant.
  int zero = add(13, {0});
  int big = add(13, {200});
  int log = add(30, {1}, zero);
  int exp = add(29, {1}, big);
  int lag = add(5, {1, 0, 0, 0}, big);  // lead-lag with T = 0 writes its output directly
  prepare();
  // The single state value belongs to the lead-lag block, the only one here that has a state.
  evaluate(log, 0, {0});
  EXPECT_TRUE(std::isinf(blockOutput(log)));
  EXPECT_TRUE(std::isinf(blockOutput(exp)));
  EXPECT_FALSE(std::isfinite(blockOutput(lag)));
  // Three outputs are non-finite at this point; the one reported must be the logarithm, which was
  // added before the other two.
  EXPECT_EQ(firstNonFiniteOutput(), log);
}
}  // namespace

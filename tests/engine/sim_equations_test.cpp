/*
 * Checks what a single evaluation of a model yields: block outputs and state derivatives for a
 * given time and given states. A test adds blocks to an empty diagram, calls prepare to compile it
 * and attach an output table, then calls evaluate once or many times. That order matters, because
 * the table is sized from the finished diagram. The diagram and the evaluator's data are globals,
 * so tests that loop over several models call resetAll before they build the next one. Blocks with
 * memory keep it in their parameters, so one evaluation can influence the next until that reset.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>
#include "sim_fixture.h"
#include "model/kind_table.h"

using namespace BlockKind;  // the kinds by name

namespace {
// One row of the table: the inputs, time and states go in, and y and the derivatives are expected
// back. states and derivatives must have the same length, one entry for each state of the block;
// both stay empty for a block without states.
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

  // Returns the number of the block under test. After a reset a difference of 5 and 3 becomes
  // block 3, fed by Constant blocks 1 and 2, while a source becomes block 1 with both inputs 0.
  static int build(int kind, const std::vector<Single>& params, Single u, Single u2) {
    int in1 = 0, in2 = 0;
    if (!isSourceKind(kind)) {
      in1 = add(Constant, {u});
      in2 = add(Constant, {u2});
    }
    Block b;
    b.type = static_cast<BlockType>(kind);
    b.input1 = static_cast<int16_t>(in1);
    // A one-input kind still gets its second Constant in the diagram, but input 2 stays 0, so u2
    // cannot reach it.
    b.input2 = static_cast<int16_t>(isTwoInputKind(kind) ? in2 : 0);
    b.paramCount = static_cast<int16_t>(params.size());
    if (!params.empty()) {
      // The values are copied one by one into storage of the block's own. Memory kinds overwrite a
      // parameter during evaluation, and the constant case rows must not change with it.
      b.params = static_cast<Single*>(heapTake(params.size() * sizeof(Single)));
      for (size_t i = 0; i < params.size(); ++i) b.params[i] = params[i];
    }
    return appendBlock(b);
  }

  // Compiles the model and gives it an OutputTable.
  static void prepare() {
    // A fatal assertion returns from the enclosing function, which therefore has to be void; the
    // block number comes from build instead.
    ASSERT_TRUE(compileModel());
    // The size is in bytes, one Single per block, and is read from the current block count. Blocks
    // added after this call would have no place in the table.
    equations.outputTableSize = diagram.blockCount * sizeof(Single);
    equations.outputTable = static_cast<Single*>(heapTake(equations.outputTableSize));
  }

  // Takes the states by value, because evaluateModel receives a plain pointer to them and the
  // caller's case data is const. x must hold as many values as the compiled model has states.
  static Result evaluate(int block, Single t, std::vector<Single> x) {
    // The filler -999 exposes a derivative that was not written, since it matches no expected
    // value. The extra element gives dx real storage even for a model without states, and the
    // resize below drops it again.
    std::vector<Single> dx(x.size() + 1, -999.0f);
    evaluateModel(t, x.data(), dx.data());
    dx.resize(x.size());
    return {blockOutput(block), dx};
  }
};

const Single e1 = 2.718281828f;

// Expected values are worked out by hand. The second-order transfer function is (s + 3) / (s^2 +
// 3s + 2) with u = 10 and states 2 and 1: x1' = 10 - 3*2 - 2*1 = 2, x2' = x1 = 2 and y = 2 + 3*1 =
// 5. Table functions list their arguments first and then as many values, so 0, 1, 2, 0, 10, 0 at u
// = 0.5 gives 5. Periodic sources take an angular frequency: a square wave of 1 is negative at t =
// 4, which lies between pi and 2 pi.
const EquationCase cases[] = {
    {"lag as transfer function", TransferFunctionBlock, {0, 1, 1, 1, 1, 0, 0}, 2, 0, 0, {0.5f}, 0.5f, {1.5f}},
    {"gain of transfer function", TransferFunctionBlock, {0, 2, 1, 1, 1, 0, 0}, 2, 0, 0, {0.5f}, 0.5f, {3.5f}},
    {"proper transfer function", TransferFunctionBlock, {1, 1, 1, 0, 1, 1, 0, 0}, 2, 0, 0, {0.5f}, 1.5f, {1.5f}},
    {"second-order transfer function", TransferFunctionBlock, {1, 1, 1, 3, 1, 3, 2, 0, 0, 0}, 10, 0, 0, {2, 1}, 5, {2, 2}},
    {"integrator", Integrator, {3, 0}, 2, 0, 0, {0.7f}, 0.7f, {6}},
    {"first-order lag", FirstOrderLag, {2, 0.5f, 0}, 1, 0, 0, {0.2f}, 0.2f, {3.6f}},
    {"oscillatory link", OscillatoryLink, {1, 0.5f, 0.3f, 0, 0}, 3, 0, 0, {1, 2}, 1, {2, 5.6f}},
    {"lead-lag", LeadLag, {2, 3, 0.5f, 0}, 1, 0, 0, {1}, 7, {2}},
    {"Pade delay", PadeDelay, {1, 0.5f, 0}, 4, 0, 0, {1}, 0, {4}},
    {"two lags", TwoLags, {2, 0.5f, 0.25f, 0, 0}, 1, 0, 0, {1, 3}, 1, {4, -4}},
    {"integrator with lag", IntegratorWithLag, {2, 0.5f, 0, 0}, 2, 0, 0, {1, 3}, 1, {3, 2}},
    {"integrator with oscillation", IntegratorWithOscillation, {1, 0.5f, 0.5f, 0, 0, 0}, 4, 0, 0, {1, 2, 3}, 1, {2, 3, 2}},
    {"forced oscillatory link", ForcedOscillatoryLink, {1, 2, 0.5f, 0.5f, 0, 0}, 3, 0, 0, {1, 2}, 5, {2, 4}},
    {"mean square", MeanSquare, {0}, 3, 0, 2, {6}, 3, {9}},
    {"mean square at t = 0", MeanSquare, {0}, 3, 0, 0, {6}, 6, {9}},
    {"real differentiator", RealDifferentiator, {2, 0.5f, 0}, 1, 0, 0, {1}, 2, {2}},
    {"constant", Constant, {4.5f}, 0, 0, 7, {}, 4.5f, {}},
    {"ramp", Ramp, {2}, 0, 0, 1.5f, {}, 3, {}},
    {"parabola", Parabola, {2}, 0, 0, 3, {}, 9, {}},
    {"sine source", SineSource, {2}, 0, 0, 0.25f, {}, 0.479425539f, {}},
    {"square wave at 0", SquareWave, {1}, 0, 0, 0, {}, 1, {}},
    {"square wave, first half", SquareWave, {1}, 0, 0, 1, {}, 1, {}},
    {"square wave, second half", SquareWave, {1}, 0, 0, 4, {}, -1, {}},
    {"square wave, negative time", SquareWave, {1}, 0, 0, -1, {}, 1, {}},
    {"triangle rising", TriangleWave, {1}, 0, 0, 1, {}, 0.159154937f, {}},
    {"triangle falling", TriangleWave, {1}, 0, 0, 4, {}, 0.5f - 0.636619772f, {}},
    {"triangle last quarter", TriangleWave, {1}, 0, 0, 5.5f, {}, 0.875352055f - 1, {}},
    {"sawtooth", Sawtooth, {1}, 0, 0, 1, {}, 0.159154937f, {}},
    {"sawtooth past 2^31 periods", Sawtooth, {1e30f}, 0, 0, 1, {}, 0, {}},
    {"clock", Clock, {}, 0, 0, 2.25f, {}, 2.25f, {}},
    {"difference", Difference, {}, 5, 3, 0, {}, 2, {}},
    {"sum", Sum, {}, 5, 3, 0, {}, 8, {}},
    {"product", Product, {}, 5, 3, 0, {}, 15, {}},
    {"quotient", Quotient, {}, 6, 3, 0, {}, 2, {}},
    {"quotient 0 / 0", Quotient, {}, 0, 0, 0, {}, 0, {}},
    {"quotient -3 / 0", Quotient, {}, -3, 0, 0, {}, -1e37f, {}},
    {"quotient 3 / 0", Quotient, {}, 3, 0, 0, {}, 1e37f, {}},
    {"square law", SquareLaw, {2}, 3, 0, 0, {}, 18, {}},
    {"square root of |u|", SquareRoot, {2}, -9, 0, 0, {}, 6, {}},
    {"exponential", Exponential, {2}, 1, 0, 0, {}, 2 * e1, {}},
    {"natural log of |u|", NaturalLog, {2}, -2, 0, 0, {}, 1.38629436f, {}},
    {"decimal log of |u|", DecimalLog, {3}, -1000, 0, 0, {}, 9, {}},
    {"sine function", SineFunction, {2}, 0.5f, 0, 0, {}, 0.958851077f, {}},
    {"cosine function", CosineFunction, {2}, 0.5f, 0, 0, {}, 1.75516512f, {}},
    {"tangent at 0", TangentFunction, {}, 0, 0, 0, {}, 0, {}},
    {"tangent", TangentFunction, {}, 0.5f, 0, 0, {}, 0.54630249f, {}},
    {"arc tangent", ArcTangentFunction, {}, 1, 0, 0, {}, 0.785398163f, {}},
    {"absolute value", AbsoluteValue, {}, -2.5f, 0, 0, {}, 2.5f, {}},
    {"and, both >= 0", LogicalAnd, {}, 1, 0, 0, {}, 1, {}},
    {"and, one < 0", LogicalAnd, {}, -1, 0, 0, {}, 0, {}},
    {"or, one >= 0", LogicalOr, {}, -1, 0, 0, {}, 1, {}},
    {"or, both < 0", LogicalOr, {}, -1, -1, 0, {}, 0, {}},
    {"not of 0", LogicalNot, {}, 0, 0, 0, {}, 1, {}},
    {"not of 0.5", LogicalNot, {}, 0.5f, 0, 0, {}, 0, {}},
    {"running minimum, new", RunningMinimum, {2}, 1, 0, 0, {}, 1, {}},
    {"running minimum, kept", RunningMinimum, {2}, 3, 0, 0, {}, 2, {}},
    {"running maximum", RunningMaximum, {2}, 3, 0, 0, {}, 3, {}},
    {"switch on", Switch, {}, 5, 1, 0, {}, 5, {}},
    {"switch off", Switch, {}, 5, 0, 0, {}, 0, {}},
    {"gain", Gain, {2.5f}, 2, 0, 0, {}, 5, {}},
    {"saturation low", Saturation, {2, -1, 1}, -3, 0, 0, {}, -2, {}},
    {"saturation linear", Saturation, {2, -1, 1}, 0.5f, 0, 0, {}, 1, {}},
    {"saturation at P3", Saturation, {2, -1, 1}, 1, 0, 0, {}, 2, {}},
    {"saturation high", Saturation, {2, -1, 1}, 3, 0, 0, {}, 2, {}},
    {"dead zone low", DeadZone, {2, -1, 1}, -3, 0, 0, {}, -4, {}},
    {"dead zone inside", DeadZone, {2, -1, 1}, 0.5f, 0, 0, {}, 0, {}},
    {"dead zone high", DeadZone, {2, -1, 1}, 3, 0, 0, {}, 4, {}},
    {"dead zone with saturation, low limit", DeadZoneWithSaturation, {2, -3, -1, 1, 3}, -4, 0, 0, {}, -4, {}},
    {"dead zone with saturation, low slope", DeadZoneWithSaturation, {2, -3, -1, 1, 3}, -2, 0, 0, {}, -2, {}},
    {"dead zone with saturation, zone", DeadZoneWithSaturation, {2, -3, -1, 1, 3}, 0, 0, 0, {}, 0, {}},
    {"dead zone with saturation, high slope", DeadZoneWithSaturation, {2, -3, -1, 1, 3}, 2, 0, 0, {}, 2, {}},
    {"dead zone with saturation, high limit", DeadZoneWithSaturation, {2, -3, -1, 1, 3}, 5, 0, 0, {}, 4, {}},
    {"ideal relay at 0", IdealRelay, {3, -2}, 0, 0, 0, {}, 3, {}},
    {"ideal relay below", IdealRelay, {3, -2}, -1, 0, 0, {}, -2, {}},
    {"hysteresis holds", HysteresisRelay, {-1, 1, 1}, 0, 0, 0, {}, 1, {}},
    {"hysteresis low", HysteresisRelay, {-1, 1, 1}, -2, 0, 0, {}, -1, {}},
    {"hysteresis high", HysteresisRelay, {-1, 1, -1}, 2, 0, 0, {}, 1, {}},
    {"three-position low", ThreePositionRelay, {-2, -1, 1, 2, 0.5f}, -3, 0, 0, {}, -1, {}},
    {"three-position lower hold", ThreePositionRelay, {-2, -1, 1, 2, 0.5f}, -1.5f, 0, 0, {}, 0.5f, {}},
    {"three-position zero", ThreePositionRelay, {-2, -1, 1, 2, 0.5f}, 0, 0, 0, {}, 0, {}},
    {"three-position upper hold", ThreePositionRelay, {-2, -1, 1, 2, 0.5f}, 1.5f, 0, 0, {}, 0.5f, {}},
    {"three-position high", ThreePositionRelay, {-2, -1, 1, 2, 0.5f}, 3, 0, 0, {}, 1, {}},
    {"backlash holds", Backlash, {1, 0.5f, 0}, 0.2f, 0, 0, {}, 0, {}},
    {"backlash pushed up", Backlash, {1, 0.5f, 0}, 1, 0, 0, {}, 0.5f, {}},
    {"backlash pushed down", Backlash, {2, 0.5f, 0}, -1, 0, 0, {}, -1, {}},
    {"two slopes below 0", TwoSlopeGain, {2, 3}, -1, 0, 0, {}, -2, {}},
    {"two slopes above 0", TwoSlopeGain, {2, 3}, 2, 0, 0, {}, 6, {}},
    {"table inside", TableFunction, {0, 1, 2, 0, 10, 0}, 0.5f, 0, 0, {}, 5, {}},
    {"table falling part", TableFunction, {0, 1, 2, 0, 10, 0}, 1.5f, 0, 0, {}, 5, {}},
    {"table upper end excluded", TableFunction, {0, 1, 2, 0, 10, 0}, 2, 0, 0, {}, 0, {}},
    {"table below", TableFunction, {0, 1, 2, 0, 10, 0}, -1, 0, 0, {}, 0, {}},
    {"table zero interval", TableFunction, {0, 1, 1, 2, 0, 10, 20, 0}, 1, 0, 0, {}, 20, {}},
};

TEST_F(EquationTest, EveryKindFollowsItsEquation) {
  for (const EquationCase& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp resets only once for the whole test, so each row clears the diagram itself; otherwise
    // the blocks of earlier rows would be compiled along with it.
    resetAll();
    int block = build(c.kind, c.params, c.u, c.u2);
    prepare();
    Result r = evaluate(block, c.t, c.states);
    // The huge results of a division by zero are fixed limits and must match exactly; a relative
    // tolerance would let 1e37 be off by 2e31. Other results may differ by 2e-6, scaled up with
    // the size above 1: 3.6e-5 for an expected 18.
    if (std::fabs(c.y) >= 1e30f)
      EXPECT_EQ(r.y, c.y);
    else
      EXPECT_NEAR(r.y, c.y, 2e-6f * std::max(1.0f, std::fabs(c.y)));
    // evaluate returns as many derivatives as it got states, so this catches a row whose two lists
    // differ in length before the loop indexes them.
    ASSERT_EQ(r.dx.size(), c.derivatives.size());
    for (size_t i = 0; i < r.dx.size(); ++i) EXPECT_NEAR(r.dx[i], c.derivatives[i], 2e-6f) << "x" << i + 1;
  }
}

// A factor of exactly 1 (a gain, a saturation's slope, a product's other input, a square law's
// factor) gives the multiplication's bits for every kind of input.
TEST_F(EquationTest, AFactorOfOneGivesTheProductsBits) {
  // An ordinary value, a negative zero, two subnormals, a value near the top of the single range,
  // an infinity and a NaN: inputs where a shortcut for the factor 1 could differ from a real
  // multiplication.
  const Single inputs[] = {0.3f,    -0.0f,     1e-45f,
                           1e-40f,  3.4e38f,   -INFINITY,
                           std::numeric_limits<Single>::quiet_NaN()};
  struct Factor {
    const char* name;
    int kind;
    std::vector<Single> params;
  };
  // The infinite limits keep the saturation on its linear part. The product has no parameter for
  // its factor and gets the 1 through its second input.
  const Factor factors[] = {{"gain", Gain, {1}},
                            {"saturation", Saturation, {1, -INFINITY, INFINITY}},
                            {"product", Product, {}},
                            {"square law", SquareLaw, {1}}};
  for (const Factor& f : factors) {
    for (Single u : inputs) {
      SCOPED_TRACE(std::string(f.name) + " of " + std::to_string(u));
      if (f.kind == Saturation && u != u) continue;  // a NaN is beyond either limit
      resetAll();
      int block = build(f.kind, f.params, u, 1.0f);
      prepare();
      volatile Extended wide = u;  // the multiplication as written, not folded away
      // The product is formed in Extended and narrowed once at the end. For the square law this is
      // u * u, so 3.4e38 ends as infinity and 1e-45 as zero.
      Single want = static_cast<Single>(f.kind == SquareLaw ? wide * u : wide * 1.0f);
      // Bits are compared because == would call -0 and +0 equal and a NaN different from itself.
      EXPECT_EQ(singleBits(evaluate(block, 0, {}).y), singleBits(want));
    }
  }
}

TEST_F(EquationTest, MemoryKindsWriteTheirParameter) {
  struct Memory {
    int kind;
    std::vector<Single> params;
    Single u;
    int written;  // the parameter that holds the memory
    Single after;
  };
  // written counts from 0. In the third row the input -2 lies below the lower threshold -1, so
  // parameter 2 goes from 1 to -1. In the last row the input 1 with a half-width of 0.5 drags the
  // memory from 0 to 0.5.
  const Memory memories[] = {{40, {2}, 1, 0, 1},           {41, {2}, 3, 0, 3},
                             {48, {-1, 1, 1}, -2, 2, -1},  {49, {-2, -1, 1, 2, 0.5f}, 3, 4, 1},
                             {50, {1, 0.5f, 0}, 1, 2, 0.5f}};
  for (const Memory& m : memories) {
    SCOPED_TRACE(m.kind);
    resetAll();
    int block = build(m.kind, m.params, m.u, 0);
    prepare();
    evaluate(block, 0, {});
    // Reads the block's own parameter rather than its output, as that is where the next evaluation
    // finds the memory.
    EXPECT_FLOAT_EQ(param(block, m.written), m.after);
  }
}

TEST_F(EquationTest, HysteresisRelaySweepHoldsItsState) {
  int source = add(Ramp, {-1});  // u = -t
  int relay = add(HysteresisRelay, {-1, 1, 1}, source);
  prepare();
  // Sweeping from 2 down to -2 and back up: +1 until below -1, then -1 until above 1.
  std::vector<std::pair<Single, Single>> sweep = {{-2, 1},   {-0.5f, 1}, {0.9f, 1},  {1.1f, -1},
                                                  {0, -1},   {-0.9f, -1}, {-1.1f, 1}, {0, 1}};
  // The order of the points is part of the test, since each evaluation starts from the state the
  // previous one left. u = 0 occurs with both signs of the output: -1 after u = -1.1, and +1 after
  // u = 1.1. No reset may come between them.
  for (auto [t, expected] : sweep) {
    evaluate(relay, t, {});
    EXPECT_EQ(blockOutput(relay), expected) << "u = " << -t;
  }
}

TEST_F(EquationTest, UniformNoiseStaysInItsRange) {
  int a = add(UniformNoise, {0, 1});
  // The parameters 1 and 3 are not the ends of the range: this block is expected to stay from -1
  // up to, but not including, 1.
  int b = add(UniformNoise, {1, 3});
  prepare();
  for (int i = 0; i < 2000; ++i) {
    // One evaluation computes the whole model, so both blocks get a new value although only a is
    // named.
    evaluate(a, 0, {});
    EXPECT_GE(blockOutput(a), 0.0f);
    EXPECT_LT(blockOutput(a), 1.0f);
    EXPECT_GE(blockOutput(b), -1.0f);
    EXPECT_LT(blockOutput(b), 1.0f);
  }
}

TEST_F(EquationTest, NormalNoiseBlocksShareTheKeptDeviate) {
  int a = add(NormalNoise, {0});
  int b = add(NormalNoise, {100});  // receives the deviate kept by a, formed with a's mean
  prepare();
  double sum = 0, squares = 0;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    evaluate(a, 0, {});
    // A deviate formed with b's own parameter would lie near 100, so staying below 10 shows that
    // the mean of a was used.
    EXPECT_LT(std::fabs(blockOutput(b)), 10.0f);
    // Two noise blocks use up a pair of deviates in each evaluation. One left over would be handed
    // to a next time, and the two blocks would swap roles.
    EXPECT_FALSE(equations.normalPending);
    sum += blockOutput(a) + blockOutput(b);
    squares += blockOutput(a) * blockOutput(a) + blockOutput(b) * blockOutput(b);
  }
  double mean = sum / (2 * n);
  // With 8000 samples of unit variance the mean has a standard error of about 0.011 and the
  // variance one of about 0.016, so both bounds leave some four to five standard errors of room.
  EXPECT_NEAR(mean, 0, 0.05);
  EXPECT_NEAR(squares / (2 * n) - mean * mean, 1, 0.08);
}

TEST_F(EquationTest, TriangleWaveStaysWithinAQuarter) {
  int tri = add(TriangleWave, {3.7f});
  prepare();
  // The times run from -18.5 to about 18.5, almost 11 periods on either side of 0, with some 46
  // points per period. Negative times are covered too.
  for (int i = -500; i < 500; ++i) {
    evaluate(tri, i * 0.037f, {});
    EXPECT_LE(std::fabs(blockOutput(tri)), 0.25f);
  }
}

TEST_F(EquationTest, NonFiniteOutputsAreLeftForTheRunToCatch) {
  // The logarithm of 0, an exponential beyond the single range, a zero time constant.
  int zero = add(Constant, {0});
  // e^200 is about 7e86, while the single range ends near 3.4e38.
  int big = add(Constant, {200});
  int log = add(NaturalLog, {1}, zero);
  int exp = add(Exponential, {1}, big);
  int lag = add(LeadLag, {1, 0, 0, 0}, big);  // lead-lag with T = 0 writes its output directly
  prepare();
  // The one state belongs to the lead-lag; the other blocks here have none.
  evaluate(log, 0, {0});
  EXPECT_TRUE(std::isinf(blockOutput(log)));
  EXPECT_TRUE(std::isinf(blockOutput(exp)));
  EXPECT_FALSE(std::isfinite(blockOutput(lag)));
  // Three outputs are not finite, in blocks 3, 4 and 5; the logarithm, the lowest-numbered, must
  // be reported.
  EXPECT_EQ(firstNonFiniteOutput(), log);
}
// Every input reads the output its block has at that moment, however the evaluator comes by it:
// from the states (a block whose output is its first state), from the block evaluated just
// before, or from the OutputTable.
TEST_F(EquationTest, EveryInputReadsTheOutputOfItsBlock) {
  struct Wiring {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. They must run after
    // resetAll, as they add to the global diagram.
    int (*build)();  // the reader's block number
    Single t;
    std::vector<Single> states;
    Single y;  // the reader's output
  };
  // The values are chosen so that a wrong source shows. The mean square gives 3 / 1.5 = 2 and the
  // gain makes it 4, where reading the state would give 6. The lead-lag with state 1 gives 7,
  // hence 14 instead of 2.
  const Wiring wirings[] = {
      {"a mean square gives x / t, not its state",
       [] { return add(Gain, {2}, add(MeanSquare, {0}, add(Constant, {1}))); }, 1.5f, {3}, 4},
      {"a lead-lag's output is formed from its state",
       [] { return add(Gain, {2}, add(LeadLag, {2, 3, 0.5f, 0}, add(Constant, {1}))); }, 0, {1}, 14},
      {"a proper transfer function's output is formed from its state",
       [] { return add(Gain, {2}, add(TransferFunctionBlock, {1, 1, 1, 0, 1, 1, 0, 0}, add(Constant, {2}))); },
       0, {0.5f}, 3},
      {"blocks evaluated before the one just before",
       [] {
         int c = add(Constant, {5});
         int g1 = add(Gain, {3}, c);
         // Nothing reads this gain; it only separates g1 from the difference. The result is 5 - 15
         // = -10, whereas taking this block's output of 10 for g1 would give -5.
         add(Gain, {2}, c);
         return add(Difference, {}, c, g1);
       },
       0, {}, -10},
      {"a state and the block just before",
       [] {
         // The integrator is added without an input because the difference that feeds it does not
         // exist yet; connect closes the loop afterwards. With the state at 4 the gain gives 8 and
         // the difference 8 - 4 = 4.
         int x = add(Integrator, {1, 0});
         int g = add(Gain, {2}, x);
         int d = add(Difference, {}, g, x);
         connect(x, d);
         return d;
       },
       0, {4}, 4},
      {"the same state on both inputs",
       [] {
         int x = add(Integrator, {1, 0}, add(Constant, {0}));
         return add(Product, {}, x, x);
       },
       0, {-3}, 9},
  };
  for (const Wiring& w : wirings) {
    SCOPED_TRACE(w.name);
    resetAll();
    int reader = w.build();
    prepare();
    // Exact equality is fair here, as the inputs, intermediate values and results are all exactly
    // representable.
    EXPECT_EQ(evaluate(reader, w.t, w.states).y, w.y);
  }
}

// After an evaluation every output that is a state is in the OutputTable, whether its block is
// taken alone or in a run of its kind: a lone integrator, a lag after it, three integrators in
// a row.
TEST_F(EquationTest, EveryOutputThatIsAStateIsInTheTable) {
  int c = add(Constant, {1});
  int lone = add(Integrator, {1, 0}, c);
  // The lag reads the lone integrator, so a state output serves as the input of another block with
  // a state.
  std::vector<int> blocks = {lone, add(FirstOrderLag, {1, 1, 0}, lone)};
  for (int i = 0; i < 3; ++i) blocks.push_back(add(Integrator, {1, 0}, c));
  prepare();
  // There is one state per listed block, in the order the blocks were added. The values all
  // differ, so two exchanged table entries would fail the comparison.
  std::vector<Single> states = {1, 2, 3, 4, 5};
  // The returned result is not needed: the call fills the table for the whole model, and the loop
  // below reads it block by block.
  evaluate(lone, 0.5f, states);
  for (size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(blockOutput(blocks[i]), states[i]) << "block " << blocks[i];
}
}  // namespace

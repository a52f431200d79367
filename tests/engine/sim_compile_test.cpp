/*
 * Builds small diagrams by hand, compiles them, and checks either the resulting evaluation order
 * and state numbering or the message and block number of a refusal. The blocks are appended in
 * list order, and that order decides both which number a block gets and which fault is reported
 * first. Loops are closed with connect after both ends exist, because a block's number is known
 * only once it has been appended. The tests read the engine's shared compiled, runFaults and
 * diagram records directly, so cases that share one test call resetAll between them.
 */
#include <vector>
#include "sim_fixture.h"

using namespace BlockKind;  // the kinds by name

namespace {
using CompileTest = SimTest;

// Block numbers as placed, first evaluated first; the list index counts from 0 while block numbers
// start at 1.
std::vector<int> orderOfBlocks() {
  std::vector<int> order;
  for (int i = 0; i < compiled.orderCount; ++i) order.push_back(compiled.evaluationOrder[i].blockNumber);
  return order;
}

// Block numbers start at 1, so block 0 in the fault means that no particular block is to blame.
TEST_F(CompileTest, EmptyModelGivesMessage15) {
  EXPECT_FALSE(compileModel());
  EXPECT_EQ(runFaults.last.message, 15);
  EXPECT_EQ(runFaults.last.block, 0);
}

// With no states the list of state outputs stays a null pointer instead of an empty allocation, so
// a reader has to go by the count.
TEST_F(CompileTest, OneConstantIsOneRecordWithoutStates) {
  add(Constant, {1});
  ASSERT_TRUE(compileModel());
  EXPECT_EQ(compiled.orderCount, 1);
  EXPECT_EQ(compiled.stateCount, 0);
  EXPECT_EQ(compiled.stateOutputList, nullptr);
  EXPECT_TRUE(compiled.modelCompiled);
}

// Blocks 2, 1 and 4 form the loop sum, gain, lag, sum. It can be ordered because the lag's output
// is its state, known before the lag itself is evaluated.
TEST_F(CompileTest, SourcesFirstThenEachBlockAfterItsInputs) {
  int gain = add(Gain, {2});          // 1, fed by the sum
  int sum = add(Sum, {});            // 2, fed by 3 and 4
  int step = add(Constant, {1});          // 3
  int lag = add(FirstOrderLag, {1, 1, 0}, gain);  // 4, output from its state
  int clock = add(Clock, {});          // 5
  connect(gain, sum);
  connect(sum, step, lag);
  ASSERT_TRUE(compileModel());
  // The sum may read the lag before the lag is placed; the gain waits for the sum.
  EXPECT_EQ(orderOfBlocks(), (std::vector<int>{step, clock, sum, gain, lag}));
  // A block's order counts from 1 and must point back at its own record: the lag, block 4, is
  // placed fifth, so its record is evaluationOrder[4].
  for (int b = 1; b <= 5; ++b) EXPECT_EQ(compiled.evaluationOrder[blockNode(b)->order - 1].blockNumber, b);
  (void)clock;
}

// Each block's states follow those of the block evaluated before it: 1 and 2 for osc, 3 for mean,
// 4 and 5 for tf, 6 for lead.
TEST_F(CompileTest, StatesAreNumberedInEvaluationOrder) {
  int src = add(Constant, {1});
  int osc = add(OscillatoryLink, {1, 1, 0.5f, 0, 0}, src);         // 2 states, ordered first
  int mean = add(MeanSquare, {0}, osc);                      // 1 state, output x1/t
  int tf = add(TransferFunctionBlock, {0, 1, 1, 1, 2, 1, 0, 0, 0}, mean);  // n = 0, d = 2
  int lead = add(LeadLag, {1, 1, 1, 0}, tf);               // 1 state, direct output
  ASSERT_TRUE(compileModel());
  EXPECT_EQ(compiled.stateCount, 6);
  ASSERT_EQ(compiled.stateOutputCount, 4);
  struct Expected {
    int block, firstState, position;
  };
  // The magnitude of firstState is the number of the block's first state; mean and tf carry it
  // negated here. Positions count from 1 and begin at 2, since the constant is evaluated first and
  // has no entry.
  const Expected expected[] = {{osc, 1, 2}, {mean, -3, 3}, {tf, -4, 4}, {lead, 6, 5}};
  for (int i = 0; i < 4; ++i) {
    const StateOutputEntry& e = compiled.stateOutputList[i];
    EXPECT_EQ(e.blockNumber, expected[i].block);
    EXPECT_EQ(e.firstState, expected[i].firstState);
    EXPECT_EQ(e.position, expected[i].position);
  }
  // The evaluation record of tf holds the plain 4, although its entry in the state output list
  // holds -4.
  EXPECT_EQ(compiled.evaluationOrder[3].firstState, 4);
}

TEST_F(CompileTest, LoopsNeedAStateOnlyBlock) {
  struct LoopCase {
    const char* name;
    int kind;
    std::vector<Single> params;
    bool compiles;
  };
  const LoopCase loops[] = {
      {"integrator", Integrator, {1, 0}, true},
      {"first-order lag", FirstOrderLag, {1, 1, 0}, true},
      {"gain", Gain, {1}, false},
      {"lead-lag", LeadLag, {1, 1, 1, 0}, false},
      {"strictly proper transfer function", TransferFunctionBlock, {0, 1, 1, 1, 1, 0, 0}, true},
      {"transfer function with n = d", TransferFunctionBlock, {1, 1, 1, 0, 1, 1, 0, 0}, false},
  };
  // SetUp runs once for the whole test, so each case has to clear the previous model itself.
  for (const LoopCase& c : loops) {
    SCOPED_TRACE(c.name);
    resetAll();
    int sum = add(Sum, {});  // 1: Sum of the step and the loop block
    int step = add(Constant, {1});
    // The block is put together by hand because add takes an initializer list, while these
    // parameters are a vector chosen at run time.
    Block b;
    b.type = static_cast<BlockType>(c.kind);
    b.input1 = static_cast<int16_t>(sum);
    b.paramCount = static_cast<int16_t>(c.params.size());
    b.params = static_cast<Single*>(heapTake(c.params.size() * sizeof(Single)));
    for (size_t i = 0; i < c.params.size(); ++i) b.params[i] = c.params[i];
    int loop = appendBlock(b);
    connect(sum, step, loop);
    EXPECT_EQ(compileModel(), c.compiles);
    if (!c.compiles) {
      EXPECT_EQ(runFaults.last.message, 19);
      EXPECT_EQ(runFaults.last.block, sum);  // the first unplaced block in list order
    }
  }
}

// An open first input gives message 17 and an open second input message 18; block 3 is reported
// before block 4.
TEST_F(CompileTest, UnconnectedInputsAreReportedInListOrder) {
  int src = add(Constant, {1});
  int gain = add(Gain, {1}, src);
  int open = add(Gain, {1});          // input 1 open
  int sum = add(Sum, {}, gain);      // input 2 open, but block 3 comes first
  (void)sum;
  EXPECT_FALSE(compileModel());
  EXPECT_EQ(runFaults.last.message, 17);
  EXPECT_EQ(runFaults.last.block, open);
  // connect changes the node without calling markModelChanged, so the refused compile must not
  // have left the model counted as compiled.
  connect(open, src);
  EXPECT_FALSE(compileModel());
  EXPECT_EQ(runFaults.last.message, 18);
  EXPECT_EQ(runFaults.last.block, 4);
}

TEST_F(CompileTest, InputsNamingNoBlockAndMisfitParametersCountAsOpen) {
  int src = add(Constant, {1});
  add(Gain, {1}, 9);  // no block 9
  EXPECT_FALSE(compileModel());
  EXPECT_EQ(runFaults.last.message, 17);
  EXPECT_EQ(runFaults.last.block, 2);
  resetAll();
  src = add(Constant, {1});
  add(TransferFunctionBlock, {3, 1, 1, 1, 1, 1, 1, 0, 0}, src);  // n = 3 > d = 0
  EXPECT_FALSE(compileModel());
  EXPECT_EQ(runFaults.last.message, 17);
}

TEST_F(CompileTest, CompilingTwiceDoesTheWorkOnce) {
  int src = add(Constant, {1});
  add(Integrator, {1, 0}, src);
  // Both flags start opposite to what a change leaves behind, so the checks below can see that
  // compiling touched them.
  diagram.modelSaved = 1;
  diagram.diagramEdited = 0;
  ASSERT_TRUE(compileModel());
  EXPECT_EQ(diagram.modelSaved, 0);  // compiling goes through markModelChanged
  EXPECT_EQ(diagram.diagramEdited, 1);
  EvalRecord* order = compiled.evaluationOrder;
  size_t held = heapHeld();
  diagram.modelSaved = 1;
  ASSERT_TRUE(compileModel());
  // The same pointer and an unchanged heap total show that the second call neither rebuilt nor
  // leaked the order.
  EXPECT_EQ(compiled.evaluationOrder, order);
  EXPECT_EQ(heapHeld(), held);
  EXPECT_EQ(diagram.modelSaved, 1);  // nothing redone
  markModelChanged();
  EXPECT_FALSE(compiled.modelCompiled);
  EXPECT_EQ(compiled.evaluationOrder, nullptr);
  ASSERT_TRUE(compileModel());
  EXPECT_EQ(integration.errorBlock, 0);
}
}  // namespace

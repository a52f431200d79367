// The diagram model: numbering, deletion with the renumbering, clearing, hit tests.
#include <gtest/gtest.h>
#include <vector>
#include "editor/diagram_view.h"
#include "editor/line_state.h"
#include "model/diagram.h"
#include "platform/heap.h"
#include "ui/keys.h"
#include "ui/screen_text.h"

namespace {
// Counts the calls of the model change hook, which stands in for the code that drops derived data.
int releases = 0;
void countRelease() { ++releases; }

class DiagramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetDiagram();
    resetLineState();
    resetKeys();
    resetHeap();
    // Sizes are indexed by kind from 1. A block at x = 100 then reaches from 100 to 100 + 47 =
    // 147, both ends included, which the hit tests rely on.
    for (int k = 1; k <= blockKindCount; ++k) {
      screenText.pictureWidth[k] = 47;
      screenText.pictureHeight[k] = 20;
    }
    registerModelChangeHook(countRelease);
    // Cleared last, so that nothing done during the setup is counted.
    releases = 0;
  }
  void TearDown() override {
    resetDiagram();
    resetScreenText();
    resetHeap();
  }
  // Gives back the number of the new block. Inputs may name blocks that do not exist yet, which
  // lets a test build references in both directions.
  static int add(BlockType type, int in1, int in2, int x = 0, int y = 0, int params = 0) {
    Block b;
    b.type = type, b.input1 = static_cast<int16_t>(in1), b.input2 = static_cast<int16_t>(in2);
    b.x = static_cast<int16_t>(x), b.y = static_cast<int16_t>(y);
    b.paramCount = static_cast<int16_t>(params);
    b.params = newParams(params);
    return appendBlock(b);
  }
  static void segment(int source, int x1 = 0) {
    LinkSegment s;
    s.x1 = static_cast<int16_t>(x1), s.x2 = static_cast<int16_t>(x1 + 10);
    s.source = static_cast<int16_t>(source);
    appendSegmentWorld(s);
  }
  // Gives the sources in list order, so a comparison also shows that the remaining segments kept
  // their order.
  static std::vector<int> sources() {
    std::vector<int> v;
    for (LinkSegment* s = diagram.segmentList; s; s = s->next) v.push_back(s->source);
    return v;
  }
};
}  // namespace

TEST_F(DiagramTest, NumbersArePositionsInPlacementOrder) {
  EXPECT_EQ(add(BlockKind::Constant, 0, 0, 10), 1);
  EXPECT_EQ(add(BlockKind::FirstOrderLag, 1, 0, 20), 2);
  EXPECT_EQ(add(BlockKind::FirstOrderLag, 2, 0, 30), 3);
  EXPECT_EQ(getBlock(2).x, 20);
  // The changes are made to a copy and reach the model only through putBlock.
  Block b = getBlock(3);
  b.input1 = 1;
  putBlock(3, b);
  EXPECT_EQ(getBlock(3).input1, 1);
  EXPECT_EQ(blockNode(3)->next, nullptr);  // writing back keeps the link
  // A number past the last block gives a null node.
  EXPECT_EQ(blockNode(4), nullptr);
}

TEST_F(DiagramTest, DeletingBlockOneRenumbersEveryReference) {
  add(BlockKind::Constant, 0, 0);
  add(BlockKind::Sum, 1, 3);  // input1 from block 1, input2 from block 3
  add(BlockKind::FirstOrderLag, 2, 0);
  // Deleting block 1 removes the two segments that start from it. The remaining sources 2, 3, 2
  // then each drop by one to 1, 2, 1.
  for (int s : {1, 2, 3, 1, 2}) segment(s);
  // One entry names the deleted block and becomes 0; the other names a later block and moves down
  // with it, from 3 to 2.
  diagram.plotBlocks[0] = 1, diagram.plotBlocks[1] = 3;
  deleteBlock(1);
  ASSERT_EQ(diagram.blockCount, 2);
  EXPECT_EQ(getBlock(1).type, BlockKind::Sum);
  EXPECT_EQ(getBlock(1).input1, 0);  // its feeder went
  EXPECT_EQ(getBlock(1).input2, 2);  // 3 became 2
  EXPECT_EQ(getBlock(2).input1, 1);  // 2 became 1
  EXPECT_EQ(sources(), (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(diagram.segmentCount, 3);
  EXPECT_EQ(diagram.plotBlocks[0], 0);
  EXPECT_EQ(diagram.plotBlocks[1], 2);
}

TEST_F(DiagramTest, SwitchedOffPlotBlocksKeepTheirNumbers) {
  add(BlockKind::Constant, 0, 0);
  add(BlockKind::Constant, 0, 0);
  add(BlockKind::Constant, 0, 0);
  // Both entries name block 3, one of them negated, so the single deletion shows the two
  // treatments side by side.
  diagram.plotBlocks[0] = -3, diagram.plotBlocks[1] = 3;
  deleteBlock(2);
  EXPECT_EQ(diagram.plotBlocks[0], -3);
  EXPECT_EQ(diagram.plotBlocks[1], 2);
}

TEST_F(DiagramTest, DeletingTheOnlyBlockEmptiesBothLists) {
  // Taken before the first allocation, so equality at the end means that the block, its one
  // parameter and the segments were all given back.
  const size_t empty = heapHeld();
  add(BlockKind::Constant, 0, 0, 0, 0, 1);
  // All three segments belong to the deleted block, so the removal has to cope with a list whose
  // head goes again and again until nothing is left.
  segment(1), segment(1), segment(1);
  deleteBlock(1);
  EXPECT_EQ(diagram.blockCount, 0);
  EXPECT_EQ(diagram.segmentCount, 0);
  EXPECT_EQ(diagram.blockList, nullptr);
  EXPECT_EQ(diagram.segmentList, nullptr);
  EXPECT_EQ(heapHeld(), empty);
}

TEST_F(DiagramTest, LinesDrawnIntoADeletedBlockStayButTheConnectionGoes) {
  for (int i = 0; i < 4; ++i) add(BlockKind::Constant, 0, 0);
  add(BlockKind::FirstOrderLag, 2, 0);  // block 5 fed by block 2
  // A segment carries the number of the block it comes from, so the line into block 5 has source 2
  // and survives, while the one leaving block 5 goes.
  segment(2), segment(5), segment(2);
  deleteBlock(5);
  EXPECT_EQ(sources(), (std::vector<int>{2, 2}));
  for (Block* b = diagram.blockList; b; b = b->next) EXPECT_EQ(b->input1, 0);
}

TEST_F(DiagramTest, ChangesSetTheFlagsAndReleaseDerivedData) {
  add(BlockKind::Constant, 0, 0);
  diagram.modelSaved = 1, diagram.diagramEdited = 0;
  markModelChanged();
  EXPECT_EQ(diagram.modelSaved, 0);
  EXPECT_EQ(diagram.diagramEdited, 1);
  // The hook is called once for each change: marking, deleting and clearing each add exactly one,
  // while adding a block adds none.
  EXPECT_EQ(releases, 1);
  deleteBlock(1);
  EXPECT_EQ(releases, 2);
  add(BlockKind::Constant, 0, 0);
  clearModel();
  EXPECT_EQ(releases, 3);
}

TEST_F(DiagramTest, ClearingGivesEveryNodeAndArrayBack) {
  const size_t empty = heapHeld();
  // Both blocks carry parameter arrays of different lengths, so the heap check below would also
  // show an array left behind when its node was freed.
  add(BlockKind::TransferFunctionBlock, 0, 0, 0, 0, 7);
  add(BlockKind::TableFunction, 1, 0, 0, 0, 4);
  segment(1), segment(2);
  diagram.plotBlocks[0] = 2, diagram.plotBlocks[1] = -1;
  clearModel();
  EXPECT_EQ(heapHeld(), empty);
  EXPECT_EQ(diagram.blockCount, 0);
  EXPECT_EQ(diagram.segmentCount, 0);
  EXPECT_EQ(diagram.plotBlocks[0], 0);
  EXPECT_EQ(diagram.plotBlocks[1], 0);
  // Numbering starts again at 1 after a clear.
  EXPECT_EQ(add(BlockKind::Constant, 0, 0), 1);
}

TEST_F(DiagramTest, BlockAtFindsTheLowestNumberWithBoundsInside) {
  add(BlockKind::Constant, 0, 0, 100, 50);  // covers 100..147 x 50..70
  add(BlockKind::Constant, 0, 0, 120, 60);  // overlaps the first
  // The second block covers 120..167 x 60..80. Point (130, 65) lies in both and gives 1; (148, 70)
  // is one column past the first block and gives 2; (168, 80) is outside both and gives 0.
  struct Case {
    int cx, cy, expected;
  } cases[] = {{100, 50, 1}, {147, 70, 1}, {148, 70, 2}, {167, 80, 2}, {168, 80, 0},
               {130, 65, 1}, {99, 50, 0},  {147, 71, 2}, {100, 49, 0}};
  for (const Case& c : cases) {
    keys.cursorX = c.cx, keys.cursorY = c.cy;
    // Started at -1 to show that a miss writes 0 rather than leaving the number alone.
    int n = -1;
    EXPECT_EQ(blockAt(n), c.expected != 0) << c.cx << "," << c.cy;
    EXPECT_EQ(n, c.expected) << c.cx << "," << c.cy;
  }
  diagram.originX = 50, diagram.originY = -10;  // the cursor's world point moves with the origin
  // The origin is added to the cursor: 50 + 50 = 100 and 60 - 10 = 50, the top left corner of
  // block 1.
  keys.cursorX = 50, keys.cursorY = 60;
  int n = 0;
  EXPECT_TRUE(blockAt(n));
  EXPECT_EQ(n, 1);
}

TEST_F(DiagramTest, BlockAtFindsNothingWhileALineIsDrawnOrTheModelIsEmpty) {
  keys.cursorX = 110, keys.cursorY = 55;
  int n = -1;
  EXPECT_FALSE(blockAt(n));
  add(BlockKind::Constant, 0, 0, 100, 50);
  // The cursor is on the block now, so only the line mode can be the reason for finding nothing.
  lines.lineMode = 1;
  EXPECT_FALSE(blockAt(n));
  lines.lineMode = 0;
  EXPECT_TRUE(blockAt(n));
}

TEST_F(DiagramTest, InputCountsFollowTheKindTable) {
  using namespace BlockKind;
  // The two lists name the exceptions; a kind in neither is expected to have one input.
  const std::vector<int> sources = {Constant, Ramp, Parabola, SineSource, SquareWave,
                                    TriangleWave, Sawtooth, Clock, UniformNoise, NormalNoise};
  const std::vector<int> twoInputs = {Difference, Sum, Product, Quotient, LogicalAnd, LogicalOr,
                                      Switch};
  for (int k = 1; k <= blockKindCount; ++k) {
    int expected = 1;
    for (int t : sources)
      if (t == k) expected = 0;
    for (int t : twoInputs)
      if (t == k) expected = 2;
    EXPECT_EQ(inputCount(k), expected) << kindName(k);
    // Being a source and having no inputs must agree for each kind, as they are asked for through
    // two functions.
    EXPECT_EQ(isSourceKind(k), expected == 0) << kindName(k);
  }
}

// The run-time charts: value labels, the range of a constant output, autoscaling during a run,
// and the screen rows of values far outside the range.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "model/diagram.h"
#include "engine/evaluation_order.h"
#include "engine/results.h"
#include "engine/run.h"
#include "sim/run_charts.h"
#include "sim/run_screen.h"
#include "sim/simulation.h"
#include "platform/screen.h"
#include "ui/frame.h"
#include "ui_fixture.h"

namespace {
class ChartTest : public UiTest {
 protected:
  void SetUp() override {
    resetAll();
    UiTest::SetUp();
  }
  void TearDown() override {
    resetAll();
    UiTest::TearDown();
  }
  static void resetAll() {
    resetCharts();
    resetSimulation();
    resetDiagram();
  }
  // A recorded run of the model with chart 1 on `block`; a key ends the time box.
  static void runWithChart(int block) {
    diagram.plotBlocks[0] = static_cast<int16_t>(block);
    typeKeys("wait:100 Enter");
    ASSERT_TRUE(compileModel(simulationScreenWatcher));
    ASSERT_TRUE(startRun(true, simulationScreenWatcher));
    runLoop(simulationScreenWatcher);
  }
};

TEST_F(ChartTest, LabelsAreCutOrBlankedByTheirSize) {
  struct LabelCase {
    float top, bottom;
    const char* labels[5];
  };
  const LabelCase cases[] = {
      {12.5f, -12.5f, {" 12.", " 6.2", " 0.0", "-6.2", "-12."}},
      {2000, 1000, {" 2000.000000", " ", " ", " ", " 1000.000000"}},
      {0.05f, -0.05f, {" 0.050000000", " ", " 0.0", " ", "-0.050000000"}},
  };
  for (const LabelCase& c : cases) {
    charts.chartMax[0] = c.top, charts.chartMin[0] = c.bottom;
    for (int j = 0; j <= 4; ++j) EXPECT_EQ(chartLabel(1, j), c.labels[j]) << c.top << " label " << j;
  }
}

TEST_F(ChartTest, ConstantOutputIsChartedOverItsValuePlusMinus1Point2) {
  Single lo = 0, hi = 0;
  resultRange(1, lo, hi);  // no results yet
  EXPECT_EQ(lo, -0.5f);
  EXPECT_EQ(hi, 1.5f);
  appendNewBlock(BlockKind::Constant, {3});
  runWithChart(1);
  resultRange(1, lo, hi);
  EXPECT_EQ(lo, 2.0f);
  EXPECT_EQ(hi, 4.0f);
  EXPECT_EQ(charts.chartMax[0], 1.5f);  // autoscale off: the run keeps the range
  rescaleCharts();
  EXPECT_FLOAT_EQ(charts.chartMin[0], 1.8f);
  EXPECT_FLOAT_EQ(charts.chartMax[0], 4.2f);
}

TEST_F(ChartTest, AutoscaleRedrawsWhenAValueLeavesTheRange) {
  appendNewBlock(BlockKind::Clock, {});  // the clock: 0 .. 1
  charts.chartMin[0] = 0, charts.chartMax[0] = 0.5f;
  charts.autoscale = true;
  runWithChart(1);
  // The last redraw came when the clock left the range of the rows before, with its margin.
  EXPECT_LT(charts.chartMin[0], 0.0f);
  EXPECT_GE(charts.chartMax[0], 1.0f);
  EXPECT_LT(charts.chartMax[0], 1.1f);
}

// A ramp from 0 to 0.5, rescaled: the bottom value (-0.05, whole) reaches into the plot area
// where the curve starts; the curve passes under it and leaves its digits whole.
TEST_F(ChartTest, AWholeBottomValueStaysReadableOverTheCurve) {
  appendNewBlock(14, {0.5f});
  runWithChart(1);
  rescaleCharts();
  const ShortText label = chartLabel(1, 4);
  ASSERT_GT(label.size(), 4u);
  const int x = chartLeft(1) + 3, y = frame.stripFrameTop + 40, w = 8 * static_cast<int>(label.size());
  ASSERT_GT(x + w, chartLeft(1) + chartPlotOffset);
  auto box = [&] {
    std::vector<uint8_t> p;
    for (int r = y; r <= y + 7; ++r) p.insert(p.end(), screen.pixels[r] + x, screen.pixels[r] + x + w);
    return p;
  };
  const std::vector<uint8_t> shown = box();
  clearArea(x, y, x + w - 1, y + 7);
  drawText(x, y, label);
  EXPECT_TRUE(shown == box());
}

TEST_F(ChartTest, RowsOfValuesFarOutsideTheRangeStayInTheStrip) {
  charts.chartMin[1] = -1, charts.chartMax[1] = 1;
  EXPECT_EQ(chartY(2, 0), 176);
  EXPECT_EQ(chartY(2, 1), 156);
  for (Single v : {3e38f, -3e38f, 1.5f, -1.5f, std::nanf("")}) {
    int y = chartY(2, v);
    EXPECT_GE(y, 150) << v;
    EXPECT_LE(y, 199) << v;
  }
  charts.chartMin[1] = charts.chartMax[1] = 7;  // a range without width
  EXPECT_EQ(chartY(2, 7), 176);
}
}  // namespace

namespace {
// Alt-F5 switches chart 1 off; switched on again it shows its block only when the block is
// still the same kind at the same place.
TEST_F(ChartTest, SwitchingOnChecksTheSavedIdentity) {
  for (bool moved : {false, true}) {
    SCOPED_TRACE(moved);
    resetAll();
    appendNewBlock(BlockKind::Clock, {}, 0, 0, 20, 40);
    appendNewBlock(BlockKind::Constant, {1}, 0, 0, 100, 40);
    runWithChart(2);
    typeKeys("Enter");
    switchChart();
    EXPECT_EQ(diagram.plotBlocks[0], -2);
    if (moved) blockNode(2)->x = 120;
    typeKeys("Enter");
    switchChart();
    EXPECT_EQ(diagram.plotBlocks[0], moved ? 0 : 2);
  }
}
}  // namespace

#include <cmath>
#include "sim_fixture.h"

using namespace BlockKind;  // the kinds by name

namespace {
using RunTest = SimTest;

// Every recorded row r of the clock holds the time it is labelled with: the grid time
// t0 + (r - 1) * outputInterval rounded once to a single, tK for the last one of a finished run.
void expectRowsOnTheGrid(int clock, int rows) {
  std::vector<Single> t = SimTest::column(clock);
  ASSERT_GE(static_cast<int>(t.size()), rows);
  for (int r = 1; r <= rows; ++r) {
    EXPECT_EQ(t[r - 1], resultRowTime(r)) << "row " << r;
    bool last = r == results.pointCount && run.t == simSettings.tK;
    Single grid = static_cast<Single>(simSettings.t0 + (r - 1) * static_cast<Extended>(run.outputInterval));
    EXPECT_EQ(t[r - 1], last ? simSettings.tK : grid) << "row " << r;
  }
}

TEST_F(RunTest, InitialSettingsFillRows1To100) {
  int clock = add(Clock, {});
  ASSERT_TRUE(simulate());
  EXPECT_FLOAT_EQ(run.outputInterval, 1.0f / 99);
  EXPECT_EQ(results.pointCount, 100);
  EXPECT_TRUE(results.resultsExist);
  EXPECT_EQ(run.t, 1.0f);
  expectRowsOnTheGrid(clock, 100);
  EXPECT_EQ(column(clock)[99], 1.0f);
}

// A run of N points stores N rows on the grid, the last at tK, also where adding the rounded
// interval up would fall short of tK (0 .. 3 in 100 points) or pass it.
TEST_F(RunTest, ARunOfNPointsStoresNRowsOnTheGrid) {
  struct GridCase {
    Single t0, tK;
    int points;
  } cases[] = {{0, 3, 100}, {0, 6.2832f, 100}, {0, 12.566f, 250}, {0, 100, 500}, {2, 1, 100}, {-1.3f, 7.7f, 37}};
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.tK);
    simSettings.t0 = c.t0;
    simSettings.tK = c.tK;
    simSettings.outputPoints = static_cast<int16_t>(c.points);
    int clock = add(Clock, {});
    ASSERT_TRUE(simulate());
    ASSERT_EQ(results.pointCount, c.points);
    expectRowsOnTheGrid(clock, c.points);
    EXPECT_EQ(column(clock).back(), c.tK);
    SetUp();
  }
}

TEST_F(RunTest, ContinuingAFinishedRunDoublesTkAndKeepsEverySecondRow) {
  int clock = add(Clock, {});
  int one = add(Constant, {1});
  int integrator = add(Integrator, {1, 0}, one);
  ASSERT_TRUE(simulate());
  std::vector<Single> first = column(integrator);
  ASSERT_TRUE(startRun(true));
  EXPECT_EQ(simSettings.tK, 2.0f);
  runLoop();
  EXPECT_EQ(run.t, 2.0f);
  EXPECT_FLOAT_EQ(run.outputInterval, 2.0f / 99);
  std::vector<Single> after = column(integrator);
  for (int r = 1; r <= 50; ++r) EXPECT_EQ(after[r - 1], first[2 * r - 2]) << "row " << r;
  expectRowsOnTheGrid(clock, 100);
  EXPECT_EQ(column(clock).back(), 2.0f);
}

// An odd number of points ends at an even multiple of the interval: the halving comes before
// the next interval, so the continued rows still lie on the doubled grid.
TEST_F(RunTest, ContinuingWithAnOddNumberOfPointsKeepsTheRowsOnTheGrid) {
  for (int points : {101, 3}) {
    SCOPED_TRACE(points);
    simSettings.outputPoints = static_cast<int16_t>(points);
    int clock = add(Clock, {});
    ASSERT_TRUE(simulate());
    ASSERT_TRUE(startRun(true));
    runLoop();
    EXPECT_EQ(simSettings.tK, 2.0f);
    expectRowsOnTheGrid(clock, points);
    EXPECT_EQ(column(clock).back(), 2.0f);
    SetUp();
  }
}

TEST_F(RunTest, ContinuingAfterEscGoesOnWithoutDoubling) {
  int one = add(Constant, {1});
  add(Integrator, {1, 0}, one);
  ASSERT_TRUE(compileModel());
  ASSERT_TRUE(startRun(true));
  runLoop(stoppingWatcher);
  EXPECT_EQ(integration.errorBlock, -1);
  EXPECT_TRUE(results.resultsExist);
  Single stopped = run.t;
  EXPECT_LT(stopped, 0.02f);
  ASSERT_TRUE(startRun(true));
  EXPECT_EQ(integration.errorBlock, 0);
  EXPECT_EQ(run.t, stopped);
  runLoop();
  EXPECT_EQ(simSettings.tK, 1.0f);
  EXPECT_EQ(run.t, 1.0f);
}

TEST_F(RunTest, BackwardRunsNeverPassTk) {
  int clock = add(Clock, {});
  int one = add(Constant, {1});
  int integrator = add(Integrator, {1, 0}, one);
  simSettings.t0 = 1;
  simSettings.tK = 0;
  ASSERT_TRUE(simulate());
  EXPECT_LT(simSettings.fixedStep, 0);
  EXPECT_EQ(results.pointCount, 100);
  std::vector<Single> t = column(clock);
  for (Single v : t) EXPECT_GE(v, 0.0f);
  EXPECT_EQ(t.back(), 0.0f);
  expectRowsOnTheGrid(clock, 100);
  EXPECT_NEAR(column(integrator).back(), -1.0f, 1e-6f);
}

TEST_F(RunTest, DivergenceAfterTheFirstIntervalKeepsTheRows) {
  int clock = add(Clock, {});
  int exp = add(Exponential, {1}, add(Gain, {100}, clock));
  ASSERT_TRUE(compileModel());
  ASSERT_TRUE(startRun(true));
  runLoop();
  EXPECT_EQ(integration.errorBlock, exp);
  EXPECT_EQ(runFaults.last.message, 26);
  EXPECT_EQ(runFaults.last.block, exp);
  EXPECT_TRUE(results.resultsExist);
  EXPECT_EQ(results.pointCount, 46);  // e^(100 t) passes 1e20 between t = 45/99 and 46/99
}

TEST_F(RunTest, NoRunRecordsANonFiniteValue) {
  int clock = add(Clock, {});
  int exp = add(Exponential, {1}, add(Gain, {100}, clock));
  int one = add(Constant, {1});
  add(Integrator, {1, 0}, one);
  integration.checksEnabled = false;  // the fast run: no divergence test
  ASSERT_TRUE(simulate());
  EXPECT_EQ(integration.errorBlock, exp);
  EXPECT_EQ(runFaults.last.message, 26);
  for (int b = 1; b <= diagram.blockCount; ++b)
    for (Single v : column(b)) EXPECT_TRUE(std::isfinite(v));
  EXPECT_GT(column(exp).back(), 1e37f);
}

TEST_F(RunTest, NonFiniteOutputAtTheStartIsNoRun) {
  int zero = add(Constant, {0});
  int log = add(NaturalLog, {1}, zero);
  ASSERT_TRUE(compileModel());
  EXPECT_FALSE(startRun(true));
  EXPECT_EQ(runFaults.last.message, 26);
  EXPECT_EQ(runFaults.last.block, log);
  EXPECT_FALSE(results.resultsExist);
}

TEST_F(RunTest, EveryRunStartsWithoutTheOldStatus) {
  int one = add(Constant, {1});
  add(Integrator, {1, 0}, one);
  ASSERT_TRUE(simulate(stoppingWatcher));
  ASSERT_EQ(integration.errorBlock, -1);
  integration.checksEnabled = false;  // a fast run from t0 on the unchanged model
  results.resultsExist = false;
  ASSERT_TRUE(simulate());
  EXPECT_EQ(integration.errorBlock, 0);
  EXPECT_EQ(results.pointCount, 100);
}

TEST_F(RunTest, SilentRunIntegratesInOneIntervalAndRecordsNothing) {
  int one = add(Constant, {1});
  int integrator = add(Integrator, {1, 0}, one);
  ASSERT_TRUE(compileModel());
  ASSERT_TRUE(startRun(false));
  EXPECT_EQ(run.outputInterval, 1.0f);
  runLoop();
  EXPECT_EQ(run.t, 1.0f);
  EXPECT_EQ(results.pointCount, 0);
  EXPECT_EQ(results.resultBuffer, nullptr);
  EXPECT_NEAR(blockOutput(integrator), 1.0f, 1e-6f);
}

TEST_F(RunTest, StorageThatDoesNotFitGivesMessage20) {
  int one = add(Constant, {1});
  add(IntegratorWithOscillation, {1, 1, 1, 0, 0, 0}, one);
  ASSERT_TRUE(compileModel());
  setHeapBudget(heapHeld() + (4 * 3 + 2) * sizeof(Single));  // exactly (K S + N) singles
  EXPECT_FALSE(startRun(true));
  EXPECT_EQ(runFaults.last.message, 20);
}

TEST_F(RunTest, InitialStatesComeFromTheLastParameters) {
  int one = add(Constant, {0});
  int osc = add(OscillatoryLink, {1, 1, 0.5f, 3, -2}, one);
  int tf = add(TransferFunctionBlock, {0, 1, 1, 1, 3, 2, 9, 4, 5}, one);  // y0 = 9 is not a state
  ASSERT_TRUE(compileModel());
  ASSERT_TRUE(startRun(true));
  EXPECT_EQ(run.storage[0], 3.0f);
  EXPECT_EQ(run.storage[1], -2.0f);
  EXPECT_EQ(run.storage[2], 4.0f);
  EXPECT_EQ(run.storage[3], 5.0f);
  EXPECT_EQ(column(osc)[0], 3.0f);
  EXPECT_EQ(column(tf)[0], 5.0f);  // b0 x2 with n = 0, d = 2
}

TEST_F(RunTest, OutputTimesThatCannotBeToldApartStopTheRun) {
  add(Clock, {});
  simSettings.t0 = 1e7f;
  simSettings.tK = 1e7f + 1;  // an interval of 1/99 is below the spacing of singles there
  ASSERT_TRUE(simulate());
  EXPECT_EQ(integration.errorBlock, -2);
  EXPECT_EQ(runFaults.last.message, 24);
}

TEST_F(RunTest, ChartEntriesOutsideTheModelAreCleared) {
  add(Clock, {});
  diagram.plotBlocks[0] = 5;
  diagram.plotBlocks[1] = -3;
  ASSERT_TRUE(simulate());
  EXPECT_EQ(diagram.plotBlocks[0], 0);
  EXPECT_EQ(diagram.plotBlocks[1], 0);
}
}  // namespace

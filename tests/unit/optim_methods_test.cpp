// The search methods on plain functions of the current vector: where they end, that they stay
// inside the bounds, that an evaluation returning false ends them at once, and that they repeat
// run for run.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "optim/optimization_state.h"
#include "optim/search_methods.h"
#include "platform/random.h"

namespace {
// What the evaluations leave behind for the tests. Calls count from 1, so a stopAt of -1 never
// matches and the search runs to its own end.
struct Probe {
  int calls = 0;
  int stopAt = -1;  // the call that returns false
  bool outside = false;
  std::vector<Single> trials;
};
Probe probe;

// A valley with its bottom at (0.3, -0.2), the two coordinates coupled.
bool valley(Single& value) {
  // The stopping call is counted before it returns, but it never reaches countRun. With stopAt 7,
  // calls ends at 7 and runCount at 6.
  if (++probe.calls == probe.stopAt) return false;
  Extended x = search.current[0] - 0.3L, y = search.current[1] + 0.2L;
  // The cross term makes the best value of one coordinate depend on the other, so a single pass
  // over the coordinates does not land on the bottom. The start (1, 1) gives 0.49 + 2.88 + 0.42 =
  // 3.79.
  value = static_cast<Single>(x * x + 2 * y * y + 0.5L * x * y);
  for (int u = 0; u < search.slots; ++u) {
    probe.trials.push_back(search.current[u]);
    if (search.current[u] < search.lower[u] || search.current[u] > search.upper[u]) probe.outside = true;
  }
  countRun(value);
  return true;
}

class OptimMethods : public ::testing::Test {
 protected:
  void SetUp() override {
    // The resets come first so that they cannot undo the settings below. Restarting the random
    // numbers is what lets the random search repeat its trials.
    resetOptimization();
    resetRandom();
    probe = Probe{};
    search.slots = 2;
    search.evaluate = valley;
    for (int u = 0; u < 2; ++u) search.lower[u] = -1, search.upper[u] = 2, search.current[u] = 1;
  }
  void TearDown() override { resetOptimization(); }

  static void runMethod(int method, Single precision) {
    if (method == 1) coordinateSearch(precision);
    else if (method == 2) patternSearch(precision);
    else randomSearch();
  }
};
}  // namespace

TEST_F(OptimMethods, MachineEpsilonIsTheRootOfTheExtendedEpsilon) {
  // The root of 2^-63 is about 3.3e-10.
  EXPECT_FLOAT_EQ(machineEpsilon(), static_cast<Single>(std::sqrt(std::ldexp(1.0L, -63))));
}

TEST_F(OptimMethods, TheLineSearchEndsWithinItsToleranceInsideTheInterval) {
  search.slots = 1;
  search.evaluate = [](Single& value) {
    ++probe.calls;
    Extended t = search.current[0] - 0.3L;
    value = static_cast<Single>(t * t);
    // Once set, the flag stays set, so one trial outside the interval is enough to fail the test.
    probe.outside = probe.outside || search.current[0] < 0 || search.current[0] > 1;
    return true;
  };
  search.lower[0] = 0, search.upper[0] = 1;
  // Starts false, so the check below proves that the line search itself set it.
  bool go = false;
  Single x = lineMinimize(0, 1, 0.001f, 0, go);
  EXPECT_TRUE(go);
  EXPECT_NEAR(x, 0.3f, 0.001f);
  EXPECT_LE(probe.calls, 12);  // a parabola is exact here: few evaluations
  EXPECT_FALSE(probe.outside);
}

TEST_F(OptimMethods, CoordinateAndPatternSearchEndNearTheBottomWithinTheBounds) {
  for (int method : {1, 2}) {
    SCOPED_TRACE(method);
    // The fixture runs SetUp once per test, not once per method. Without this call the second
    // method would start from the point and counts that the first one left.
    SetUp();
    runMethod(method, 0.001f);
    EXPECT_NEAR(search.best[0], 0.3f, 0.005f);
    EXPECT_NEAR(search.best[1], -0.2f, 0.005f);
    EXPECT_FALSE(probe.outside);
    EXPECT_EQ(search.runCount, probe.calls);
  }
}

TEST_F(OptimMethods, AnEvaluationThatReturnsFalseEndsEveryMethodAtOnce) {
  for (int method : {1, 2, 3})
    for (int stop : {1, 7}) {
      SCOPED_TRACE(testing::Message() << "method " << method << " stop " << stop);
      SetUp();
      probe.stopAt = stop;
      runMethod(method, 0.001f);
      EXPECT_EQ(probe.calls, stop);
      EXPECT_EQ(search.runCount, stop - 1);
    }
}

TEST_F(OptimMethods, EachMethodRepeatsItsTrialsExactly) {
  for (int method : {1, 2, 3}) {
    SCOPED_TRACE(method);
    SetUp();
    // Call 60 returns false before it records anything, so at most 59 points, or 118 coordinates,
    // are compared.
    probe.stopAt = 60;
    runMethod(method, 0.001f);
    std::vector<Single> first = probe.trials;
    SetUp();
    probe.stopAt = 60;
    runMethod(method, 0.001f);
    EXPECT_EQ(probe.trials, first);
    EXPECT_FALSE(probe.outside);
  }
}

TEST_F(OptimMethods, ThePatternSearchRejectsTrialsOutsideTheBoundsWithoutARun) {
  search.lower[0] = 0.9f, search.upper[0] = 1.1f;  // the step 0.2 leaves the interval at once
  patternSearch(0.1f);
  EXPECT_FALSE(probe.outside);
  // A rejected step must not end the search: the second coordinate still has the room from -1 to
  // 2.
  EXPECT_GT(probe.calls, 1);
  EXPECT_GE(search.best[0], 0.9f);
}

#include <cmath>
#include <limits>
#include <random>
#include "platform/random.h"
#include "platform/real_math.h"
#include "engine/vector_ops.h"
#include "sim_fixture.h"

using namespace BlockKind;  // the kinds by name

namespace {
class IntegrationTest : public SimTest {
 public:
  // Compiles and starts a silent run (state storage, initial states, F at t0).
  static void start() {
    ASSERT_TRUE(compileModel());
    ASSERT_TRUE(startRun(false));
  }
  // Evaluations since the generator was reset, counted by a UniformNoise block of the model:
  // each evaluation draws one value.
  static int evaluationsSince() {
    Extended next = randomReal();
    resetRandom();
    for (int k = 0; k < 100000; ++k)
      if (randomReal() == next) return k;
    return -1;
  }
  using Method = void (*)(int, Single&, Single, Single, Single*);
  static void integrate(Method m, Single tEnd, Single step) {
    resetRandom();
    m(compiled.stateCount, run.t, tEnd, step, run.storage);
  }
};

TEST_F(IntegrationTest, ModelWithoutStatesJumpsWithOneEvaluation) {
  int clock = add(Clock, {});
  add(UniformNoise, {0, 1});
  int gain = add(Gain, {2}, clock);
  start();
  const IntegrationTest::Method methods[] = {mersonMethod, fehlbergMethod, rungeKuttaMethod, heunMethod};
  for (Method m : methods) {
    run.t = 0;
    integrate(m, 0.75f, 0.1f);
    EXPECT_EQ(run.t, 0.75f);
    EXPECT_EQ(evaluationsSince(), 1);
    EXPECT_EQ(blockOutput(gain), 1.5f);
  }
}

TEST_F(IntegrationTest, FixedStepsEndExactlyAtTheEnd) {
  int one = add(Constant, {1});
  add(Integrator, {1, 0}, one);
  add(UniformNoise, {0, 1});
  start();
  integrate(rungeKuttaMethod, 1, 0.3f);  // 0.3, 0.3, 0.3 and about 0.1
  EXPECT_EQ(run.t, 1.0f);
  EXPECT_EQ(evaluationsSince(), 4 * 4);
  EXPECT_NEAR(run.storage[0], 1.0f, 1e-6f);
  run.t = 0;
  run.storage[0] = 0;
  integrate(heunMethod, 1, 0.3f);
  EXPECT_EQ(run.t, 1.0f);
  EXPECT_EQ(evaluationsSince(), 4 * 2);
}

TEST_F(IntegrationTest, MersonCoversAnIntervalWithZeroDerivativesInOneStep) {
  int zero = add(Constant, {0});
  add(Integrator, {1, 5}, zero);
  add(UniformNoise, {0, 1});
  simSettings.integrationMethod = 1;
  start();
  integrate(mersonMethod, 0.5f, 0);
  EXPECT_EQ(run.t, 0.5f);
  EXPECT_EQ(evaluationsSince(), 5);  // four stages and the accepted point
  EXPECT_EQ(run.storage[0], 5.0f);
}

TEST_F(IntegrationTest, FehlbergRaisesAZeroToleranceSetting) {
  int one = add(Constant, {1});
  add(FirstOrderLag, {1, 1, 0}, one);
  simSettings.integrationMethod = 2;
  simSettings.tolerance = 0;
  start();
  integrate(fehlbergMethod, 0.1f, 0);
  EXPECT_EQ(simSettings.tolerance, 1e-9f);
  EXPECT_EQ(run.t, 0.1f);
  EXPECT_NEAR(run.storage[0], 1 - std::exp(-0.1), 1e-6);
}

// A remaining distance between |h| and 2|h| is split into two halves: a block that diverges
// only while the clock is in a narrow window around the last stage of the first half tells.
TEST_F(IntegrationTest, AdaptiveMethodsSplitTheRestIntoHalves) {
  struct SplitCase {
    Method method;
    int vectors;
    Single windowLo, windowHi;  // the first half's last stage: t + h (Merson), t + h/2 (Fehlberg)
  };
  const SplitCase cases[] = {{mersonMethod, 6, 0.74f, 0.76f}, {fehlbergMethod, 7, 0.37f, 0.38f}};
  for (const SplitCase& c : cases) {
    resetAll();
    simSettings.integrationMethod = c.vectors == 6 ? 1 : 2;
    int zero = add(Constant, {0});
    add(Integrator, {1, 0}, zero);
    int clock = add(Clock, {});
    int flag = add(TableFunction, {c.windowLo, c.windowHi, 1e21f, 1e21f}, clock);
    start();
    integrate(c.method, 1.5f, 1);  // h = 1 given, rest 1.5: two steps of 0.75
    EXPECT_EQ(integration.errorBlock, flag);
    EXPECT_EQ(run.t, 0.0f);  // a failed attempt leaves t at its start
  }
}

// The watcher is asked after every step; its stop ends the run after the step it answers.
TEST_F(IntegrationTest, TheWatchersStopEndsTheRunAfterTheStep) {
  int one = add(Constant, {1});
  add(Integrator, {1, 0}, one);
  start();
  static int polls = 0;
  polls = 0;
  const RunObserver goOn = {.shouldStop = [] { return ++polls < 0; }};
  {
    WatchedBy watched(goOn);
    integrate(rungeKuttaMethod, 1, 0.1f);
  }
  EXPECT_EQ(integration.errorBlock, 0);
  EXPECT_EQ(run.t, 1.0f);
  EXPECT_EQ(polls, 10);
  WatchedBy watched(stoppingWatcher);
  integrate(rungeKuttaMethod, 2, 0.1f);
  EXPECT_EQ(integration.errorBlock, -1);
  EXPECT_NEAR(run.t, 1.1f, 1e-6f);  // stopped after the first step
}

TEST_F(IntegrationTest, DivergenceStopsAtTheHighestBlock) {
  int clock = add(Clock, {});
  int a = add(Exponential, {1}, add(Gain, {100}, clock));  // e^(100 t) passes 1e20 at t = 0.47
  int b = add(Gain, {2}, a);
  int one = add(Constant, {1});
  add(Integrator, {1, 0}, one);
  start();
  integrate(rungeKuttaMethod, 1, 0.01f);
  EXPECT_EQ(integration.errorBlock, b);
  EXPECT_NEAR(run.t, 0.47f, 0.011f);
}

TEST_F(IntegrationTest, DivergenceIsMeasuredAgainstTheExactBound) {
  int above = add(Constant, {1e20f});  // the single nearest to 1e20 is 1.00000002e20
  add(Constant, {std::nextafter(1e20f, 0.0f)});  // the highest-numbered block would win if counted
  start();
  checkStep();
  EXPECT_EQ(integration.errorBlock, above);
}

TEST_F(IntegrationTest, NonFiniteOutputStopsEvenWithoutChecks) {
  int clock = add(Clock, {});
  int exp = add(Exponential, {1}, add(Gain, {100}, clock));  // beyond the single range past t = 0.89
  int one = add(Constant, {1});
  add(Integrator, {1, 0}, one);
  integration.checksEnabled = false;
  start();
  integrate(heunMethod, 1, 0.01f);
  EXPECT_EQ(integration.errorBlock, exp);
  EXPECT_LT(run.t, 0.9f);
}

TEST_F(IntegrationTest, MersonStepTooSmall) {
  int noise = add(UniformNoise, {0, 1});  // a different derivative at every stage
  add(Integrator, {1, 0}, noise);
  simSettings.t0 = 1;
  simSettings.tK = 2;
  simSettings.tolerance = 1e-12f;  // every attempt fails
  simSettings.integrationMethod = 1;
  start();
  integrate(mersonMethod, 2, 0);
  EXPECT_EQ(integration.errorBlock, -2);
  EXPECT_EQ(runFaults.last.message, 24);
  EXPECT_EQ(run.t, 1.0f);
}
}  // namespace

// The step factor (0.9 / esttol)^0.2 of method 2 by the fifth root instead of the extended pow:
// the same single step for every esttol the control meets (a failure: up to 59049; a growth:
// from 1.889568e-4) and every step; and the same first trial step from any quotient as the pow
// of method 2 and the exp(0.2 ln q) of method 1 give.
TEST(FifthRootTest, GivesTheSingleStepThatPowGives) {
  std::mt19937_64 random(23);
  std::uniform_real_distribution<double> exponent(0, 1);
  auto logUniform = [&](long double low, long double high) {
    return low * std::pow(high / low, static_cast<long double>(exponent(random)));
  };
  int differentSteps = 0, differentFirstSteps = 0;
  long double worst = 0;
  for (int i = 0; i < 250000; ++i) {
    long double esttol = logUniform(1.889568e-4L, 59049), q = 0.9L / esttol;
    float h = static_cast<float>(logUniform(1e-7L, 10));
    long double root = fifthRoot(q), pow = std::pow(q, 0.2L);
    worst = std::max(worst, std::fabs(root - pow) / pow);
    differentSteps += static_cast<float>(h * root) != static_cast<float>(h * pow);
    long double quotient = logUniform(1e-30L, 1e30L);
    float first = static_cast<float>(fifthRoot(quotient));
    differentFirstSteps += first != static_cast<float>(std::pow(quotient, 0.2L));
    differentFirstSteps += first != static_cast<float>(std::exp(0.2L * std::log(quotient)));
  }
  EXPECT_EQ(differentSteps, 0);
  EXPECT_EQ(differentFirstSteps, 0);
  EXPECT_LE(worst, 2 * std::numeric_limits<long double>::epsilon());
}

// Method 2's largest error quotient, with the divisions left out where an estimate cannot be the
// largest, gives what dividing every estimate gives, also among estimates that differ in their
// last bits only.
TEST(LargestRatioTest, GivesTheLargestQuotientOfAll) {
  using integration_detail::LargestRatio;
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> unit(0, 1);
  auto wide = [&](double low, double high) {
    return static_cast<long double>(low * std::pow(high / low, unit(random)));
  };
  int different = 0;
  for (int k = 0; k < 20000; ++k) {
    int n = 1 + static_cast<int>(random() % 40);
    long double e0 = wide(1e-40, 1e40), t0 = wide(1e-8, 1e30);
    LargestRatio screened;
    long double plain = 0;
    for (int i = 0; i < n; ++i) {
      long double e = e0, t = t0;
      switch (random() % 4) {  // near ties of the first estimate, a zero, or anything
        case 0: e = std::nextafter(e0, random() % 2 ? 0.0L : 1e300L); break;
        case 1: t = std::nextafter(t0, random() % 2 ? 0.0L : 1e300L); break;
        case 2: e = random() % 8 ? wide(1e-40, 1e40) : 0; t = wide(1e-8, 1e30); break;
        default: break;
      }
      screened.take(e, t);
      plain = std::max(plain, e / 752400 / t);
    }
    different += screened.ratio != plain;
  }
  EXPECT_EQ(different, 0);
}

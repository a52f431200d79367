// Runs of models with known solutions: the classical Runge-Kutta method with a small step
// agrees to single precision, the adaptive methods within their tolerance.
#include <cmath>
#include <functional>
#include "sim_fixture.h"

using namespace BlockKind;  // the kinds by name

namespace {
struct MethodCase {
  const char* name;
  int method;
  Single step, tolerance;
  double allowed;  // largest error over the recorded rows
};

const MethodCase methods[] = {
    {"classical Runge-Kutta, h = 0.02", 3, 0.02f, 0, 1e-5},  // some ten units of the last place
    {"Heun, h = 0.002", 4, 0.002f, 0, 2e-4},
    {"Merson, tolerance 1e-4", 1, 0, 1e-4f, 1e-4},
    {"Fehlberg, tolerance 1e-4", 2, 0, 1e-4f, 1e-4},
};

class AccuracyTest : public SimTest {
 public:
  // Simulates the model built by `build` with every method and compares block `watched` with
  // the exact solution over all recorded rows.
  static void expectSolution(const std::function<int()>& build, Single tK,
                             const std::function<double(double)>& exact) {
    for (const MethodCase& m : methods) {
      SCOPED_TRACE(m.name);
      resetAll();
      useMethod(m.method, m.step, m.tolerance, tK);
      int watched = build();
      ASSERT_TRUE(simulate());
      ASSERT_EQ(integration.errorBlock, 0);
      std::vector<Single> y = column(watched);
      ASSERT_EQ(y.size(), 100u);
      double worst = 0;
      for (int r = 1; r <= 100; ++r) worst = std::max(worst, std::fabs(y[r - 1] - exact((r - 1) * (double)tK / 99)));
      EXPECT_LE(worst, m.allowed);
    }
  }
};

TEST_F(AccuracyTest, FirstOrderLagStepResponse) {
  expectSolution([] { return add(FirstOrderLag, {2, 0.5f, 0}, add(Constant, {1})); }, 2,
                 [](double t) { return 2 * (1 - std::exp(-t / 0.5)); });
}

TEST_F(AccuracyTest, TransferFunctionEqualToALag) {
  expectSolution([] { return add(TransferFunctionBlock, {0, 2, 1, 0.5f, 1, 0, 0}, add(Constant, {1})); }, 2,
                 [](double t) { return 2 * (1 - std::exp(-t / 0.5)); });
}

TEST_F(AccuracyTest, TwoIntegratorLoopOscillates) {
  // x'' = -x with x(0) = 1: the second integrator gives cos t.
  expectSolution(
      [] {
        int gain = add(Gain, {-1});
        int first = add(Integrator, {1, 0}, gain);
        int second = add(Integrator, {1, 1}, first);
        connect(gain, second);
        return second;
      },
      6.2831853f, [](double t) { return std::cos(t); });
}

TEST_F(AccuracyTest, IntegratorLoopDecays) {
  // y' = -3 y through a Difference: y = e^(-3 t).
  expectSolution(
      [] {
        int zero = add(Constant, {0});
        int diff = add(Difference, {}, zero);
        int integ = add(Integrator, {3, 1}, diff);
        connect(diff, zero, integ);
        return integ;
      },
      1, [](double t) { return std::exp(-3 * t); });
}

TEST_F(AccuracyTest, OscillatoryLinkStepResponse) {
  const double T = 0.2, xi = 0.3;
  expectSolution([] { return add(OscillatoryLink, {1, 0.2f, 0.3f, 0, 0}, add(Constant, {1})); }, 2, [=](double t) {
    double wn = 1 / T, wd = wn * std::sqrt(1 - xi * xi);
    return 1 - std::exp(-xi * wn * t) * (std::cos(wd * t) + xi / std::sqrt(1 - xi * xi) * std::sin(wd * t));
  });
}

TEST_F(AccuracyTest, TransferFunctionMatchesTheLagBlockRowByRow) {
  int one = add(Constant, {1});
  int lag = add(FirstOrderLag, {1, 1, 0}, one);
  int tf = add(TransferFunctionBlock, {0, 1, 1, 1, 1, 0, 0}, one);
  ASSERT_TRUE(simulate());
  EXPECT_EQ(column(lag), column(tf));
}
}  // namespace

// The two-integrator oscillator from 0 to 10 over 100 output intervals, integrated as the run
// does it; the largest error of x against cos t at the real time of each output point.
class StepRefinementTest : public SimTest {
 public:
  static double oscillatorError(int method, Single step, Single tolerance) {
    resetAll();
    useMethod(method, step, tolerance, 10);
    int gain = add(Gain, {-1});
    int first = add(Integrator, {1, 0}, gain);
    int second = add(Integrator, {1, 1}, first);
    connect(gain, second);
    EXPECT_TRUE(compileModel() && startRun(false));
    double worst = 0;
    Single interval = 0.1f;
    while (run.t != simSettings.tK) {
      Single tNext = std::min(static_cast<Single>(run.t + static_cast<Extended>(interval)), simSettings.tK);
      integrateInterval(tNext);
      EXPECT_EQ(integration.errorBlock, 0);
      EXPECT_EQ(run.t, tNext);
      worst = std::max(worst, std::fabs(blockOutput(second) - std::cos(static_cast<double>(run.t))));
    }
    return worst;
  }
};

TEST_F(StepRefinementTest, FinerFixedStepsNeverGiveWorseAnswers) {
  const double floor = 2e-6;  // a few units of the last place of a single near 1
  for (int method : {3, 4}) {
    SCOPED_TRACE(method);
    double previous = 1;
    for (Single step : {0.1f, 0.01f, 0.001f}) {
      double error = oscillatorError(method, step, 0);
      EXPECT_TRUE(error < previous || error < floor) << "step " << step << ": " << error;
      previous = error;
    }
  }
}

TEST_F(StepRefinementTest, AdaptiveMethodsKeepTheirTolerance) {
  for (int method : {1, 2}) EXPECT_LT(oscillatorError(method, 0, 1e-6f), 1e-5) << method;
}

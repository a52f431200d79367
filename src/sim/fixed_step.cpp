// Methods 3 (classical Runge-Kutta) and 4 (Heun) with the fixed step of the settings.
#include <algorithm>
#include <cmath>
#include "sim/integration.h"
#include "sim/vector_ops.h"
#include "ui/number_format.h"

using namespace integration_detail;

namespace {
// The step towards tEnd: |h| with the sign of d, never past tEnd (the run gives h the sign
// of tK - t0 already). A zero step takes the whole distance.
Single nextStep(Single h, Single d) {
  if (h == 0) return d;
  return transferSign(std::min(std::fabs(h), std::fabs(d)), d);
}

// t = t + step, landing on tEnd when within its relative tolerance; false when the step is
// too small to move t at all.
bool advanceTime(Single& t, Single step, Single tEnd) {
  Single before = t;
  t = static_cast<Single>(static_cast<E>(t) + step);
  if (std::fabs(static_cast<E>(tEnd) - t) < std::fabs(1e-5L * t)) t = tEnd;
  return t != before;
}

// After a step's stages: moves t, evaluates the new states and checks the step; false when
// the run must stop (a step too small to move t, divergence, Esc).
bool endStep(Single& t, Single step, Single tEnd, Single* Y, Single* F) {
  if (!advanceTime(t, step, tEnd)) {
    stepTooSmall(-2);
    return false;
  }
  evaluateModel(t, Y, F);
  checkStep();
  return integration.errorBlock == 0;
}
}  // namespace

void rungeKuttaMethod(int n, Single& t, Single tEnd, Single h, Single* v) {
  Single *Y = v, *F = v + n, *K = v + 2 * n, *W = v + 3 * n;
  if (n == 0) return jumpToEnd(t, tEnd, Y, F);
  while (t != tEnd) {
    Single step = nextStep(h, static_cast<Single>(static_cast<E>(tEnd) - t));
    E half = static_cast<E>(step) / 2;
    copyVector(n, K, F);
    addScaled(n, W, Y, half, F);
    evaluateModel(static_cast<Single>(t + half), W, F);
    for (int i = 0; i < n; ++i) K[i] = static_cast<Single>(K[i] + 2 * static_cast<E>(F[i]));
    addScaled(n, W, Y, half, F);
    evaluateModel(static_cast<Single>(t + half), W, F);
    for (int i = 0; i < n; ++i) K[i] = static_cast<Single>(K[i] + 2 * static_cast<E>(F[i]));
    addScaled(n, W, Y, step, F);
    evaluateModel(static_cast<Single>(static_cast<E>(t) + step), W, F);
    for (int i = 0; i < n; ++i)
      Y[i] = static_cast<Single>(Y[i] + static_cast<E>(step) / 6 * (static_cast<E>(F[i]) + K[i]));
    if (!endStep(t, step, tEnd, Y, F)) return;
  }
}

void heunMethod(int n, Single& t, Single tEnd, Single h, Single* v) {
  Single *Y = v, *F = v + n, *K = v + 2 * n, *W = v + 3 * n;
  if (n == 0) return jumpToEnd(t, tEnd, Y, F);
  while (t != tEnd) {
    Single step = nextStep(h, static_cast<Single>(static_cast<E>(tEnd) - t));
    copyVector(n, K, F);
    addScaled(n, W, Y, step, F);
    evaluateModel(static_cast<Single>(static_cast<E>(t) + step), W, F);
    for (int i = 0; i < n; ++i)
      Y[i] = static_cast<Single>(Y[i] + static_cast<E>(step) / 2 * (static_cast<E>(K[i]) + F[i]));
    if (!endStep(t, step, tEnd, Y, F)) return;
  }
}

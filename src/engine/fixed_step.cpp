// Methods 3 (classical Runge-Kutta) and 4 (Heun) with the fixed step of the settings.
#include <algorithm>
#include <cmath>
#include "engine/integration.h"
#include "engine/vector_ops.h"
#include "platform/real_math.h"

using namespace integration_detail;

namespace {
// The step towards tEnd: |h| with the sign of d, never past tEnd (the run gives h the sign
// of tK - t0 already). A zero step takes the whole distance.
Single nextStep(Single h, Single d) {
  if (h == 0) return d;
  return transferSign(std::min(std::fabs(h), std::fabs(d)), d);
}

// The time after a step towards tEnd: t + step rounded to a single, landing on tEnd when within
// its relative tolerance.
Single newTime(Single t, Single step, Single tEnd) {
  Single next = static_cast<Single>(static_cast<E>(t) + step);
  if (std::fabs(static_cast<E>(tEnd) - next) < std::fabs(1e-5L * next)) next = tEnd;
  return next;
}

// The step that is taken: the time that passes between t and the rounded new time, so that the
// states advance by exactly that time; 0 when the step is too small to move t (reported).
E takenStep(Single h, Single t, Single tEnd, Single& next) {
  Single step = nextStep(h, static_cast<Single>(static_cast<E>(tEnd) - t));
  next = newTime(t, step, tEnd);
  if (next == t) stepTooSmall(-2);
  return static_cast<E>(next) - t;
}

// K = F and the first stage W = Y + h F, in one pass.
void copyAndStage(int n, Single* K, Single* W, const Single* Y, E h, const Single* F) {
  for (int i = 0; i < n; ++i) {
    K[i] = F[i];
    W[i] = static_cast<Single>(Y[i] + h * F[i]);
  }
}

// K = K + 2 F and the next stage W = Y + h F, in one pass.
void addTwiceAndStage(int n, Single* K, Single* W, const Single* Y, E h, const Single* F) {
  for (int i = 0; i < n; ++i) {
    K[i] = static_cast<Single>(K[i] + 2 * static_cast<E>(F[i]));
    W[i] = static_cast<Single>(Y[i] + h * F[i]);
  }
}

// After a step's stages: t moves to the new time, the new states are evaluated and the step is
// checked; false when the run must stop (divergence, stop).
bool endStep(Single& t, Single next, Single* Y, Single* F) {
  t = next;
  ++integration.acceptedSteps;
  evaluateModel(t, Y, F);
  checkStep();
  return integration.errorBlock == 0;
}
}  // namespace

void rungeKuttaMethod(int n, Single& t, Single tEnd, Single h, Single* v) {
  Single *Y = v, *F = v + n, *K = v + 2 * n, *W = v + 3 * n;
  if (n == 0) return jumpToEnd(t, tEnd, Y, F);
  while (t != tEnd) {
    Single next;
    E step = takenStep(h, t, tEnd, next);
    if (step == 0) return;
    E half = step / 2;
    Single tHalf = static_cast<Single>(t + half);
    copyAndStage(n, K, W, Y, half, F);
    evaluateModel(tHalf, W, F);
    addTwiceAndStage(n, K, W, Y, half, F);
    evaluateModel(tHalf, W, F);
    addTwiceAndStage(n, K, W, Y, step, F);
    evaluateModel(next, W, F);
    for (int i = 0; i < n; ++i) Y[i] = static_cast<Single>(Y[i] + step / 6 * (static_cast<E>(F[i]) + K[i]));
    if (!endStep(t, next, Y, F)) return;
  }
}

void heunMethod(int n, Single& t, Single tEnd, Single h, Single* v) {
  Single *Y = v, *F = v + n, *K = v + 2 * n, *W = v + 3 * n;
  if (n == 0) return jumpToEnd(t, tEnd, Y, F);
  while (t != tEnd) {
    Single next;
    E step = takenStep(h, t, tEnd, next);
    if (step == 0) return;
    copyAndStage(n, K, W, Y, step, F);
    evaluateModel(next, W, F);
    for (int i = 0; i < n; ++i) Y[i] = static_cast<Single>(Y[i] + step / 2 * (static_cast<E>(K[i]) + F[i]));
    if (!endStep(t, next, Y, F)) return;
  }
}

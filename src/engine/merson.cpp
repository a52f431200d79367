/*
 * Integrates the states with error control, halving the step after a failed attempt and doubling
 * it after good ones. mersonFirstStep proposes a step when none is given; mersonMethod then loops
 * over mersonAttempt, which leaves a candidate state in the sixth vector and returns a verdict
 * without touching Y or F. Only an accepted candidate is copied into Y, once F has been evaluated
 * for it. F must hold the derivative at (t, Y) on entry, since it is the first stage of each
 * attempt.
 */
#include <algorithm>
#include <cmath>
#include "engine/equations.h"
#include "engine/integration.h"
#include "engine/run_settings.h"
#include "engine/vector_ops.h"
#include "platform/real_math.h"

using namespace integration_detail;

namespace {
// Method 1's first trial step for the interval d.
Single mersonFirstStep(int n, Single t, Single d, Single eps, const Single* Y, const Single* F) {
  Single h = absS(d);
  for (int i = 0; i < n; ++i) {
    E c = 1e-9L + std::fabs(static_cast<E>(Y[i])) * eps;
    E e = std::fabs(static_cast<E>(F[i]));
    E h4 = static_cast<E>(h) * h * h * h;
    // A zero derivative makes the product 0, which is not above c, so the division by e is reached
    // only for e > 0.
    if (e * h4 > c) h = static_cast<Single>(fifthRoot(c / e));  // the single of exp(0.2 ln(c / e))
  }
  h = maxReal(h, static_cast<Single>(mersonSmall * std::max(std::fabs(static_cast<E>(t)),
                                                             std::fabs(static_cast<E>(d)))));
  return transferSign(h, d);
}

// What an attempt's error estimates |Y4 - Y3| say against eps: the step fails (some estimate is
// beyond eps) or may grow (none is beyond 0.2 eps).
struct MersonVerdict {
  bool failed = false;
  // With eps = 1e-3, an estimate of 2e-3 fails, 5e-4 passes but holds the step, and 1e-4 lets it
  // grow.
  bool mayGrow = true;
};

// One Merson attempt of step eh: Y4 (the new state) into C, the third-order value left in W; the
// estimates are judged in the same pass.
MersonVerdict mersonAttempt(int n, Single t, E eh, Single eps, Single* v) {
  Single *Y = v, *F = v + n, *W = v + 2 * n, *A = v + 3 * n, *B = v + 4 * n, *C = v + 5 * n;
  addScaled(n, W, Y, eh / 3, F);
  evaluateModel(static_cast<Single>(t + eh / 3), W, A);  // k2
  for (int i = 0; i < n; ++i) W[i] = static_cast<Single>(Y[i] + eh / 6 * (static_cast<E>(F[i]) + A[i]));
  evaluateModel(static_cast<Single>(t + eh / 3), W, B);  // k3
  for (int i = 0; i < n; ++i) W[i] = static_cast<Single>(Y[i] + eh / 8 * (F[i] + 3 * static_cast<E>(B[i])));
  evaluateModel(static_cast<Single>(t + eh / 2), W, A);  // k4
  // B still holds k3 here; the next evaluation replaces it with k5, as k4 has already replaced k2
  // in A. W then stays unchanged for the comparison with C.
  for (int i = 0; i < n; ++i)
    W[i] = static_cast<Single>(Y[i] + eh / 2 * (F[i] - 3 * static_cast<E>(B[i]) + 4 * static_cast<E>(A[i])));
  evaluateModel(static_cast<Single>(t + eh), W, B);  // k5
  MersonVerdict verdict;
  E growLimit = static_cast<E>(0.2L) * eps;
  for (int i = 0; i < n; ++i) {
    C[i] = static_cast<Single>(Y[i] + eh / 6 * (F[i] + 4 * static_cast<E>(A[i]) + B[i]));
    Single e = static_cast<Single>(std::fabs(static_cast<E>(C[i]) - W[i]));
    verdict.failed |= e > eps;
    verdict.mayGrow &= !(e > growLimit);
  }
  return verdict;
}
}  // namespace

void mersonMethod(int n, Single& t, Single tEnd, Single step, Single* v) {
  Single *Y = v, *F = v + n, *C = v + 5 * n;
  if (n == 0) return jumpToEnd(t, tEnd, Y, F);
  Single eps = simSettings.tolerance;
  // noDouble holds back the first doubling after the start or a halving: if every step may grow, h
  // = 0.1 gives steps of 0.1, 0.1, 0.2.
  bool last = false, noDouble = true;
  Single d = static_cast<Single>(static_cast<E>(tEnd) - t);
  Single h = step != 0 ? step : mersonFirstStep(n, t, d, eps, Y, F);
  for (;;) {
    d = static_cast<Single>(static_cast<E>(tEnd) - t);
    if (std::fabs(static_cast<E>(d)) <= mersonSmall * std::fabs(static_cast<E>(t))) {
      finishAt(n, t, tEnd, d, Y, F);
      checkStep();
      return;
    }
    // Avoids a tiny final step: h = 0.3 with d = 0.5 becomes 0.25, and the next turn can land on
    // tEnd.
    if (2 * std::fabs(static_cast<E>(h)) >= absS(d)) {
      if (absS(d) > absS(h)) {
        h = static_cast<Single>(static_cast<E>(d) / 2);
      } else {
        h = d;
        last = true;
      }
    }
    bool mayGrow;
    Single next;
    for (;;) {
      next = stepEnd(t, h, tEnd, last);
      MersonVerdict verdict = mersonAttempt(n, t, static_cast<E>(next) - t, eps, v);
      checkStep();
      if (integration.errorBlock != 0) return;
      mayGrow = verdict.mayGrow;
      if (!verdict.failed) break;
      last = false;
      noDouble = true;
      h = static_cast<Single>(static_cast<E>(h) / 2);
      if (std::fabs(static_cast<E>(h)) <= 2 * mersonSmall * std::fabs(static_cast<E>(t)))
        return stepTooSmall(-2);
    }
    evaluateModel(next, C, F);
    t = next;
    ++integration.acceptedSteps;
    copyVector(n, Y, C);
    if (mayGrow) {
      if (!noDouble) h = static_cast<Single>(2 * static_cast<E>(h));
      noDouble = false;
    }
    if (!last) continue;
    d = static_cast<Single>(static_cast<E>(tEnd) - t);
    if (d != 0) finishAt(n, t, tEnd, d, Y, F);
    return;
  }
}

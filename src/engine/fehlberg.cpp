// Method 2: Runge-Kutta-Fehlberg 4(5) with step control, the six stages in the integer form of
// Forsythe, Malcolm and Moler.
#include <algorithm>
#include <cmath>
#include "engine/integration.h"
#include "engine/run_settings.h"
#include "engine/vector_ops.h"
#include "platform/real_math.h"

using namespace integration_detail;

namespace {
struct FehlbergVectors {
  Single *Y, *yp, *f1, *f2, *f3, *f4, *f5;
};

FehlbergVectors vectorsOf(int n, Single* v) {
  return {v, v + n, v + 2 * n, v + 3 * n, v + 4 * n, v + 5 * n, v + 6 * n};
}

// Starts from the whole interval and only shrinks h, state by state, where |yp| h^5 exceeds tol.
// With d = 1, Y = 1, yp = 1 and eps = 1e-5, tol is about 1e-5 and h becomes about 0.1.
Single firstStep(int n, Single t, Single d, Single eps, const FehlbergVectors& w) {
  Single h = absS(d);
  for (int i = 0; i < n; ++i) {
    E tol = 1e-9L + absE(w.Y[i]) * eps;
    E yp = absE(w.yp[i]);
    E h5 = static_cast<E>(h) * h * h * h * h;
    if (tol > 0 && yp * h5 > tol) h = static_cast<Single>(fifthRoot(tol / yp));
  }
  h = std::max(h, static_cast<Single>(fehlbergSmall * std::max(absE(t), absE(d))));
  return transferSign(h, d);
}

// The six stages; the fifth-order solution s is left in f1. Gives the largest relative error
// estimate of the attempt per unit of |h| and scale, formed in the same pass as s.
E attempt(int n, Single t, E eh, E ae, const FehlbergVectors& w) {
  const Single *Y = w.Y, *yp = w.yp;
  Single *f1 = w.f1, *f2 = w.f2, *f3 = w.f3, *f4 = w.f4, *f5 = w.f5;
  E ch = eh / 4;
  // f5 holds the arguments of stages 2 to 5; stage 1 is yp, which must already belong to (t, Y).
  for (int i = 0; i < n; ++i) f5[i] = static_cast<Single>(Y[i] + ch * yp[i]);
  evaluateModel(static_cast<Single>(t + ch), f5, f1);
  ch = 3 * eh / 32;
  for (int i = 0; i < n; ++i) f5[i] = static_cast<Single>(Y[i] + ch * (yp[i] + 3 * static_cast<E>(f1[i])));
  evaluateModel(static_cast<Single>(t + 3 * eh / 8), f5, f2);
  ch = eh / 2197;
  for (int i = 0; i < n; ++i)
    f5[i] = static_cast<Single>(Y[i] + ch * (1932 * static_cast<E>(yp[i]) +
                                             (7296 * static_cast<E>(f2[i]) - 7200 * static_cast<E>(f1[i]))));
  evaluateModel(static_cast<Single>(t + 12 * eh / 13), f5, f3);
  ch = eh / 4104;
  for (int i = 0; i < n; ++i)
    f5[i] = static_cast<Single>(Y[i] + ch * ((8341 * static_cast<E>(yp[i]) - 845 * static_cast<E>(f3[i])) +
                                             (29440 * static_cast<E>(f2[i]) - 32832 * static_cast<E>(f1[i]))));
  evaluateModel(static_cast<Single>(t + eh), f5, f4);
  ch = eh / 20520;
  // The argument of the last stage goes into f1, read and overwritten element by element, which
  // frees f5 for that stage's derivative. The old f1 has no part in the sums after this.
  for (int i = 0; i < n; ++i)
    f1[i] = static_cast<Single>(Y[i] + ch * ((-6080 * static_cast<E>(yp[i]) +
                                              (9295 * static_cast<E>(f3[i]) - 5643 * static_cast<E>(f4[i]))) +
                                             (41040 * static_cast<E>(f1[i]) - 28352 * static_cast<E>(f2[i]))));
  evaluateModel(static_cast<Single>(t + eh / 2), f1, f5);
  ch = eh / 7618050;
  LargestRatio r;
  for (int i = 0; i < n; ++i) {
    f1[i] = static_cast<Single>(Y[i] + ch * ((902880 * static_cast<E>(yp[i]) +
                                              (3855735 * static_cast<E>(f3[i]) - 1371249 * static_cast<E>(f4[i]))) +
                                             (3953664 * static_cast<E>(f2[i]) + 277020 * static_cast<E>(f5[i]))));
    E ee = std::fabs((-2090 * static_cast<E>(yp[i]) + (21970 * static_cast<E>(f3[i]) - 15048 * static_cast<E>(f4[i]))) +
                     (22528 * static_cast<E>(f2[i]) - 27360 * static_cast<E>(f5[i])));
    r.take(ee, absE(f1[i]) + absE(Y[i]) + ae);
  }
  return r.ratio;
}
}  // namespace

// Each turn of the outer loop accepts one step, while the inner loop retries with a smaller h
// until the estimate passes. On entry yp must hold the derivative at (t, Y), because firstStep and
// attempt read it before anything here evaluates it.
void fehlbergMethod(int n, Single& t, Single tEnd, Single step, Single* v) {
  FehlbergVectors w = vectorsOf(n, v);
  if (n == 0) return jumpToEnd(t, tEnd, w.Y, w.yp);
  if (simSettings.tolerance < 1e-9f) simSettings.tolerance = 1e-9f;
  Single eps = simSettings.tolerance;
  E scale = 2 / static_cast<E>(eps);
  // With eps = 1e-5, scale is 2e5 and ae 2e-4. An error e times scale over (|s| + |Y| + ae) equals
  // e / (eps * (|s| + |Y|) / 2 + 1e-9), a relative test with an absolute floor.
  E ae = 1e-9L * scale;
  Single d = static_cast<Single>(static_cast<E>(tEnd) - t);
  Single h = step != 0 ? transferSign(step, d) : firstStep(n, t, d, eps, w);
  if (absE(d) <= fehlbergSmall * absE(t)) {
    finishAt(n, t, tEnd, d, w.Y, w.yp);
    checkStep();
    return;
  }
  bool last = false;
  for (;;) {
    bool failed = false;
    Single u = static_cast<Single>(fehlbergSmall * absE(t));
    d = static_cast<Single>(static_cast<E>(tEnd) - t);
    // A step that would reach or pass tEnd is cut to land on it; a remainder of up to two steps is
    // halved, so that no sliver is left. With h = 0.4 and d = 0.5 the step is 0.25.
    if (absS(d) <= absS(h)) {
      h = d;
      last = true;
    } else if (absE(d) <= 2 * absE(h)) {
      h = static_cast<Single>(static_cast<E>(d) / 2);
    }
    E esttol;
    Single next;
    for (;;) {
      next = stepEnd(t, h, tEnd, last);
      E taken = static_cast<E>(next) - t;
      E ratio = attempt(n, t, taken, ae, w);
      checkStep();
      // t and Y have not moved yet, so a stop here leaves them at the last accepted step.
      if (integration.errorBlock != 0) return;
      esttol = std::fabs(taken) * ratio * scale;
      if (!(esttol > 1)) break;
      failed = true;
      last = false;
      E factor = esttol < 59049 ? fifthRoot(0.9L / esttol) : 0.1L;
      h = static_cast<Single>(h * factor);
      if (absS(h) < u) return stepTooSmall(-1);
      // attempt leaves yp alone, but its stages evaluated trial points; this brings the
      // OutputTable back to (t, Y).
      evaluateModel(t, w.Y, w.yp);
    }
    t = next;
    ++integration.acceptedSteps;
    copyVector(n, w.Y, w.f1);
    evaluateModel(t, w.Y, w.yp);
    E factor = esttol > 1.889568e-4L ? fifthRoot(0.9L / esttol) : 5.0L;
    // Right after a rejection the step may not grow, since a larger one has just failed.
    if (failed && factor > 1) factor = 1;
    h = transferSign(std::max(static_cast<Single>(absE(h) * factor), u), h);
    if (last) return;
  }
}

/*
 * Three minimizers that share the `search` record: each writes a trial vector into search.current
 * and calls search.evaluate, whose default runs the model and passes the value to countRun. The
 * result is therefore left in search.best, not returned, and it holds even when a method is cut
 * short. A false from an evaluation is handed up through every helper, so no further run starts.
 * At least one slot must be filled before a method is called.
 */
#include "optim/search_methods.h"
#include <cmath>
#include "optim/optimization_state.h"
#include "platform/random.h"
#include "ui/number_format.h"

namespace {
using E = Extended;
inline Single S(E v) { return static_cast<Single>(v); }

constexpr Single rejected = 1e37f;

// f(t) of a line search: the slot takes t (kept inside its bounds) and the criterion is run.
bool slotValue(int slot, Single t, Single& value) {
  if (t < search.lower[slot]) t = search.lower[slot];
  if (t > search.upper[slot]) t = search.upper[slot];
  search.current[slot] = t;
  return search.evaluate(value);
}

// The sweep's quotient test on the best value of slot 1; ref is the previous one.
bool converged(Single ref, Single now, Single precision) {
  E change = std::fabs(static_cast<E>(ref) - now);
  if (ref == 0) return change < precision;
  return change / ref < precision;
}
}  // namespace

Single machineEpsilon() {
  // Volatile makes each halving go through a stored Extended. With a 53-bit significand eta would
  // stop at 2^-52 and the result be 2^-26.
  volatile E eta = 1;
  while (static_cast<E>(1) + eta / 2 > 1) eta = eta / 2;
  return S(std::sqrt(static_cast<E>(eta)));
}

void countRun(Single value) {
  ++search.runCount;
  // Written as a negated "less than" so that a NaN is counted but never becomes the best; a tie
  // keeps the earlier vector.
  if (!(value < search.bestCriterion)) return;
  for (int u = 0; u < search.slots; ++u) search.best[u] = search.current[u];
  search.bestCriterion = value;
  ++search.improvementCount;
}

Single lineMinimize(Single a, Single b, Single tol, int slot, bool& go) {
  const Single c = S((3 - std::sqrt(static_cast<E>(5))) / 2);
  const Single eps = machineEpsilon();
  // x is the best point so far, w the second best and v the former w. On [0, 10] the first x is
  // 3.82.
  Single x = S(a + c * (static_cast<E>(b) - a)), v = x, w = x;
  Single d = 0, e = 0, fx = 0;
  go = slotValue(slot, x, fx);
  if (!go) return x;
  Single fv = fx, fw = fx;
  for (;;) {
    Single xm = S((static_cast<E>(a) + b) / 2);
    Single tol1 = S(eps * std::fabs(static_cast<E>(x)) + static_cast<E>(tol) / 3);
    Single tol2 = S(2 * static_cast<E>(tol1));
    // True once the end farther from x is within tol2 of it.
    if (std::fabs(static_cast<E>(x) - xm) <= tol2 - (static_cast<E>(b) - a) / 2) return x;
    bool parabola = false;
    // e is the step before last; it starts at 0, so the first pass takes a golden section.
    if (std::fabs(e) > tol1) {
      Single r = S((static_cast<E>(x) - w) * (static_cast<E>(fx) - fv));
      Single q = S((static_cast<E>(x) - v) * (static_cast<E>(fx) - fw));
      Single p = S((static_cast<E>(x) - v) * q - (static_cast<E>(x) - w) * r);
      q = S(2 * (static_cast<E>(q) - r));
      if (q > 0) p = -p;
      q = std::fabs(q);
      r = e;
      e = d;
      // The parabola's step must be under half the step before last and land strictly inside (a,
      // b). While v equals w, p and q are both 0 and the strict test fails, which also keeps q = 0
      // out of the division.
      if (std::fabs(static_cast<E>(p)) < std::fabs(static_cast<E>(q) * r / 2) &&
          static_cast<E>(q) * (static_cast<E>(a) - x) < p && p < static_cast<E>(q) * (static_cast<E>(b) - x)) {
        d = S(static_cast<E>(p) / q);
        Single u = S(static_cast<E>(x) + d);
        if (static_cast<E>(u) - a < tol2 || static_cast<E>(b) - u < tol2)
          d = transferSign(tol1, S(static_cast<E>(xm) - x));
        parabola = true;
      }
    }
    if (!parabola) {
      // Golden section into the larger part: x = 3.82 on [0, 10] gives e = 6.18, d = 2.36 and the
      // next point 6.18.
      e = x >= xm ? S(static_cast<E>(a) - x) : S(static_cast<E>(b) - x);
      d = S(c * static_cast<E>(e));
    }
    Single u = std::fabs(d) >= tol1 ? S(static_cast<E>(x) + d)
                                    : S(static_cast<E>(x) + transferSign(tol1, d));
    Single fu = 0;
    go = slotValue(slot, u, fu);
    if (!go) return x;
    if (fu <= fx) {
      if (u >= x) a = x;
      else b = x;
      v = w, fv = fw;
      w = x, fw = fx;
      x = u, fx = fu;
    } else {
      // A worse u becomes the end on its own side, so x stays inside the interval.
      if (u < x) a = u;
      else b = u;
      if (fu <= fw || w == x) {
        v = w, fv = fw;
        w = u, fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u, fv = fu;
      }
    }
  }
}

void coordinateSearch(Single precision) {
  bool first = true;
  Single ref = 0;
  for (;;) {
    for (int i = 0; i < search.slots; ++i) {
      bool go = true;
      Single x = lineMinimize(search.lower[i], search.upper[i], precision, i, go);
      if (!go) return;
      // The last trial may not have been the minimizer; the next slots must be searched with this
      // one held at x.
      search.current[i] = x;
      // Only slot 1 is tested, so the last sweep ends right after its line search.
      if (i != 0) continue;
      if (first) {
        first = false;
      } else if (converged(ref, search.best[0], precision)) {
        return;
      }
      ref = search.best[0];
    }
  }
}

bool pointValue(const Single* z, Single& value) {
  for (int i = 0; i < search.slots; ++i) {
    if (z[i] < search.lower[i] || z[i] > search.upper[i]) {
      // No run is made or counted. The partly copied current vector does no harm, as the next
      // point within bounds overwrites every slot.
      value = rejected;
      return true;
    }
    search.current[i] = z[i];
  }
  return search.evaluate(value);
}

namespace {
struct Pattern {
  int n = 0;
  Single base[maxVaried] = {}, trial[maxVaried] = {}, delta[maxVaried] = {};
  Single fbase = 0, fmin = 0;
};

// The exploratory sweep around trial; false to stop.
bool explore(Pattern& p) {
  for (int i = 0; i < p.n; ++i) {
    Single f = 0;
    p.trial[i] = S(static_cast<E>(p.trial[i]) + p.delta[i]);
    if (!pointValue(p.trial, f)) return false;
    if (f < p.fmin) {
      p.fmin = f;
      continue;
    }
    // With trial 2 and step 0.4, 2.4 is tried, then 1.6, then 2 is restored. The reversed sign
    // stays for the next sweep.
    p.delta[i] = -p.delta[i];
    p.trial[i] = S(static_cast<E>(p.trial[i]) + 2 * static_cast<E>(p.delta[i]));
    if (!pointValue(p.trial, f)) return false;
    if (f < p.fmin) p.fmin = f;
    else p.trial[i] = S(static_cast<E>(p.trial[i]) - p.delta[i]);
  }
  return true;
}

// The pattern move from base through trial; false to stop.
bool patternMove(Pattern& p) {
  for (int i = 0; i < p.n; ++i) {
    if (p.trial[i] <= p.base[i] && p.delta[i] >= 0) p.delta[i] = -p.delta[i];
    Single d = S(static_cast<E>(p.trial[i]) - p.base[i]);
    // Base 2 and trial 2.4 become base 2.4 and trial 2.8; fmin must still be the value at the old
    // trial when fbase takes it.
    p.base[i] = p.trial[i];
    p.trial[i] = S(static_cast<E>(p.trial[i]) + d);
  }
  p.fbase = p.fmin;
  return pointValue(p.trial, p.fmin);
}

// Whether some coordinate moved more than half its step from base.
bool movedFar(const Pattern& p) {
  for (int i = 0; i < p.n; ++i)
    if (std::fabs(static_cast<E>(p.trial[i]) - p.base[i]) > std::fabs(static_cast<E>(p.delta[i])) / 2)
      return true;
  return false;
}
}  // namespace

void patternSearch(Single precision) {
  Pattern p;
  p.n = search.slots;
  const Single eps = machineEpsilon();
  Single s = 0.2f;
  for (int i = 0; i < p.n; ++i) {
    p.delta[i] = S(s * std::fabs(static_cast<E>(search.current[i])));
    // A start at or near 0 would give no usable step, so it gets 0.2 itself; a start of 5 gets 1.
    if (p.delta[i] < eps) p.delta[i] = s;
    p.base[i] = p.trial[i] = search.current[i];
  }
  if (!pointValue(p.base, p.fbase)) return;
  for (;;) {
    // Exploration from base.
    p.fmin = p.fbase;
    for (int i = 0; i < p.n; ++i) p.trial[i] = p.base[i];
    if (!explore(p)) return;
    if (p.fmin < p.fbase) {
      // Pattern moves while they pay, each failed one followed by a sweep around its point.
      for (;;) {
        if (!patternMove(p)) return;
        if (p.fmin < p.fbase) continue;
        if (!explore(p)) return;
        if (p.fmin >= p.fbase || !movedFar(p)) break;
      }
      if (p.fmin >= p.fbase) continue;  // explore from base again
    }
    // Reduction.
    if (s < precision) return;
    s = S(static_cast<E>(s) / 2);
    for (int i = 0; i < p.n; ++i) p.delta[i] = S(static_cast<E>(p.delta[i]) / 2);
  }
}

void randomSearch() {
  for (;;) {
    for (int u = 0; u < search.slots; ++u)
      search.current[u] = S(randomReal() * (static_cast<E>(search.upper[u]) - search.lower[u]) +
                            search.lower[u]);
    Single value = 0;
    if (!search.evaluate(value)) return;
  }
}

// Helpers shared by the integration methods: vector operations over the states (each element
// formed in extended precision and stored as a single), the short last move, the jump of a
// model without states and method 2's largest error quotient.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include "platform/reals.h"
#include "engine/equations.h"
#include "engine/integration.h"
#include "engine/run_faults.h"

namespace integration_detail {
using E = Extended;

constexpr E mersonSmall = 3e-6L;  // relative distances below this end method 1's stepping
constexpr E fehlbergSmall = 3.1e-6L;

inline Single absS(Single x) { return std::fabs(x); }
inline E absE(Single x) { return std::fabs(static_cast<E>(x)); }

// out = Y + h * F, element by element (out may be Y).
inline void addScaled(int n, Single* out, const Single* Y, E h, const Single* F) {
  for (int i = 0; i < n; ++i) out[i] = static_cast<Single>(Y[i] + h * F[i]);
}

inline void copyVector(int n, Single* to, const Single* from) {
  for (int i = 0; i < n; ++i) to[i] = from[i];
}

// The time after a step of h from t: tEnd for the last step of an interval, otherwise t + h
// rounded to a single. The states advance by the difference, the time that really passes.
inline Single stepEnd(Single t, Single h, Single tEnd, bool last) {
  return last ? tEnd : static_cast<Single>(static_cast<E>(t) + h);
}

// The last short move of methods 1 and 2: Y = Y + d F, t = tEnd, evaluate.
inline void finishAt(int n, Single& t, Single tEnd, Single d, Single* Y, Single* F) {
  addScaled(n, Y, Y, d, F);
  t = tEnd;
  evaluateModel(t, Y, F);
}

// A model without states jumps straight to the end with one evaluation.
inline void jumpToEnd(Single& t, Single tEnd, Single* Y, Single* F) {
  t = tEnd;
  evaluateModel(t, Y, F);
  checkStep();
}

// Method 2's largest (e / 752400) / t of an attempt's estimates e and their scales t, each
// quotient rounded as written. The two divisions are left out for an estimate that cannot be
// the largest: e tb below eb t by more than the roundings of the products and the quotients can
// make up. Estimates and scales come from singles, so their products lie far inside the range.
struct LargestRatio {
  E ratio = 0;
  E e = 0, t = 1;  // the estimate and scale that gave the ratio
  void take(E ee, E et) {
    constexpr E below = 1 - 8 * std::numeric_limits<E>::epsilon();
    if (ee * t < e * et * below) return;
    E q = ee / 752400 / et;
    if (!(ratio < q)) return;
    ratio = q;
    e = ee;
    t = et;
  }
};

// Message 24 and the status of a step that became too small.
inline void stepTooSmall(int16_t code) {
  reportSimFault(24, 0, false);
  integration.errorBlock = code;
}
}  // namespace integration_detail

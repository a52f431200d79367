/*
 * Computes the derivatives of a compiled block diagram's states and the outputs of its blocks for
 * one moment of time. Outputs that follow from the states alone are set first, so that blocks in a
 * feedback loop can read them; the remaining blocks then run in the compiled order, taking their
 * inputs from the shared output table. Random sources and blocks with memory change stored values
 * as they run, so a second call with the same time and states can give other outputs.
 */
#include "equations.h"
#include <cmath>
#include "platform/random.h"
#include "sim/block_kinds.h"
#include "sim/evaluation_order.h"
#include "ui/number_format.h"

EquationState equations;

namespace {
using E = Extended;

constexpr Single bigValue = 1e37f;        // a guarded division by zero
constexpr Single twoPi = 6.283185308f;    // the stored 2 pi of the periodic sources
constexpr E fracLimit = 2147483648.0L;    // quotients from here on are whole numbers

// The fractional part of a / b; a quotient too large for the 32-bit truncation is whole.
Single periodFraction(Single a) {
  Single c = static_cast<Single>(static_cast<E>(a) / twoPi);
  // The negated comparison also catches a NaN, which would fail a plain "too large" test, and
  // gives 0 for it.
  if (!(std::fabs(static_cast<E>(c)) < fracLimit)) return 0;
  return fracOfQuotient(a, twoPi);
}

// One deviate of the polar method; the second one is kept for the next call.
Single normalDeviate(Single mean) {
  if (equations.normalPending) {
    equations.normalPending = false;
    return equations.normalKept;
  }
  Single z1, z2, s;
  do {
    z1 = static_cast<Single>(1 - 2 * randomReal());
    z2 = static_cast<Single>(1 - 2 * randomReal());
    s = static_cast<Single>(static_cast<E>(z2) * z2 + static_cast<E>(z1) * z1);
  } while (s >= 1 || s == 0);  // s = 0 has no factor: drawn again
  // Here s lies between 0 and 1, so its logarithm is negative and the root is real: s = 0.5 gives
  // a factor of about 1.665.
  Single f = static_cast<Single>(std::sqrt(-2 * std::log(static_cast<E>(s)) / s));
  equations.normalKept = static_cast<Single>(static_cast<E>(z2) * f + mean);
  equations.normalPending = true;
  return static_cast<Single>(static_cast<E>(z1) * f + mean);
}

// Phase 1 output of a transfer-function block with n < d: b0 x(d-n) + ... + bn xd.
Single transferStateOutput(const EvalRecord& r, const Single* x) {
  int n = transferNumeratorDegree(r.params);
  int d = transferDenominatorDegree(r.params, r.paramCount);
  const Single* b = r.params + 2;
  Single y = 0;
  // The states run from the highest derivative down to the lowest. With n = 1 and d = 3 the sum is
  // b[0] * x[1] + b[1] * x[2], and x[0] takes no part.
  for (int j = 0; j <= n; ++j) y = static_cast<Single>(y + static_cast<E>(b[j]) * x[d - n - 1 + j]);
  return y;
}

// Phase 2 of a transfer-function block: the derivative chain, and the output when n = d.
void transferBlock(const EvalRecord& r, Single u, const Single* x, Single* dx, Single* out) {
  int n = transferNumeratorDegree(r.params);
  int d = transferDenominatorDegree(r.params, r.paramCount);
  // The gain is params[1], the n + 1 numerator coefficients start at params[2], and the d + 1
  // denominator coefficients follow them.
  const Single* b = r.params + 2;
  const Single* a = r.params + 3 + n;
  Single v = static_cast<Single>(static_cast<E>(r.params[1]) * u);
  Single sum = 0;
  for (int j = 1; j <= d; ++j) sum = static_cast<Single>(sum + static_cast<E>(a[j]) * x[j - 1]);
  // Solves a[0] * w + a[1] * x[0] + ... + a[d] * x[d-1] = v for the highest derivative w, so a[0]
  // must not be 0.
  Single w = static_cast<Single>((static_cast<E>(v) - sum) / a[0]);
  dx[0] = w;
  // Each further state is the integral of the one before it: for d = 2, dx[0] = w and dx[1] =
  // x[0].
  for (int j = 2; j <= d; ++j) dx[j - 1] = x[j - 2];
  // With n below d the output came from the states in phase 1. With n = d it depends on w, and so
  // on the present input, and has to wait for this block's turn.
  if (n != d) return;
  Single y = static_cast<Single>(static_cast<E>(b[0]) * w);
  for (int j = 1; j <= d; ++j) y = static_cast<Single>(y + static_cast<E>(b[j]) * x[j - 1]);
  out[r.blockNumber - 1] = y;
}

// The dynamic links 2..12: derivatives, and the output of the direct kinds 5, 6, 10, 12.
void dynamicBlock(const EvalRecord& r, const Single* P, Single u, const Single* x, Single* dx,
                  Single* out) {
  E ku = static_cast<E>(P[0]) * u;
  Single& y = out[r.blockNumber - 1];
  switch (r.kind) {
    case 2: dx[0] = static_cast<Single>(ku); break;
    case 3: dx[0] = static_cast<Single>((ku - x[0]) / P[1]); break;
    // Second-order lag with time constant P[1] and damping P[2]: x[0] is the output and x[1] its
    // rate of change.
    case 4:
      dx[0] = x[1];
      dx[1] = static_cast<Single>((ku - 2 * static_cast<E>(P[1]) * P[2] * x[1] - x[0]) /
                                  (static_cast<E>(P[1]) * P[1]));
      break;
    // The output uses the new derivative, so dx[0] is set first. P[1] is the lead time and P[2]
    // the lag time.
    case 5:
      dx[0] = static_cast<Single>((ku - x[0]) / P[2]);
      y = static_cast<Single>(static_cast<E>(P[1]) * dx[0] + x[0]);
      break;
    // First-order Padé approximation of a delay P[1]. At rest x[0] is ku / 2 and dx[0] is 0, so
    // the output equals ku; just after a step from rest it starts at -ku.
    case 6:
      dx[0] = static_cast<Single>((ku - 2 * static_cast<E>(x[0])) / P[1]);
      y = static_cast<Single>(2 * static_cast<E>(x[0]) - static_cast<E>(P[1]) * dx[0]);
      break;
    // Two first-order lags in series: x[1] follows the input with time P[2], and x[0] follows x[1]
    // with time P[1].
    case 7:
      dx[0] = static_cast<Single>((static_cast<E>(x[1]) - x[0]) / P[1]);
      dx[1] = static_cast<Single>((ku - x[1]) / P[2]);
      break;
    case 8:
      dx[0] = x[1];
      dx[1] = static_cast<Single>((ku - x[1]) / P[1]);
      break;
    // A second-order lag held in x[1] and x[2], followed by an integrator whose value is x[0].
    case 9:
      dx[0] = x[1];
      dx[1] = x[2];
      dx[2] = static_cast<Single>((ku - 2 * static_cast<E>(P[1]) * P[2] * x[2] - x[1]) /
                                  (static_cast<E>(P[1]) * P[1]));
      break;
    case 10:
      dx[0] = x[1];
      dx[1] = static_cast<Single>((ku - 2 * static_cast<E>(P[2]) * P[3] * x[1] - x[0]) /
                                  (static_cast<E>(P[2]) * P[2]));
      y = static_cast<Single>(static_cast<E>(P[1]) * x[1] + x[0]);
      break;
    case 11: dx[0] = static_cast<Single>(static_cast<E>(u) * u); break;
    // A smoothed derivative: x[0] trails the input, and the output falls back to 0 once x[0] has
    // caught up with ku.
    case 12:
      dx[0] = static_cast<Single>((ku - x[0]) / P[1]);
      y = dx[0];
      break;
  }
}

// The sources 13..22, which read only the time.
Single sourceBlock(int kind, const Single* P, Single t) {
  switch (kind) {
    case 13: return P[0];
    case 14: return static_cast<Single>(static_cast<E>(P[0]) * t);
    case 15: return static_cast<Single>(0.5L * P[0] * t * t);
    case 16: return static_cast<Single>(std::sin(static_cast<E>(P[0]) * t));
    // Square wave, 1 in the first half of the period and -1 in the second: P[0] = 1 and t = 4 give
    // a fraction of about 0.637 and so -1.
    case 17: {
      Single v = periodFraction(static_cast<Single>(static_cast<E>(P[0]) * t));
      return std::fabs(2 * static_cast<E>(v)) < 1 ? 1.0f : -1.0f;
    }
    // Triangle wave between 0.25 and -0.25: fractions 0.25, 0.5, 0.75 and 0.9 give 0.25, 0, -0.25
    // and -0.1.
    case 18: {
      Single v = std::fabs(periodFraction(static_cast<Single>(static_cast<E>(P[0]) * t)));
      if (v <= 0.25f) return v;
      if (v <= 0.75f) return static_cast<Single>(0.5L - v);
      return static_cast<Single>(static_cast<E>(v) - 1);
    }
    case 19: return periodFraction(static_cast<Single>(static_cast<E>(P[0]) * t));
    case 20: return t;
    case 21: return static_cast<Single>(randomReal() * (static_cast<E>(P[1]) - P[0]) - P[0]);
    case 22: return normalDeviate(P[0]);
  }
  return 0;
}

// A guarded quotient: 0 for a zero dividend, 1e37 with the dividend's sign for a zero divisor.
Single guardedQuotient(E a, E b, Single signOf) {
  // The dividend is tested first, so 0 / 0 gives 0 and not the big value.
  if (a == 0) return 0;
  if (b == 0) return transferSign(bigValue, signOf);
  return static_cast<Single>(a / b);
}

Single tableFunction(const EvalRecord& r, Single u) {
  // The first half of the parameters holds the X values, the second half the Y values. With X = 0,
  // 10 and Y = 0, 5 an input of 4 gives 2. Below the first X, and from the last X on, the result
  // is 0.
  int m = r.paramCount / 2;
  const Single* X = r.params;
  const Single* Y = r.params + m;
  Single y = 0;
  // Two equal neighbours in X enclose no input, so the slope never divides by zero.
  for (int k = 0; k + 1 < m; ++k)
    if (X[k] <= u && u < X[k + 1])
      y = static_cast<Single>(Y[k] + (static_cast<E>(u) - X[k]) *
                                          (static_cast<E>(Y[k + 1]) - Y[k]) /
                                          (static_cast<E>(X[k + 1]) - X[k]));
  return y;
}

// The static functions 23..52; the memory kinds write their parameter.
Single staticBlock(const EvalRecord& r, const Single* P, Single u, Single u2) {
  E p1 = P[0], eu = u;
  Single y = 0;
  switch (r.kind) {
    case 23: return static_cast<Single>(eu - u2);
    case 24: return static_cast<Single>(eu + u2);
    case 25: return static_cast<Single>(eu * u2);
    case 26: return guardedQuotient(u, u2, u);
    case 27: return static_cast<Single>(p1 * u * u);
    case 28: return static_cast<Single>(p1 * std::sqrt(std::fabs(eu)));
    case 29: return static_cast<Single>(p1 * std::exp(eu));
    case 30: return static_cast<Single>(p1 * std::log(std::fabs(eu)));
    case 31: return static_cast<Single>(p1 * std::log(std::fabs(eu)) / std::log(10.0L));
    case 32: return static_cast<Single>(p1 * std::sin(eu));
    case 33: return static_cast<Single>(p1 * std::cos(eu));
    case 34: return guardedQuotient(std::sin(eu), std::cos(eu), u);
    case 35: return static_cast<Single>(std::atan(eu));
    case 36: return std::fabs(u);
    case 37: return u >= 0 && u2 >= 0 ? 1.0f : 0.0f;
    case 38: return u >= 0 || u2 >= 0 ? 1.0f : 0.0f;
    case 39: return u <= 0 ? 1.0f : 0.0f;
    // P is a local copy, so the running minimum goes back through r.params; otherwise the next
    // call would not see it. The other memory kinds do the same.
    case 40: y = minReal(u, P[0]); r.params[0] = y; return y;
    case 41: y = maxReal(u, P[0]); r.params[0] = y; return y;
    case 42: return u2 > 0 ? u : 0.0f;
    case 43: return static_cast<Single>(p1 * u);
    // A limiter: with gain 2 and limits -1 and 1, an input of 3 gives 2.
    case 44:
      if (u < P[1]) return static_cast<Single>(p1 * P[1]);
      if (u <= P[2]) return static_cast<Single>(p1 * u);
      return static_cast<Single>(p1 * P[2]);
    // A dead zone: with gain 2 and edges -1 and 1, an input of 3 gives 2 * (3 - 1) = 4, and inputs
    // from -1 to 1 give 0.
    case 45:
      if (u < P[1]) return static_cast<Single>(p1 * (eu - P[1]));
      if (u <= P[2]) return 0;
      return static_cast<Single>(p1 * (eu - P[2]));
    // A dead zone between P[2] and P[3] that also levels off beyond P[1] and P[4]. With gain 1 and
    // edges -4, -1, 1, 4, an input of 2 gives 1 and an input of 9 gives 3. The tests rely on
    // ascending edges.
    case 46:
      if (u < P[1]) return static_cast<Single>(p1 * (static_cast<E>(P[1]) - P[2]));
      if (u < P[2]) return static_cast<Single>(p1 * (eu - P[2]));
      if (u < P[3]) return 0;
      if (u < P[4]) return static_cast<Single>(p1 * (eu - P[3]));
      return static_cast<Single>(p1 * (static_cast<E>(P[4]) - P[3]));
    case 47: return u >= 0 ? P[0] : P[1];
    // A relay with hysteresis: from P[0] to P[1] it holds the last output, kept in P[2].
    case 48:
      y = u < P[0] ? -1.0f : u > P[1] ? 1.0f : P[2];
      r.params[2] = y;
      return y;
    // A three-position relay: 0 in the middle band, -1 and 1 outside, and in the two bands between
    // them the last output, kept in P[4].
    case 49:
      y = u < P[0] ? -1.0f : u < P[1] ? P[4] : u < P[2] ? 0.0f : u < P[3] ? P[4] : 1.0f;
      r.params[4] = y;
      return y;
    // Backlash: the output moves only when the input leaves the gap of P[1] on either side of the
    // last output. With gain 1, gap 0.5 and last output 0, an input of 2 gives 1.5; going back to
    // 1.2 leaves 1.5, and 0.8 gives 1.3.
    case 50:
      y = P[2];
      if (u < static_cast<E>(P[2]) - P[1]) y = static_cast<Single>(p1 * (eu + P[1]));
      if (u > static_cast<E>(P[2]) + P[1]) y = static_cast<Single>(p1 * (eu - P[1]));
      r.params[2] = y;
      return y;
    case 51: return static_cast<Single>((u < 0 ? p1 : static_cast<E>(P[1])) * u);
    case 52: return tableFunction(r, u);
  }
  return 0;
}
}  // namespace

void evaluateModel(Single t, const Single* stateVector, Single* derivativeVector) {
  Single* out = equations.outputTable;
  const EvalRecord* order = compiled.evaluationOrder;

  // Phase 1: the outputs that the states determine.
  const StateOutputEntry* list = compiled.stateOutputList;
  for (int i = 0; i < compiled.stateOutputCount; ++i) {
    const StateOutputEntry& e = list[i];
    // A positive number is the 1-based state that is itself the output. A negative one marks an
    // output still to be computed and gives the block's first state: -4 means stateVector[3].
    if (e.firstState > 0) {
      out[e.blockNumber - 1] = stateVector[e.firstState - 1];
      continue;
    }
    const EvalRecord& r = order[e.position - 1];
    const Single* x = stateVector + (-e.firstState - 1);
    // Otherwise the state is divided by the time, which turns an integral from time 0 into an
    // average; at t = 0 the state is taken as it is.
    if (r.kind == 1)
      out[e.blockNumber - 1] = transferStateOutput(r, x);
    else
      out[e.blockNumber - 1] = t != 0 ? static_cast<Single>(static_cast<E>(x[0]) / t) : x[0];
  }

  // Phase 2: every block in the evaluation order.
  for (int i = 0; i < compiled.orderCount; ++i) {
    const EvalRecord& r = order[i];
    // Unused parameters read as 0. Blocks with more than six, such as tables and transfer
    // functions, read r.params directly.
    Single P[6] = {0, 0, 0, 0, 0, 0};
    for (int k = 0; k < r.paramCount && k < 6; ++k) P[k] = r.params[k];
    // Input number 0 means no input and reads as 0. A block's sources must already have run or
    // been set in phase 1, else it would read the value left by the previous call.
    Single u = r.input1 ? out[r.input1 - 1] : 0.0f;
    Single u2 = r.input2 ? out[r.input2 - 1] : 0.0f;
    if (r.kind <= 12) {
      if (r.kind == 0) continue;
      const Single* x = stateVector + (r.firstState - 1);
      Single* dx = derivativeVector + (r.firstState - 1);
      if (r.kind == 1)
        transferBlock(r, u, x, dx, out);
      else
        dynamicBlock(r, P, u, x, dx, out);
    } else if (r.kind <= 22) {
      out[r.blockNumber - 1] = sourceBlock(r.kind, P, t);
    } else if (r.kind <= lastBlockKind) {
      out[r.blockNumber - 1] = staticBlock(r, P, u, u2);
    }
  }
}

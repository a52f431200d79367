#include "engine/equations.h"
#include <cmath>
#include <cstdint>
#include "platform/random.h"
#include "engine/block_kinds.h"
#include "engine/evaluation_ops.h"
#include "engine/evaluation_order.h"
#include "platform/real_math.h"

EquationState equations;

namespace {
using E = Extended;

constexpr Single bigValue = 1e37f;        // a guarded division by zero
constexpr Single twoPi = 6.283185308f;    // the stored 2 pi of the periodic sources
constexpr E fracLimit = 2147483648.0L;    // quotients from here on are whole numbers

// The fractional part of a / b; a quotient too large for the 32-bit truncation is whole.
Single periodFraction(Single a) {
  Single c = static_cast<Single>(static_cast<E>(a) / twoPi);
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
  for (int j = 0; j <= n; ++j) y = static_cast<Single>(y + static_cast<E>(b[j]) * x[d - n - 1 + j]);
  return y;
}

// Phase 2 of a transfer-function block: the derivative chain, and the output when n = d.
void transferBlock(const EvalRecord& r, Single u, const Single* x, Single* dx, Single* out) {
  int n = transferNumeratorDegree(r.params);
  int d = transferDenominatorDegree(r.params, r.paramCount);
  const Single* b = r.params + 2;
  const Single* a = r.params + 3 + n;
  Single v = static_cast<Single>(static_cast<E>(r.params[1]) * u);
  Single sum = 0;
  for (int j = 1; j <= d; ++j) sum = static_cast<Single>(sum + static_cast<E>(a[j]) * x[j - 1]);
  Single w = static_cast<Single>((static_cast<E>(v) - sum) / a[0]);
  dx[0] = w;
  for (int j = 2; j <= d; ++j) dx[j - 1] = x[j - 2];
  if (n != d) return;
  Single y = static_cast<Single>(static_cast<E>(b[0]) * w);
  for (int j = 1; j <= d; ++j) y = static_cast<Single>(y + static_cast<E>(b[j]) * x[j - 1]);
  out[r.blockNumber - 1] = y;
}

// The dynamic links 2..12 (kind K, input u, states x, derivatives dx): derivatives, and the
// output y of the direct kinds 5, 6, 10, 12. P is the block's own parameter array.
template <int K>
inline void dynamicBlock(const Single* P, Single u, const Single* x, Single* dx, Single& y) {
  E ku = static_cast<E>(P[0]) * u;
  if constexpr (K == 2) {
    dx[0] = static_cast<Single>(ku);
  } else if constexpr (K == 3) {
    dx[0] = static_cast<Single>((ku - x[0]) / P[1]);
  } else if constexpr (K == 4) {
    dx[0] = x[1];
    dx[1] = static_cast<Single>((ku - 2 * static_cast<E>(P[1]) * P[2] * x[1] - x[0]) /
                                (static_cast<E>(P[1]) * P[1]));
  } else if constexpr (K == 5) {
    dx[0] = static_cast<Single>((ku - x[0]) / P[2]);
    y = static_cast<Single>(static_cast<E>(P[1]) * dx[0] + x[0]);
  } else if constexpr (K == 6) {
    dx[0] = static_cast<Single>((ku - 2 * static_cast<E>(x[0])) / P[1]);
    y = static_cast<Single>(2 * static_cast<E>(x[0]) - static_cast<E>(P[1]) * dx[0]);
  } else if constexpr (K == 7) {
    dx[0] = static_cast<Single>((static_cast<E>(x[1]) - x[0]) / P[1]);
    dx[1] = static_cast<Single>((ku - x[1]) / P[2]);
  } else if constexpr (K == 8) {
    dx[0] = x[1];
    dx[1] = static_cast<Single>((ku - x[1]) / P[1]);
  } else if constexpr (K == 9) {
    dx[0] = x[1];
    dx[1] = x[2];
    dx[2] = static_cast<Single>((ku - 2 * static_cast<E>(P[1]) * P[2] * x[2] - x[1]) /
                                (static_cast<E>(P[1]) * P[1]));
  } else if constexpr (K == 10) {
    dx[0] = x[1];
    dx[1] = static_cast<Single>((ku - 2 * static_cast<E>(P[2]) * P[3] * x[1] - x[0]) /
                                (static_cast<E>(P[2]) * P[2]));
    y = static_cast<Single>(static_cast<E>(P[1]) * x[1] + x[0]);
  } else if constexpr (K == 11) {
    dx[0] = static_cast<Single>(static_cast<E>(u) * u);
  } else if constexpr (K == 12) {
    dx[0] = static_cast<Single>((ku - x[0]) / P[1]);
    y = dx[0];
  }
}

// The sources 13..22, which read only the time.
template <int K>
inline Single sourceBlock(const Single* P, Single t) {
  if constexpr (K == 13) return P[0];
  if constexpr (K == 14) return static_cast<Single>(static_cast<E>(P[0]) * t);
  if constexpr (K == 15) return static_cast<Single>(0.5L * P[0] * t * t);
  if constexpr (K == 16) return static_cast<Single>(std::sin(static_cast<E>(P[0]) * t));
  if constexpr (K == 17) {
    Single v = periodFraction(static_cast<Single>(static_cast<E>(P[0]) * t));
    return std::fabs(2 * static_cast<E>(v)) < 1 ? 1.0f : -1.0f;
  }
  if constexpr (K == 18) {
    Single v = std::fabs(periodFraction(static_cast<Single>(static_cast<E>(P[0]) * t)));
    if (v <= 0.25f) return v;
    if (v <= 0.75f) return static_cast<Single>(0.5L - v);
    return static_cast<Single>(static_cast<E>(v) - 1);
  }
  if constexpr (K == 19) return periodFraction(static_cast<Single>(static_cast<E>(P[0]) * t));
  if constexpr (K == 20) return t;
  if constexpr (K == 21) return static_cast<Single>(randomReal() * (static_cast<E>(P[1]) - P[0]) - P[0]);
  if constexpr (K == 22) return normalDeviate(P[0]);
  return 0;
}

// A guarded quotient: 0 for a zero dividend, 1e37 with the dividend's sign for a zero divisor.
Single guardedQuotient(E a, E b, Single signOf) {
  if (a == 0) return 0;
  if (b == 0) return transferSign(bigValue, signOf);
  return static_cast<Single>(a / b);
}

Single tableFunction(const EvalRecord& r, Single u) {
  int m = r.paramCount / 2;
  const Single* X = r.params;
  const Single* Y = r.params + m;
  Single y = 0;
  for (int k = 0; k + 1 < m; ++k)
    if (X[k] <= u && u < X[k + 1])
      y = static_cast<Single>(Y[k] + (static_cast<E>(u) - X[k]) *
                                          (static_cast<E>(Y[k + 1]) - Y[k]) /
                                          (static_cast<E>(X[k + 1]) - X[k]));
  return y;
}

// p u rounded to a single. A factor of 1 gives u itself, as the product does for every u
// but a NaN (which the product quiets): a chain of blocks then waits for no multiplication.
inline Single scaled(Single p, Single u) {
  if (singleBits(p) == singleBits(1.0f) && u == u) return u;
  return static_cast<Single>(static_cast<E>(p) * u);
}

// The static functions 23..35 of one or two inputs.
template <int K>
inline Single arithmeticBlock(const Single* P, Single u, Single u2) {
  E eu = u;
  if constexpr (K == 23) return static_cast<Single>(eu - u2);
  if constexpr (K == 24) return static_cast<Single>(eu + u2);
  if constexpr (K == 25) return scaled(u2, u);
  if constexpr (K == 26) return guardedQuotient(u, u2, u);
  if constexpr (K == 27) {  // a factor of 1: the one rounding of the exact square
    if (singleBits(P[0]) == singleBits(1.0f)) return static_cast<Single>(eu * u);
    return static_cast<Single>(static_cast<E>(P[0]) * u * u);
  }
  if constexpr (K == 28) return static_cast<Single>(P[0] * std::sqrt(std::fabs(eu)));
  if constexpr (K == 29) return static_cast<Single>(P[0] * std::exp(eu));
  if constexpr (K == 30) return static_cast<Single>(P[0] * std::log(std::fabs(eu)));
  if constexpr (K == 31) return static_cast<Single>(P[0] * std::log(std::fabs(eu)) / std::log(10.0L));
  if constexpr (K == 32) return static_cast<Single>(P[0] * std::sin(eu));
  if constexpr (K == 33) return static_cast<Single>(P[0] * std::cos(eu));
  if constexpr (K == 34) return guardedQuotient(std::sin(eu), std::cos(eu), u);
  if constexpr (K == 35) return static_cast<Single>(std::atan(eu));
  return 0;
}

// The static functions 36..52; the memory kinds write their parameter after reading it.
template <int K>
inline Single nonlinearBlock(const EvalRecord& r, Single* P, Single u, Single u2) {
  E eu = u;
  Single y = 0;
  if constexpr (K == 36) return std::fabs(u);
  if constexpr (K == 37) return u >= 0 && u2 >= 0 ? 1.0f : 0.0f;
  if constexpr (K == 38) return u >= 0 || u2 >= 0 ? 1.0f : 0.0f;
  if constexpr (K == 39) return u <= 0 ? 1.0f : 0.0f;
  if constexpr (K == 40) return P[0] = minReal(u, P[0]);
  if constexpr (K == 41) return P[0] = maxReal(u, P[0]);
  if constexpr (K == 42) return u2 > 0 ? u : 0.0f;
  if constexpr (K == 43) return scaled(P[0], u);
  if constexpr (K == 44) {
    if (u < P[1]) return static_cast<Single>(static_cast<E>(P[0]) * P[1]);
    if (u <= P[2]) return scaled(P[0], u);
    return static_cast<Single>(static_cast<E>(P[0]) * P[2]);
  }
  if constexpr (K == 45) {
    if (u < P[1]) return static_cast<Single>(P[0] * (eu - P[1]));
    if (u <= P[2]) return 0;
    return static_cast<Single>(P[0] * (eu - P[2]));
  }
  if constexpr (K == 46) {
    if (u < P[1]) return static_cast<Single>(P[0] * (static_cast<E>(P[1]) - P[2]));
    if (u < P[2]) return static_cast<Single>(P[0] * (eu - P[2]));
    if (u < P[3]) return 0;
    if (u < P[4]) return static_cast<Single>(P[0] * (eu - P[3]));
    return static_cast<Single>(P[0] * (static_cast<E>(P[4]) - P[3]));
  }
  if constexpr (K == 47) return u >= 0 ? P[0] : P[1];
  if constexpr (K == 48) return P[2] = u < P[0] ? -1.0f : u > P[1] ? 1.0f : P[2];
  if constexpr (K == 49)
    return P[4] = u < P[0] ? -1.0f : u < P[1] ? P[4] : u < P[2] ? 0.0f : u < P[3] ? P[4] : 1.0f;
  if constexpr (K == 50) {
    y = P[2];
    if (u < static_cast<E>(P[2]) - P[1]) y = static_cast<Single>(P[0] * (eu + P[1]));
    if (u > static_cast<E>(P[2]) + P[1]) y = static_cast<Single>(P[0] * (eu - P[1]));
    return P[2] = y;
  }
  if constexpr (K == 51) return static_cast<Single>((u < 0 ? static_cast<E>(P[0]) : static_cast<E>(P[1])) * u);
  if constexpr (K == 52) return tableFunction(r, u);
  return y;
}

// What phase 2 carries from one block to the next: the output of the block evaluated last and
// its number. A block fed by it takes the value as it is, in a register, rather than from the
// OutputTable where it was just stored; an input from a block whose output is its first state
// comes from the states. Either way a chain of blocks passes its values as a hand-written
// loop would, not through the table.
struct Carried {
  Single value = 0;
  int block = 0;  // 0: nothing carried
};

inline Single inputValue(int16_t state, int16_t input, const Single* X, const Single* out, const Carried& c) {
  if (state > 0) return X[state - 1];
  if (input == c.block) return c.value;
  return out[input - 1];
}

// Phase 2 of one block of kind K (known to the compiler, so nothing is dispatched).
template <int K>
[[gnu::always_inline]] inline void blockEquation(const EvalRecord& r, Single t, const Single* X, Single* DX,
                                                 Single* out, Carried& c) {
  Single* P = r.params;
  Single y = 0;
  if constexpr (K == 1) {
    Single u = inputValue(r.state1, r.input1, X, out, c);
    transferBlock(r, u, X + (r.firstState - 1), DX + (r.firstState - 1), out);
    return;
  } else if constexpr (K <= 12) {
    Single u = inputValue(r.state1, r.input1, X, out, c);
    dynamicBlock<K>(P, u, X + (r.firstState - 1), DX + (r.firstState - 1), y);
    if constexpr (!carriesOutput(K)) return;
  } else if constexpr (K <= 22) {
    y = sourceBlock<K>(P, t);
  } else {
    Single u = inputValue(r.state1, r.input1, X, out, c);
    Single u2 = isTwoInputKind(K) ? inputValue(r.state2, r.input2, X, out, c) : 0.0f;
    if constexpr (K <= 35)
      y = arithmeticBlock<K>(P, u, u2);
    else
      y = nonlinearBlock<K>(r, P, u, u2);
  }
  out[r.blockNumber - 1] = y;
  c.value = y;
  c.block = r.blockNumber;
}

// A run of consecutive blocks of kind K in the evaluation order.
template <int K>
[[gnu::always_inline]] inline void evaluateRun(const EvalRecord* r, int count, Single t, const Single* X, Single* DX,
                                               Single* out, Carried& c) {
  int i = 0;
  do blockEquation<K>(r[i], t, X, DX, out, c);  // a run has one record at least
  while (++i < count);
}

// The run of `count` blocks of kind `kind` at r: one jump through the switch's table into the
// code of that kind, all of it inside evaluateModel, so that the carried value stays in
// registers. The sources that read only the time are left as they are when sourcesKept.
static_assert(blockKindCount == 52, "every kind has its case below");
[[gnu::always_inline]] inline void evaluateKindRun(int kind, const EvalRecord* r, int count, Single t, const Single* X,
                                                   Single* DX, Single* out, bool sourcesKept, Carried& c) {
  switch (kind) {
#define ZENK_RUN(K) \
  case K:           \
    if (!(sourcesKept && isTimeOnlyKind(K))) evaluateRun<K>(r, count, t, X, DX, out, c); \
    break;
    ZENK_RUN(1) ZENK_RUN(2) ZENK_RUN(3) ZENK_RUN(4) ZENK_RUN(5) ZENK_RUN(6) ZENK_RUN(7) ZENK_RUN(8)
    ZENK_RUN(9) ZENK_RUN(10) ZENK_RUN(11) ZENK_RUN(12) ZENK_RUN(13) ZENK_RUN(14) ZENK_RUN(15)
    ZENK_RUN(16) ZENK_RUN(17) ZENK_RUN(18) ZENK_RUN(19) ZENK_RUN(20) ZENK_RUN(21) ZENK_RUN(22)
    ZENK_RUN(23) ZENK_RUN(24) ZENK_RUN(25) ZENK_RUN(26) ZENK_RUN(27) ZENK_RUN(28) ZENK_RUN(29)
    ZENK_RUN(30) ZENK_RUN(31) ZENK_RUN(32) ZENK_RUN(33) ZENK_RUN(34) ZENK_RUN(35) ZENK_RUN(36)
    ZENK_RUN(37) ZENK_RUN(38) ZENK_RUN(39) ZENK_RUN(40) ZENK_RUN(41) ZENK_RUN(42) ZENK_RUN(43)
    ZENK_RUN(44) ZENK_RUN(45) ZENK_RUN(46) ZENK_RUN(47) ZENK_RUN(48) ZENK_RUN(49) ZENK_RUN(50)
    ZENK_RUN(51) ZENK_RUN(52)
#undef ZENK_RUN
    default: break;  // no kind: nothing to evaluate
  }
}
// An own kind's input from where its operation's place P says: carried, a state or the table.
template <int P>
[[gnu::always_inline]] inline Single ownInput(int16_t state, int16_t input, Single acc, const Single* X, const Single* out) {
  if constexpr (P == evaluation_ops::carriedPlace) return acc;
  if constexpr (P == evaluation_ops::statePlace) return X[state - 1];
  return out[input - 1];
}

// A block of an own kind, input 1 from place P1, input 2 from P2: its output (when it gives one
// here) into the OutputTable and acc, a dynamic block's derivatives.
template <int K, int P1, int P2>
[[gnu::always_inline]] inline void ownBlock(const EvalRecord& r, Single& acc, const Single* X, Single* DX, Single* out) {
  if constexpr (K == BlockKind::Constant) {
    acc = sourceBlock<K>(r.params, 0);
  } else {
    Single u = ownInput<P1>(r.state1, r.input1, acc, X, out);
    if constexpr (K <= 12) {
      Single y = 0;
      dynamicBlock<K>(r.params, u, X + (r.firstState - 1), DX + (r.firstState - 1), y);
      if constexpr (isStateOnlyKind(K) && K != BlockKind::MeanSquare) {
        out[r.blockNumber - 1] = X[r.firstState - 1];  // its output (phase 1 leaves it)
        return;
      }
      if constexpr (!carriesOutput(K)) return;
      acc = y;
    } else {
      Single u2 = isTwoInputKind(K) ? ownInput<P2>(r.state2, r.input2, acc, X, out) : 0.0f;
      if constexpr (K <= 35)
        acc = arithmeticBlock<K>(r.params, u, u2);
      else
        acc = nonlinearBlock<K>(r, r.params, u, u2);
    }
  }
  out[r.blockNumber - 1] = acc;
}

// Phase 1: the outputs that the states determine.
[[gnu::always_inline]] inline void stateOutputs(Single t, const Single* stateVector, Single* out) {
  const EvalRecord* order = compiled.evaluationOrder;
  const StateOutputEntry* list = compiled.stateOutputList;
  for (int i = compiled.phaseOneFirst; i < compiled.phaseOneEnd; ++i) {
    const StateOutputEntry& e = list[i];
    if (e.firstState > 0) {
      if (e.copyRun == 0) continue;  // its block's operation copies it
      // Element by element: a wider load of states the method has just stored one by one
      // would wait for those stores to retire, and every block after it with it.
      const Single* from = stateVector + (e.firstState - 1);
      Single* to = out + (e.blockNumber - 1);
      int k = 0;
      do to[k] = from[k];  // a copy has one state at least
      while (++k < e.copyRun);
      i += e.copyRun - 1;
      continue;
    }
    const EvalRecord& r = order[e.position - 1];
    const Single* x = stateVector + (-e.firstState - 1);
    if (r.kind == BlockKind::TransferFunctionBlock)
      out[e.blockNumber - 1] = transferStateOutput(r, x);
    else
      out[e.blockNumber - 1] = t != 0 ? static_cast<Single>(static_cast<E>(x[0]) / t) : x[0];
  }
}
}  // namespace

// Phase 2 takes every record's operation in the evaluation order, each jumping straight to the
// next one's (its own record names it, the last one the end); a run of a kind without
// operations of its own goes in one go by its kind. The sources that read only the time keep
// their outputs from the last evaluation at the same t, bit for bit.
void evaluateModel(Single t, const Single* X, Single* DX) {
  Single* out = equations.outputTable;
  ++equations.evaluations;
  stateOutputs(t, X, out);
  const EvalRecord* r = compiled.evaluationOrder;
  using namespace evaluation_ops;
  static_assert(operationCount == 1 + 3 * 18 + 9 * 3, "every operation has its label below");
#define ZENK_LABEL(K, P1, P2) &&own_##K##_##P1##P2,
#define ZENK_LABELS_ONE(K) ZENK_LABEL(K, 0, 0) ZENK_LABEL(K, 1, 0) ZENK_LABEL(K, 2, 0)
#define ZENK_LABELS_TWO(K)                                                                         \
  ZENK_LABELS_ONE(K) ZENK_LABEL(K, 0, 1) ZENK_LABEL(K, 1, 1) ZENK_LABEL(K, 2, 1) ZENK_LABEL(K, 0, 2) \
  ZENK_LABEL(K, 1, 2) ZENK_LABEL(K, 2, 2)
  static const void* const jumps[] = {&&run, ZENK_OWN_KINDS_ONE(ZENK_LABELS_ONE) ZENK_OWN_KINDS_TWO(ZENK_LABELS_TWO)
                                           &&done};
  static_assert(sizeof jumps / sizeof *jumps == endOperation + 1, "the end has the last label");
#undef ZENK_LABELS_TWO
#undef ZENK_LABELS_ONE
#undef ZENK_LABEL
  Single acc = 0;  // the output of the record before, for an operation that carries it
  if (compiled.orderCount == 0) goto done;
  goto* jumps[r->operation];
done:  // the sources' outputs now belong to t
  equations.sourcesHeld = true;
  equations.sourcesTime = t;
  return;
run: {
  bool sourcesKept = equations.sourcesHeld && singleBits(t) == singleBits(equations.sourcesTime);
  int count = r->sameKindRun;
  Carried c;
  evaluateKindRun(r->kind, r, count, t, X, DX, out, sourcesKept, c);
  r += count;
  if (carriesOutput(r[-1].kind)) acc = out[r[-1].blockNumber - 1];
  goto* jumps[r[-1].nextOperation];
}
#define ZENK_OWN(K, P1, P2)                 \
  own_##K##_##P1##P2:                       \
  ownBlock<K, P1, P2>(*r, acc, X, DX, out); \
  goto* jumps[(r++)->nextOperation];
#define ZENK_OWN_ONE(K) ZENK_OWN(K, 0, 0) ZENK_OWN(K, 1, 0) ZENK_OWN(K, 2, 0)
#define ZENK_OWN_TWO(K)                                                                   \
  ZENK_OWN_ONE(K) ZENK_OWN(K, 0, 1) ZENK_OWN(K, 1, 1) ZENK_OWN(K, 2, 1) ZENK_OWN(K, 0, 2) \
  ZENK_OWN(K, 1, 2) ZENK_OWN(K, 2, 2)
  ZENK_OWN_KINDS_ONE(ZENK_OWN_ONE)
  ZENK_OWN_KINDS_TWO(ZENK_OWN_TWO)
#undef ZENK_OWN_TWO
#undef ZENK_OWN_ONE
#undef ZENK_OWN
}

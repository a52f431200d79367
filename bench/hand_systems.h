// The benchmark models coded by hand, block by block as the engine evaluates them, with its
// precision rules (every output rounded to a single, the arithmetic in extended): each one's
// derivatives f(t, x, dx) over the states in the engine's order.
#pragma once
#include <cmath>
#include <vector>
#include "bench_models.h"

namespace hand_systems {
using namespace bench_models;

// The lags: each lag's (k u - x) / T with u the sine at t.
struct LagSystem {
  std::vector<Single> k, T;
  void operator()(Single t, const Single* x, Single* dx) const {
    Single u = static_cast<Single>(std::sin(static_cast<E>(omega) * t));
    for (size_t i = 0; i < k.size(); ++i) dx[i] = static_cast<Single>((static_cast<E>(k[i]) * u - x[i]) / T[i]);
  }
};

inline LagSystem lagSystem(int n) {
  LagSystem s;
  for (int i = 0; i < n; ++i) {
    s.k.push_back(lagGain(i));
    s.T.push_back(lagTime(i));
  }
  return s;
}

// The oscillator: the gain's output -x2, then the integrators' derivatives.
inline void oscillatorSystem(Single, const Single* x, Single* dx) {
  Single gain = static_cast<Single>(-1 * static_cast<E>(x[1]));
  dx[0] = static_cast<Single>(1 * static_cast<E>(gain));
  dx[1] = static_cast<Single>(1 * static_cast<E>(x[0]));
}

// Van der Pol, states (x, x'): the square, 1 - square, its product with x', the gain mu and the
// difference with x.
inline void vanDerPolSystem(Single, const Single* x, Single* dx) {
  dx[0] = static_cast<Single>(1 * static_cast<E>(x[1]));
  Single square = static_cast<Single>(1 * static_cast<E>(x[0]) * x[0]);
  Single damping = static_cast<Single>(1 - static_cast<E>(square));
  Single product = static_cast<Single>(static_cast<E>(damping) * x[1]);
  Single gain = static_cast<Single>(static_cast<E>(static_cast<Single>(vanDerPolMu)) * product);
  dx[1] = static_cast<Single>(1 * static_cast<E>(static_cast<Single>(static_cast<E>(gain) - x[0])));
}

// The tuning loop, states (integral, the two lags' states, the lag, the mean square's
// integral): the error 1 - y, the gain kp = 1, the integrator ki = 0.2, their sum, the lags
// (1, 0.5) and (0.5) and the square of the error.
inline void tuningSystem(Single, const Single* x, Single* dx) {
  Single e = static_cast<Single>(static_cast<E>(1.0f) - x[3]);
  Single p = static_cast<Single>(static_cast<E>(1.0f) * e);
  dx[0] = static_cast<Single>(static_cast<E>(0.2f) * e);
  Single u = static_cast<Single>(static_cast<E>(p) + x[0]);
  dx[1] = static_cast<Single>((static_cast<E>(x[2]) - x[1]) / 1.0f);
  dx[2] = static_cast<Single>((static_cast<E>(1.0f) * u - x[2]) / 0.5f);
  dx[3] = static_cast<Single>((static_cast<E>(1.0f) * x[1] - x[3]) / 0.5f);
  dx[4] = static_cast<Single>(static_cast<E>(e) * e);
}

// The tuning loop's recorded outputs from its states (rows column by column, as the hand loop
// records them): the integrator's, the lags' and the mean square (its integral over t).
inline std::vector<Single> tuningOutputs(const std::vector<Single>& states, const std::vector<double>& times) {
  size_t points = times.size();
  std::vector<Single> rows(states.begin(), states.begin() + 2 * points);
  rows.insert(rows.end(), states.begin() + 3 * points, states.begin() + 4 * points);
  for (size_t r = 0; r < points; ++r) {
    Single t = static_cast<Single>(times[r]), m = states[4 * points + r];
    rows.push_back(t != 0 ? static_cast<Single>(static_cast<E>(m) / t) : m);
  }
  return rows;
}

// The chain of `blocks` blocks, states (x, v): x' = v, v' = -f(x) with f the static blocks in
// groups of five, the last group cut where the blocks end.
struct ChainSystem {
  int statics;  // the blocks between the constant and block 1
  static Single saturation(Single u) {
    if (u < chainLow) return static_cast<Single>(static_cast<E>(1.0f) * chainLow);
    if (u <= chainHigh) return static_cast<Single>(static_cast<E>(1.0f) * u);
    return static_cast<Single>(static_cast<E>(1.0f) * chainHigh);
  }
  void operator()(Single, const Single* X, Single* dx) const {
    Single x = X[0], s = x, g = x;
    dx[0] = static_cast<Single>(1 * static_cast<E>(X[1]));
    int i = 0;
    for (; i + 5 <= statics; i += 5) {
      g = static_cast<Single>(static_cast<E>(chainGain) * s);
      s = static_cast<Single>(static_cast<E>(g) + x);
      s = saturation(s);
      s = static_cast<Single>(static_cast<E>(s) - g);
      s = static_cast<Single>(static_cast<E>(s) * 1.0f);
    }
    if (i < statics) s = g = static_cast<Single>(static_cast<E>(chainGain) * s);
    if (i + 1 < statics) s = static_cast<Single>(static_cast<E>(s) + x);
    if (i + 2 < statics) s = saturation(s);
    if (i + 3 < statics) s = static_cast<Single>(static_cast<E>(s) - g);
    dx[1] = static_cast<Single>(-1 * static_cast<E>(s));
  }
};
}  // namespace hand_systems

// A system coded by hand as a plain loop, beside the engine's run of the same model: classical
// Runge-Kutta with the engine's precision rules (single storage, extended intermediates) and the
// engine's output times and steps, so that it records the same values bit for bit.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>
#include "platform/reals.h"

namespace hand_loop {
using E = Extended;

struct Vectors {
  std::vector<Single> Y, F, K, W;
};

// From t to tNext in steps of `step`, the derivatives by f(t, x, dx).
template <class Derivatives>
void advance(int n, Vectors& v, Single& t, Single tNext, Single step, const Derivatives& f) {
  Single *Y = v.Y.data(), *F = v.F.data(), *K = v.K.data(), *W = v.W.data();
  while (t != tNext) {
    Single d = static_cast<Single>(static_cast<E>(tNext) - t);
    Single s = std::copysign(std::min(std::fabs(step), std::fabs(d)), d);
    Single next = static_cast<Single>(static_cast<E>(t) + s);
    if (std::fabs(static_cast<E>(tNext) - next) < std::fabs(1e-5L * next)) next = tNext;
    E taken = static_cast<E>(next) - t, half = taken / 2;
    Single tHalf = static_cast<Single>(t + half);
    for (int i = 0; i < n; ++i) {
      K[i] = F[i];
      W[i] = static_cast<Single>(Y[i] + half * F[i]);
    }
    f(tHalf, W, F);
    for (int i = 0; i < n; ++i) {
      K[i] = static_cast<Single>(K[i] + 2 * static_cast<E>(F[i]));
      W[i] = static_cast<Single>(Y[i] + half * F[i]);
    }
    f(tHalf, W, F);
    for (int i = 0; i < n; ++i) {
      K[i] = static_cast<Single>(K[i] + 2 * static_cast<E>(F[i]));
      W[i] = static_cast<Single>(Y[i] + taken * F[i]);
    }
    f(next, W, F);
    for (int i = 0; i < n; ++i) Y[i] = static_cast<Single>(Y[i] + taken / 6 * (static_cast<E>(F[i]) + K[i]));
    t = next;
    f(t, Y, F);
  }
}

// A run from 0 to tEnd in `points` rows on the engine's grid (row k at k * interval rounded to a
// single, the last at tEnd); the states' rows column by column, as the engine keeps them.
template <class Derivatives>
std::vector<Single> run(const std::vector<Single>& initial, Single tEnd, int points, Single step,
                        const Derivatives& f) {
  int n = static_cast<int>(initial.size());
  Vectors v{initial, std::vector<Single>(n), std::vector<Single>(n), std::vector<Single>(n)};
  std::vector<Single> rows(static_cast<size_t>(n) * points);
  Single t = 0;
  Single interval = static_cast<Single>(static_cast<E>(tEnd) / (points - 1));
  f(t, v.Y.data(), v.F.data());
  for (int i = 0; i < n; ++i) rows[static_cast<size_t>(i) * points] = v.Y[i];
  for (int row = 1; row < points; ++row) {
    Single tNext = row == points - 1 ? tEnd : static_cast<Single>(row * static_cast<E>(interval));
    advance(n, v, t, tNext, step, f);
    for (int i = 0; i < n; ++i) rows[static_cast<size_t>(i) * points + row] = v.Y[i];
  }
  return rows;
}
}  // namespace hand_loop

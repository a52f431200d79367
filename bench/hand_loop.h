// A system coded by hand as a plain loop, beside the engine's run of the same model: classical
// Runge-Kutta or Heun, or Runge-Kutta-Merson or -Fehlberg with their step control, with the engine's
// precision rules (single storage, extended intermediates) and its output times and steps, so
// that it records the same values bit for bit.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>
#include "engine/vector_ops.h"
#include "platform/real_math.h"
#include "platform/reals.h"

namespace hand_loop {
using E = Extended;

struct Vectors {
  std::vector<Single> Y, F, K, W;
};

// The time after a fixed step from t towards tNext, landing on tNext when within its tolerance.
inline Single stepEnd(Single t, Single tNext, Single step) {
  Single d = static_cast<Single>(static_cast<E>(tNext) - t);
  Single s = std::copysign(std::min(std::fabs(step), std::fabs(d)), d);
  Single next = static_cast<Single>(static_cast<E>(t) + s);
  if (std::fabs(static_cast<E>(tNext) - next) < std::fabs(1e-5L * next)) next = tNext;
  return next;
}

// From t to tNext in steps of `step`, the derivatives by f(t, x, dx).
template <class Derivatives>
void advance(int n, Vectors& v, Single& t, Single tNext, Single step, const Derivatives& f) {
  Single *Y = v.Y.data(), *F = v.F.data(), *K = v.K.data(), *W = v.W.data();
  while (t != tNext) {
    Single next = stepEnd(t, tNext, step);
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

// Heun's method from t to tNext in steps of `step`, as advance takes them.
template <class Derivatives>
void heunAdvance(int n, Vectors& v, Single& t, Single tNext, Single step, const Derivatives& f) {
  Single *Y = v.Y.data(), *F = v.F.data(), *K = v.K.data(), *W = v.W.data();
  while (t != tNext) {
    Single next = stepEnd(t, tNext, step);
    E taken = static_cast<E>(next) - t;
    for (int i = 0; i < n; ++i) {
      K[i] = F[i];
      W[i] = static_cast<Single>(Y[i] + taken * F[i]);
    }
    f(next, W, F);
    for (int i = 0; i < n; ++i) Y[i] = static_cast<Single>(Y[i] + taken / 2 * (static_cast<E>(K[i]) + F[i]));
    t = next;
    f(t, Y, F);
  }
}

// Merson's method over one output interval, as the engine takes it: a first trial step from the
// states and derivatives, at most half the interval when two steps reach its end; a failed
// attempt halves the step, a second attempt in a row with every estimate within 0.2 tol doubles it.
struct MersonLoop {
  std::vector<Single> Y, F, W, A, B, C;
  Single tol;
  long evaluations = 0;
};

inline Single mersonTrialStep(MersonLoop& m, Single t, Single d) {
  Single h = std::fabs(d);
  for (size_t i = 0; i < m.Y.size(); ++i) {
    E c = 1e-9L + std::fabs(static_cast<E>(m.Y[i])) * m.tol, e = std::fabs(static_cast<E>(m.F[i]));
    if (e * (static_cast<E>(h) * h * h * h) > c) h = static_cast<Single>(fifthRoot(c / e));
  }
  h = std::max(h, static_cast<Single>(3e-6L * std::max(std::fabs(static_cast<E>(t)), std::fabs(static_cast<E>(d)))));
  return std::copysign(h, d);
}

// One attempt of step eh: the new states in C; true when some estimate |C - W| exceeds tol, and
// `grow` when none exceeds 0.2 tol.
template <class Derivatives>
bool mersonFails(MersonLoop& m, Single t, E eh, bool& grow, const Derivatives& f) {
  Single *Y = m.Y.data(), *F = m.F.data(), *W = m.W.data(), *A = m.A.data(), *B = m.B.data();
  size_t n = m.Y.size();
  for (size_t i = 0; i < n; ++i) W[i] = static_cast<Single>(Y[i] + eh / 3 * F[i]);
  f(static_cast<Single>(t + eh / 3), W, A);
  for (size_t i = 0; i < n; ++i) W[i] = static_cast<Single>(Y[i] + eh / 6 * (static_cast<E>(F[i]) + A[i]));
  f(static_cast<Single>(t + eh / 3), W, B);
  for (size_t i = 0; i < n; ++i) W[i] = static_cast<Single>(Y[i] + eh / 8 * (F[i] + 3 * static_cast<E>(B[i])));
  f(static_cast<Single>(t + eh / 2), W, A);
  for (size_t i = 0; i < n; ++i)
    W[i] = static_cast<Single>(Y[i] + eh / 2 * (F[i] - 3 * static_cast<E>(B[i]) + 4 * static_cast<E>(A[i])));
  f(static_cast<Single>(t + eh), W, B);
  m.evaluations += 4;
  bool fails = false;
  grow = true;
  for (size_t i = 0; i < n; ++i) {
    m.C[i] = static_cast<Single>(Y[i] + eh / 6 * (F[i] + 4 * static_cast<E>(A[i]) + B[i]));
    Single e = static_cast<Single>(std::fabs(static_cast<E>(m.C[i]) - W[i]));
    fails |= e > m.tol;
    grow &= !(e > static_cast<E>(0.2L) * m.tol);
  }
  return fails;
}

// From t to tEnd (the run's own rules for the interval's end and the last short move).
template <class Derivatives>
void mersonInterval(MersonLoop& m, Single& t, Single tEnd, const Derivatives& f) {
  auto distance = [&] { return static_cast<Single>(static_cast<E>(tEnd) - t); };
  auto moveTo = [&](Single d) {
    for (size_t i = 0; i < m.Y.size(); ++i) m.Y[i] = static_cast<Single>(m.Y[i] + static_cast<E>(d) * m.F[i]);
    t = tEnd;
    f(t, m.Y.data(), m.F.data());
    ++m.evaluations;
  };
  bool last = false, noDouble = true;
  Single h = mersonTrialStep(m, t, distance());
  for (;;) {
    Single d = distance();
    if (std::fabs(static_cast<E>(d)) <= 3e-6L * std::fabs(static_cast<E>(t))) return moveTo(d);
    if (2 * std::fabs(static_cast<E>(h)) >= std::fabs(d)) {
      last = !(std::fabs(d) > std::fabs(h));
      h = last ? d : static_cast<Single>(static_cast<E>(d) / 2);
    }
    bool grow;
    Single next;
    for (;;) {
      next = last ? tEnd : static_cast<Single>(static_cast<E>(t) + h);
      if (!mersonFails(m, t, static_cast<E>(next) - t, grow, f)) break;
      last = false;
      noDouble = true;
      h = static_cast<Single>(static_cast<E>(h) / 2);
    }
    t = next;
    f(t, m.C.data(), m.F.data());
    ++m.evaluations;
    m.Y = m.C;
    if (grow) {
      if (!noDouble) h = static_cast<Single>(2 * static_cast<E>(h));
      noDouble = false;
    }
    if (!last) continue;
    if (distance() != 0) moveTo(distance());
    return;
  }
}

// Fehlberg's 4(5) pair over one output interval, in the integer form the engine takes, with its
// step control: the step factor 0.9 (1 / esttol)^(1/5) between 0.1 and 5, never above 1 after a
// failed attempt.
struct FehlbergLoop {
  std::vector<Single> Y, F, f1, f2, f3, f4, f5;  // F: the derivatives at (t, Y)
  Single tol;
  long evaluations = 0;
};

// The six stages of step eh; the fifth-order states in f1. Gives the largest estimate over its
// scale, (e / 752400) / (|s| + |Y| + ae), by the engine's own LargestRatio (which divides only
// where the quotient may be the largest).
template <class Derivatives>
E fehlbergRatio(FehlbergLoop& w, Single t, E eh, E ae, const Derivatives& f) {
  const Single *Y = w.Y.data(), *yp = w.F.data();
  Single *f1 = w.f1.data(), *f2 = w.f2.data(), *f3 = w.f3.data(), *f4 = w.f4.data(), *f5 = w.f5.data();
  size_t n = w.Y.size();
  auto stage = [&](Single* to, E ch, auto combination) {
    for (size_t i = 0; i < n; ++i) to[i] = static_cast<Single>(Y[i] + ch * combination(i));
  };
  auto x = [](const Single* v, size_t i) { return static_cast<E>(v[i]); };
  stage(f5, eh / 4, [&](size_t i) { return x(yp, i); });
  f(static_cast<Single>(t + eh / 4), f5, f1);
  stage(f5, 3 * eh / 32, [&](size_t i) { return yp[i] + 3 * x(f1, i); });
  f(static_cast<Single>(t + 3 * eh / 8), f5, f2);
  stage(f5, eh / 2197, [&](size_t i) { return 1932 * x(yp, i) + (7296 * x(f2, i) - 7200 * x(f1, i)); });
  f(static_cast<Single>(t + 12 * eh / 13), f5, f3);
  stage(f5, eh / 4104,
        [&](size_t i) { return (8341 * x(yp, i) - 845 * x(f3, i)) + (29440 * x(f2, i) - 32832 * x(f1, i)); });
  f(static_cast<Single>(t + eh), f5, f4);
  stage(f1, eh / 20520, [&](size_t i) {
    return (-6080 * x(yp, i) + (9295 * x(f3, i) - 5643 * x(f4, i))) + (41040 * x(f1, i) - 28352 * x(f2, i));
  });
  f(static_cast<Single>(t + eh / 2), f1, f5);
  w.evaluations += 5;
  integration_detail::LargestRatio ratio;
  for (size_t i = 0; i < n; ++i) {
    f1[i] = static_cast<Single>(Y[i] + eh / 7618050 * ((902880 * x(yp, i) + (3855735 * x(f3, i) - 1371249 * x(f4, i))) +
                                                       (3953664 * x(f2, i) + 277020 * x(f5, i))));
    E e = std::fabs((-2090 * x(yp, i) + (21970 * x(f3, i) - 15048 * x(f4, i))) + (22528 * x(f2, i) - 27360 * x(f5, i)));
    ratio.take(e, std::fabs(x(f1, i)) + std::fabs(x(Y, i)) + ae);
  }
  return ratio.ratio;
}

template <class Derivatives>
void fehlbergInterval(FehlbergLoop& w, Single& t, Single tEnd, const Derivatives& f) {
  auto evaluate = [&] {
    f(t, w.Y.data(), w.F.data());
    ++w.evaluations;
  };
  E scale = 2 / static_cast<E>(w.tol), ae = 1e-9L * scale;
  Single d = static_cast<Single>(static_cast<E>(tEnd) - t);
  Single h = std::fabs(d);
  for (size_t i = 0; i < w.Y.size(); ++i) {
    E tol = 1e-9L + std::fabs(static_cast<E>(w.Y[i])) * w.tol, yp = std::fabs(static_cast<E>(w.F[i]));
    if (tol > 0 && yp * (static_cast<E>(h) * h * h * h * h) > tol) h = static_cast<Single>(fifthRoot(tol / yp));
  }
  h = std::copysign(std::max(h, static_cast<Single>(3.1e-6L * std::max(std::fabs(static_cast<E>(t)), std::fabs(static_cast<E>(d))))), d);
  for (bool last = false; !last;) {
    Single u = static_cast<Single>(3.1e-6L * std::fabs(static_cast<E>(t)));
    d = static_cast<Single>(static_cast<E>(tEnd) - t);
    if (std::fabs(d) <= std::fabs(h)) {
      h = d;
      last = true;
    } else if (std::fabs(static_cast<E>(d)) <= 2 * std::fabs(static_cast<E>(h))) {
      h = static_cast<Single>(static_cast<E>(d) / 2);
    }
    bool failed = false;
    E esttol;
    Single next;
    for (;;) {
      next = last ? tEnd : static_cast<Single>(static_cast<E>(t) + h);
      E taken = static_cast<E>(next) - t;
      esttol = std::fabs(taken) * fehlbergRatio(w, t, taken, ae, f) * scale;
      if (!(esttol > 1)) break;
      failed = true;
      last = false;
      h = static_cast<Single>(h * (esttol < 59049 ? fifthRoot(0.9L / esttol) : 0.1L));
      evaluate();
    }
    t = next;
    w.Y = w.f1;
    evaluate();
    E factor = esttol > 1.889568e-4L ? fifthRoot(0.9L / esttol) : 5.0L;
    if (failed && factor > 1) factor = 1;
    h = std::copysign(std::max(static_cast<Single>(std::fabs(static_cast<E>(h)) * factor), u), h);
  }
}

// Rows on the engine's grid from 0 to tEnd (row k at k * interval rounded to a single, the last
// at tEnd), the states Y column by column as the engine keeps them; advanceTo(t, tNext) moves Y.
template <class Advance>
std::vector<Single> gridRows(const std::vector<Single>& Y, Single tEnd, int points, const Advance& advanceTo) {
  size_t n = Y.size();
  std::vector<Single> rows(n * points);
  Single t = 0;
  Single interval = static_cast<Single>(static_cast<E>(tEnd) / (points - 1));
  for (size_t i = 0; i < n; ++i) rows[i * points] = Y[i];
  for (int row = 1; row < points; ++row) {
    Single tNext = row == points - 1 ? tEnd : static_cast<Single>(row * static_cast<E>(interval));
    advanceTo(t, tNext);
    for (size_t i = 0; i < n; ++i) rows[i * points + row] = Y[i];
  }
  return rows;
}

// A classical Runge-Kutta run in steps of `step` (Heun's method when `heun`).
template <class Derivatives>
std::vector<Single> run(const std::vector<Single>& initial, Single tEnd, int points, Single step,
                        const Derivatives& f, bool heun = false) {
  int n = static_cast<int>(initial.size());
  Vectors v{initial, std::vector<Single>(n), std::vector<Single>(n), std::vector<Single>(n)};
  f(0, v.Y.data(), v.F.data());
  return gridRows(v.Y, tEnd, points, [&](Single& t, Single tNext) {
    if (heun)
      heunAdvance(n, v, t, tNext, step, f);
    else
      advance(n, v, t, tNext, step, f);
  });
}

// An adaptive run: the loop m from its states at t = 0, interval(m, t, tNext) moving them; its
// evaluations of f (the first one included) into *evaluations.
template <class Loop, class Derivatives, class Interval>
std::vector<Single> adaptiveRun(Loop m, Single tEnd, int points, const Derivatives& f, const Interval& interval,
                                long* evaluations) {
  f(0, m.Y.data(), m.F.data());
  m.evaluations = 1;
  std::vector<Single> rows = gridRows(m.Y, tEnd, points, [&](Single& t, Single tNext) { interval(m, t, tNext); });
  if (evaluations) *evaluations = m.evaluations;
  return rows;
}

// A Merson run with tolerance tol.
template <class Derivatives>
std::vector<Single> mersonRun(const std::vector<Single>& initial, Single tEnd, int points, Single tol,
                              const Derivatives& f, long* evaluations = nullptr) {
  std::vector<Single> zero(initial.size());
  auto interval = [&](MersonLoop& m, Single& t, Single tNext) { mersonInterval(m, t, tNext, f); };
  return adaptiveRun(MersonLoop{initial, zero, zero, zero, zero, zero, tol}, tEnd, points, f, interval, evaluations);
}

// A Fehlberg run with tolerance tol (at least 1e-9).
template <class Derivatives>
std::vector<Single> fehlbergRun(const std::vector<Single>& initial, Single tEnd, int points, Single tol,
                                const Derivatives& f, long* evaluations = nullptr) {
  std::vector<Single> zero(initial.size());
  auto interval = [&](FehlbergLoop& w, Single& t, Single tNext) { fehlbergInterval(w, t, tNext, f); };
  FehlbergLoop loop{initial, zero, zero, zero, zero, zero, zero, std::max(tol, 1e-9f)};
  return adaptiveRun(loop, tEnd, points, f, interval, evaluations);
}
}  // namespace hand_loop

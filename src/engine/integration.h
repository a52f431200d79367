// The integration methods: the states advance from t to tEnd by Runge-Kutta-Merson (1),
// Runge-Kutta-Fehlberg 4(5) (2), classical Runge-Kutta (3) or Heun (4). Every method ends
// with an evaluation at its final point, so the DerivativeVector and the OutputTable belong to
// (t, StateVector). checkStep stops a run on a diverging output or when its watcher asks.
#pragma once
#include <cstdint>
#include "platform/reals.h"

struct IntegrationState {
  // 0 no fault; k > 0 block k diverged (or gave a non-finite output); -1 stopped by the user or
  // step too small (method 2); -2 step too small (methods 1, 3, 4).
  int16_t errorBlock = 0;
  bool checksEnabled = true;  // cleared by the fast-run commands
  int32_t acceptedSteps = 0;  // steps taken since the run started from t0
};
extern IntegrationState integration;

// The number of vectors of S singles that a method works in (Y, F and work vectors).
int methodVectorCount(int method);

// Each method: n states, t in/out, the end time, the step (0 for methods 1 and 2), and the
// storage of methodVectorCount vectors of n singles (vector 0 the StateVector Y, 1 the
// DerivativeVector F). On return t = tEnd unless errorBlock != 0.
void mersonMethod(int n, Single& t, Single tEnd, Single step, Single* vectors);
void fehlbergMethod(int n, Single& t, Single tEnd, Single step, Single* vectors);
void rungeKuttaMethod(int n, Single& t, Single tEnd, Single step, Single* vectors);
void heunMethod(int n, Single& t, Single tEnd, Single step, Single* vectors);

// After every step: a non-finite output stops the run as a diverging one does (also with the
// checks off); with the checks on, outputs beyond 1e20 and the watcher's shouldStop.
void checkStep();
// The lowest-numbered block whose output is not finite, 0 when none.
int16_t firstNonFiniteOutput();

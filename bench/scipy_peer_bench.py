#!/usr/bin/python3
"""A run of the tuning loop by Model.simulate against the same equations written as a Python
function for scipy's solve_ivp, the peer a Python user writes by hand, at the same achieved
error (README "Python").

TUNING.ZKM (kp = 1, ki = 0.2, tK = 10) as equations: the error e = 1 - y7, the controller
kp e + y4 with y4' = ki e, the two lags x' = (u - x) / T1, y6' = (x - y6) / T2 (T1 = 1,
T2 = 0.5), the lag y7' = (y6 - y7) / T (T = 0.5) and the mean square z' = e^2 (block 8 = z / t).
The error of a run is the largest difference of block 7's output from a reference (solve_ivp's
DOP853 at rtol 1e-13) over the 100 recorded times. For each engine setting, solve_ivp's RK45
and LSODA are given the loosest tolerance (rtol = atol, in steps of 10^(1/4)) at which their
error is at most the engine's; both are timed in processor time, the fastest of five repeats.

    PYTHONPATH=build/python /usr/bin/python3 bench/scipy_peer_bench.py
"""

import os
import time
import timeit

import numpy
from scipy.integrate import solve_ivp

import zenk

HERE = os.path.dirname(os.path.abspath(__file__))
MODEL = os.path.join(HERE, "..", "examples", "TUNING.ZKM")
KP, KI, T1, T2, T = 1.0, 0.2, 1.0, 0.5, 0.5
TK = 10.0


def tuning_loop(t, s):
    """The loop's derivatives: s = (y4, x, y6, y7, z)."""
    y4, x, y6, y7, z = s
    e = 1.0 - y7
    u = KP * e + y4
    return [KI * e, (u - x) / T1, (x - y6) / T2, (y6 - y7) / T, e * e]


def scipy_run(times, method, tol):
    return solve_ivp(tuning_loop, (0.0, TK), [0.0] * 5, method=method, t_eval=times, rtol=tol, atol=tol)


def fastest(call, number):
    timer = timeit.Timer(call, timer=time.process_time)
    return min(timer.repeat(repeat=5, number=number)) / number


def matched_tolerance(times, reference, error, method):
    """The loosest tolerance whose run of `method` is within `error` of the reference."""
    for k in range(4, 49):
        tol = 10.0 ** (-k / 4)
        run = scipy_run(times, method, tol)
        if numpy.abs(run.y[3] - reference).max() <= error:
            return tol, run
    raise RuntimeError("no tolerance reaches %g" % error)


def main():
    model = zenk.load(MODEL)
    engine_settings = [dict(method=3, step=0.1), dict(method=3, step=0.02), dict(method=1, tol=1e-5),
                       dict(method=2, tol=1e-7)]
    times = model.simulate(tk=TK).t.astype(numpy.float64)
    reference = scipy_run(times, "DOP853", 1e-13).y[3]
    criterion = model.simulate(tk=TK)[8][-1]
    check = scipy_run(times, "DOP853", 1e-13).y[4][-1] / TK
    print("the equations against the model: criterion %.7g (engine) and %.7g (solve_ivp)" % (criterion, check))
    print("%-34s %10s %12s | %-26s | %-26s" % ("engine setting", "error", "time", "RK45 (rtol, time, ratio)",
                                              "LSODA (rtol, time, ratio)"))
    for settings in engine_settings:
        run = lambda: model.simulate(tk=TK, **settings)
        error = float(numpy.abs(run()[7].astype(numpy.float64) - reference).max())
        engine = fastest(run, 200)
        line = "%-34s %10.2e %9.1f us" % (settings, error, engine * 1e6)
        for method in ("RK45", "LSODA"):
            tol, _ = matched_tolerance(times, reference, error, method)
            cost = fastest(lambda: scipy_run(times, method, tol), 3)
            line += " | %.0e %8.2f ms %6.0fx" % (tol, cost * 1e3, cost / engine)
        print(line)


if __name__ == "__main__":
    main()

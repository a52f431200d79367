#!/usr/bin/python3
"""The Python package's figures (README "Python"):

1. The cost of one Model.simulate on TUNING.ZKM (tK = 10, classical Runge-Kutta with the step
   0.1: 100 steps, 100 points) against the same run called from C++ (BM_TuningRecordedRun of
   zenk_bench): at most 10 % more.
2. A sweep of 400 runs (20 x 20 values of kp and ki, the criterion at tK) in this process and
   on LocalClusters of 1, 2 and 4 worker processes, with 100-step runs and with 10 000-step runs.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_bench.py [--build build]
"""

import argparse
import json
import os
import statistics
import subprocess
import time
import timeit

import numpy

import zenk

HERE = os.path.dirname(os.path.abspath(__file__))
MODEL = os.path.join(HERE, "..", "examples", "TUNING.ZKM")
GRID = {(3, "k"): numpy.linspace(0.5, 6.0, 20), (4, "k"): numpy.linspace(0.1, 2.0, 20)}


def python_run_us(repeats, number):
    model = zenk.load(MODEL)
    timer = timeit.Timer(lambda: model.simulate(tk=10), timer=time.process_time)
    return min(timer.repeat(repeat=repeats, number=number)) / number * 1e6


def cpp_run_us(build, repeats):
    done = subprocess.run([os.path.join(build, "zenk_bench"), "--benchmark_filter=BM_TuningRecordedRun",
                           "--benchmark_repetitions=%d" % repeats, "--benchmark_format=json"],
                          capture_output=True, text=True, check=True)
    runs = [b for b in json.loads(done.stdout)["benchmarks"] if b.get("run_type") == "iteration"]
    return min(b["cpu_time"] for b in runs)  # microseconds


def per_run(build, rounds):
    """Python and C++ measured in turns, so that both see the same load of the machine: the
    fastest of their repetitions in processor time, which a machine shared with other work
    disturbs least."""
    py, cpp = [], []
    for _ in range(rounds):
        cpp.append(cpp_run_us(build, 3))
        py.append(python_run_us(3, 3000))
    p, c = min(py), min(cpp)
    lag = zenk.load(os.path.join(HERE, "..", "examples", "LAG.ZKM"))
    call = min(timeit.repeat(lambda: lag.simulate(tk=0.1, points=2), repeat=5, number=20000)) / 20000 * 1e6
    print("one run of TUNING.ZKM (100 steps, 100 points):")
    print("  Model.simulate %.1f us, the engine from C++ %.1f us: Python / C++ = %.3f" % (p, c, p / c))
    print("  a whole call of Model.simulate for one step of LAG.ZKM (2 points): %.2f us" % call)


def timed_sweep(client, step, repeats):
    times = []
    for _ in range(repeats):
        started = time.perf_counter()
        zenk.sweep(MODEL, GRID, client=client, criterion=8, tk=10, step=step)
        times.append(time.perf_counter() - started)
    return statistics.median(times)


def sweeps(repeats):
    from distributed import Client, LocalCluster
    steps = {"100-step runs": 0.1, "10 000-step runs": 0.001}
    rows = {"this process (no client)": {name: timed_sweep(None, step, repeats) for name, step in steps.items()}}
    for workers in (1, 2, 4):
        with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                          dashboard_address=None) as cluster, Client(cluster) as client:
            timed_sweep(client, 0.1, 1)  # the workers import the package
            rows["LocalCluster, %d worker%s" % (workers, "s" if workers > 1 else "")] = {
                name: timed_sweep(client, step, repeats) for name, step in steps.items()}
            if workers == 1:
                empty = timed_sweep_empty(client, repeats)
    print("a sweep of 400 runs (median of %d, %d cores):" % (repeats, os.cpu_count()))
    print("  %-28s %s" % ("", "".join("%18s" % name for name in steps)))
    one = rows["LocalCluster, 1 worker"]
    for label, times in rows.items():
        print("  %-28s %s" % (label, "".join("%10.0f ms %5.2fx" % (1e3 * t, one[n] / t) for n, t in times.items())))
    print("  (a sweep of one run on one worker: %.0f ms, the fixed cost of a round trip)" % (1e3 * empty))


def timed_sweep_empty(client, repeats):
    times = []
    for _ in range(repeats):
        started = time.perf_counter()
        zenk.sweep(MODEL, {(3, "k"): [1.0]}, client=client, criterion=8, tk=10)
        times.append(time.perf_counter() - started)
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    per_run(args.build, args.rounds)
    sweeps(args.rounds)


if __name__ == "__main__":
    main()

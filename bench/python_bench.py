#!/usr/bin/python3
"""The Python package's figures (README "Python"):

1. The cost of one Model.simulate on TUNING.ZKM (tK = 10, classical Runge-Kutta with the step
   0.1: 100 steps, 100 points) against the same run called from C++ (BM_TuningRecordedRun of
   zenk_bench): at most 10 % more.
2. A sweep of 400 runs (20 x 20 values of kp and ki, the criterion at tK) in this process and
   on LocalClusters of 1, 2 and 4 worker processes, with runs of 100 to 10 000 steps; the
   engine's processor time in this process and inside a worker; the fixed costs of dask (a
   no-op task, a sweep of one run, sweeps back to back).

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


def cpp_cpu_time(build, name, repeats):
    """The fastest repetition of benchmark `name` of zenk_bench in processor time, in its unit."""
    done = subprocess.run([os.path.join(build, "zenk_bench"), "--benchmark_filter=%s$" % name,
                           "--benchmark_repetitions=%d" % repeats, "--benchmark_format=json"],
                          capture_output=True, text=True, check=True)
    runs = [b for b in json.loads(done.stdout)["benchmarks"] if b.get("run_type") == "iteration"]
    return min(b["cpu_time"] for b in runs)


def cpp_run_us(build, repeats):
    return cpp_cpu_time(build, "BM_TuningRecordedRun", repeats)  # microseconds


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


STEPS = {"100-step runs": 0.1, "1 000-step runs": 0.01, "2 500-step runs": 0.004, "10 000-step runs": 0.001}
PAUSE = 0.05  # s before each timed sweep: see timed_sweep


def timed_sweep(client, step, grid=GRID):
    """One sweep's time, from a warm cluster that is idle: the pause lets the client's stream to
    the scheduler go quiet (it sends at most one batch of messages every 10 ms, so a sweep that
    follows the release of the last one's results within 10 ms waits for the rest of that)."""
    time.sleep(PAUSE)
    started = time.perf_counter()
    zenk.sweep(MODEL, grid, client=client, criterion=8, tk=10, step=step)
    return time.perf_counter() - started


def engine_time(data, keys, axes, step):
    """The processor time of the engine's runs of the whole grid in this thread (here, or
    inside a worker)."""
    runs = int(numpy.prod([len(a) for a in axes]))
    started = time.thread_time()
    zenk._run_chunk(data, keys, axes, 0, runs, 8, dict(tk=10, step=step))
    return time.thread_time() - started


def noop():
    return None


def round_trip(client):
    time.sleep(PAUSE)
    started = time.perf_counter()
    client.submit(noop, pure=False).result()
    return time.perf_counter() - started


def measure_cluster(workers, times, extra):
    from distributed import Client, LocalCluster
    with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                      dashboard_address=None) as cluster, Client(cluster) as client:
        for step in STEPS.values():
            timed_sweep(client, step)  # the workers import the package and load the model
        label = "LocalCluster, %d worker%s" % (workers, "s" if workers > 1 else "")
        for name, step in STEPS.items():
            times.setdefault(label, {}).setdefault(name, []).append(timed_sweep(client, step))
        if workers == 1:
            model = zenk.load(MODEL)
            keys, axes = zenk._grid_axes(GRID)
            _, axes = zenk._checked_grid(model, keys, axes)
            for name, step in STEPS.items():
                extra.setdefault(("worker", name), []).append(
                    client.submit(engine_time, model.to_bytes(), keys, axes, step, pure=False).result())
                extra.setdefault(("here", name), []).append(engine_time(model.to_bytes(), keys, axes, step))
            extra.setdefault("noop", []).extend(round_trip(client) for _ in range(10))
            extra.setdefault("one run", []).extend(timed_sweep(client, 0.1, {(3, "k"): [1.0]}) for _ in range(10))
            time.sleep(PAUSE)
            started = time.perf_counter()
            for _ in range(5):
                zenk.sweep(MODEL, GRID, client=client, criterion=8, tk=10)
            extra.setdefault("back to back", []).append((time.perf_counter() - started) / 5)


def sweeps(rounds):
    """The configurations measured in turns, round after round, so that each sees the same
    load of the machine; the medians over the rounds."""
    times, extra = {}, {}
    for _ in range(rounds):
        for name, step in STEPS.items():
            times.setdefault("this process (no client)", {}).setdefault(name, []).append(timed_sweep(None, step))
        for workers in (1, 2, 4):
            measure_cluster(workers, times, extra)
    median = statistics.median
    print("a sweep of 400 runs (median of %d rounds, %d cores):" % (rounds, os.cpu_count()))
    print("  %-28s %s" % ("", "".join("%19s" % name for name in STEPS)))
    one = {name: median(t) for name, t in times["LocalCluster, 1 worker"].items()}
    for label, row in times.items():
        print("  %-28s %s" % (label, "".join("%10.0f ms %5.2fx" % (1e3 * median(t), one[n] / median(t))
                                              for n, t in row.items())))
    print("  the engine's processor time for the 400 runs, in this process and inside a worker:")
    print("  %-28s %s" % ("", "".join("%6.0f ms / %5.0f ms" % (1e3 * min(extra[("here", n)]),
                                                                 1e3 * min(extra[("worker", n)])) for n in STEPS)))
    print("  a no-op task (submit + result) on one worker: %.1f ms; a sweep of one run: %.1f ms"
          % (1e3 * median(extra["noop"]), 1e3 * median(extra["one run"])))
    print("  400 100-step runs on one worker, sweeps back to back (no pause): %.1f ms each"
          % (1e3 * median(extra["back to back"])))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    per_run(args.build, args.rounds)
    sweeps(args.rounds)


if __name__ == "__main__":
    main()

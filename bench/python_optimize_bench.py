#!/usr/bin/python3
"""Model.optimize against the same search from C++ (README "Python"): the coordinate search
(precision 1 %) on TUNING.ZKM with tK = 10 and the classical Runge-Kutta method (step 0.1), its
64 runs, by Model.optimize and by the search called from C++ (BM_CoordinateSearch of
zenk_bench: the screen's search with its log, the model compiled once); target: at most 10 %
more. Also the random search per run, and the same with the progress bar.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_optimize_bench.py [--build build]
"""

import argparse
import io
import os
import sys
import time
import timeit

import zenk
from python_bench import cpp_cpu_time

HERE = os.path.dirname(os.path.abspath(__file__))
MODEL = os.path.join(HERE, "..", "examples", "TUNING.ZKM")
GAINS = {(3, "k"): (0, 10), (4, "k"): (0, 5)}


def python_search_ms(model, repeats, number):
    timer = timeit.Timer(lambda: model.optimize(8, GAINS, precision=0.01, tk=10), timer=time.process_time)
    return min(timer.repeat(repeat=repeats, number=number)) / number * 1e3


def cpp_search_ms(build, repeats):
    return cpp_cpu_time(build, "BM_CoordinateSearch", repeats)  # milliseconds


def random_us(model, progress):
    stderr, sys.stderr = sys.stderr, io.StringIO()  # the bar's output is not the point here
    try:
        started = time.process_time()
        found = model.optimize(8, GAINS, method="random", max_runs=20000, tk=10, progress=progress)
        return (time.process_time() - started) / found.runs * 1e6
    finally:
        sys.stderr = stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    model = zenk.load(MODEL)
    assert model.optimize(8, GAINS, tk=10).runs == 64
    py, cpp = [], []
    for _ in range(args.rounds):  # in turns, so that both see the same load of the machine
        cpp.append(cpp_search_ms(args.build, 3))
        py.append(python_search_ms(model, 3, 100))
    p, c = min(py), min(cpp)
    print("the coordinate search on TUNING.ZKM (64 runs of 100 steps), fastest in processor time:")
    print("  Model.optimize %.3f ms, the search from C++ %.3f ms: Python / C++ = %.3f" % (p, c, p / c))
    print("  (each round: Python %s ms, C++ %s ms)" % (" ".join("%.3f" % v for v in py),
                                                       " ".join("%.3f" % v for v in cpp)))
    plain = min(random_us(model, False) for _ in range(3))
    bar = min(random_us(model, True) for _ in range(3))
    print("the random search, 20 000 runs: %.2f us a run; with progress=True %.2f us a run" % (plain, bar))


if __name__ == "__main__":
    main()

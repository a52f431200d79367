#!/usr/bin/python3
"""The cost of a diagram written as code (README "Python", "Diagrams written as code"): a chain
of 200 blocks (a constant and 199 first-order lags) built with Model.add and Model.connect, the
layout made again after every change as the package does, and saved as the program saves it.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_building_bench.py [--rounds N]
"""

import argparse
import os
import statistics
import tempfile
import time

import zenk

BLOCKS = 200


def chain():
    model = zenk.Model()
    last = model.add("Constant", 1)
    for _ in range(BLOCKS - 1):
        lag = model.add("FirstOrderLag", T=0.5)
        model.connect(last, lag)
        last = lag
    return model


def measure(rounds, folder):
    builds, saves = [], []
    path = os.path.join(folder, "CHAIN.ZKM")
    for _ in range(rounds):
        start = time.process_time()
        model = chain()
        built = time.process_time()
        model.save(path)
        saves.append(time.process_time() - built)
        builds.append(built - start)
    return builds, saves


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=9)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        builds, saves = measure(args.rounds, folder)
        size = os.path.getsize(os.path.join(folder, "CHAIN.ZKM"))
    ms = lambda values: "median %.1f ms, fastest %.1f ms" % (statistics.median(values) * 1e3, min(values) * 1e3)
    print("a chain of %d blocks in code (%d rounds, processor time):" % (BLOCKS, args.rounds))
    print("  building (add and connect, %d calls): %s" % (2 * BLOCKS - 1, ms(builds)))
    print("  saving (%d bytes): %s" % (size, ms(saves)))
    print("  both: %s" % ms([b + s for b, s in zip(builds, saves)]))


if __name__ == "__main__":
    main()

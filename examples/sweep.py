#!/usr/bin/python3
"""The tuning example's criterion over a 20 x 20 grid of its two gains, on a dask cluster.

TUNING.ZKM is a PI loop around three lags: the gain kp (block 3) and the integrator's ki
(block 4) are to be tuned; block 8 is the mean square of the error, the criterion. This script
runs the 400 combinations on a LocalCluster of four worker processes (or on the cluster whose
scheduler --scheduler names), with tK = 10 as in the README's tuning walk-through, and draws the
criterion as a heat map beside the optimum that F8's coordinate search finds (kp = 3.10,
ki = 0.80).

    PYTHONPATH=build/python /usr/bin/python3 examples/sweep.py [--out sweep.png]
        [--workers 4 | --scheduler tcp://HOST:8786 | --serial]
"""

import argparse
import os
import time

import matplotlib
matplotlib.use("Agg")
import matplotlib.colors
import matplotlib.pyplot as plt
import numpy

import zenk

HERE = os.path.dirname(os.path.abspath(__file__))
KP = numpy.linspace(0.5, 6.0, 20)   # block 3, the gain k
KI = numpy.linspace(0.1, 2.0, 20)   # block 4, the integrator's k
F8_OPTIMUM = (3.10, 0.80)           # the coordinate search with the precision 1 %


def criterion_map(model, client):
    """The criterion at tK = 10 for every (kp, ki): rows kp, columns ki."""
    study = zenk.sweep(model, {(3, "k"): KP, (4, "k"): KI}, client=client, criterion=8, tk=10)
    for index, message in study.failures:
        print("run %d (kp, ki = %s) failed: %s" % (index, study.parameters[index], message))
    return study.grid()


def draw(criterion, path):
    """The heat map with the F8 optimum and the grid's best point marked."""
    fig, ax = plt.subplots(figsize=(6.4, 4.8), dpi=100)
    image = ax.pcolormesh(KI, KP, criterion, shading="nearest", cmap="viridis",
                          norm=matplotlib.colors.LogNorm())
    fig.colorbar(image, ax=ax, label="criterion: mean square of the error at tK = 10")
    best = numpy.unravel_index(numpy.nanargmin(criterion), criterion.shape)
    ax.plot(KI[best[1]], KP[best[0]], "rs", markersize=7, fillstyle="none", markeredgewidth=2,
            label="best of the grid: kp = %.2f, ki = %.2f (%.4f)" % (KP[best[0]], KI[best[1]], criterion[best]))
    ax.plot(F8_OPTIMUM[1], F8_OPTIMUM[0], "w*", markersize=11, markeredgecolor="k",
            label="F8 optimum: kp = %.2f, ki = %.2f" % F8_OPTIMUM)
    ax.set_xlabel("ki (block 4, integrator)")
    ax.set_ylabel("kp (block 3, gain)")
    ax.set_title("TUNING.ZKM: 20 x 20 runs")
    ax.legend(loc="upper right", fontsize=8)
    fig.tight_layout()
    fig.savefig(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--model", default=os.path.join(HERE, "TUNING.ZKM"))
    parser.add_argument("--out", default="sweep.png", help="the picture (PNG)")
    parser.add_argument("--workers", type=int, default=4, help="worker processes of the LocalCluster")
    parser.add_argument("--scheduler", help="the address of a running dask-scheduler instead")
    parser.add_argument("--serial", action="store_true", help="run here, without a cluster")
    args = parser.parse_args()
    model = zenk.load(args.model)
    started = time.perf_counter()
    if args.serial:
        criterion = criterion_map(model, None)
    else:
        from distributed import Client, LocalCluster
        if args.scheduler:
            with Client(args.scheduler) as client:
                criterion = criterion_map(model, client)
        else:
            with LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True,
                              dashboard_address=None) as cluster, Client(cluster) as client:
                criterion = criterion_map(model, client)
    print("%d runs in %.2f s" % (criterion.size, time.perf_counter() - started))
    draw(criterion, args.out)
    print("wrote", args.out)


if __name__ == "__main__":
    main()

"""ZENK from Python: block-diagram models, their runs, and parameter studies.

The package reaches the simulation engine of ZENK, the keyboard-driven modelling program, from
Python. A model file (.ZKM) made on the program's screens is loaded, its blocks and parameters
are read and changed, and runs give the same values bit for bit as ``zenk simulate`` with the
same settings, as numpy float32 arrays::

    import zenk
    model = zenk.load("TUNING.ZKM")
    model.set(3, "k", 2.5)                 # block 3's gain, checked by the dialog's rules
    result = model.simulate(tk=10, points=101)
    result.t, result[8], result.to_numpy()

``zenk.sweep`` runs the product of parameter values, in the calling process or as tasks on a
dask.distributed cluster (a LocalCluster, or the workers of a real cluster)::

    from distributed import Client, LocalCluster
    with LocalCluster(n_workers=4, threads_per_worker=1) as cluster, Client(cluster) as client:
        study = zenk.sweep("TUNING.ZKM", {(3, "k"): kps, (4, "k"): kis},
                           client=client, criterion=8, tk=10)
    study.grid()                           # the criterion at tK, one value per grid point

Errors: ModelError (a file that cannot be read), SimulationError (a compile fault or a
diverging block, with its number), ValueError (a setting out of its range, a parameter value
that the dialog's rules refuse).
"""

import itertools
import math

import numpy

from ._zenk import Block, Model, ModelError, Parameter, Result, SimulationError, load
from ._building import Kind, KindParameter, kinds

__all__ = ["load", "sweep", "kinds", "Model", "Block", "Parameter", "Result", "Sweep", "Kind",
           "KindParameter", "ModelError", "SimulationError"]

# Tasks per worker: a task costs the scheduler a few milliseconds, more than a short run, so
# the runs are shared into one task per worker (chunk_size can ask for smaller tasks).
_TASKS_PER_WORKER = 1


class Sweep:
    """The answer of zenk.sweep, in the order of the grid (the last parameter varies fastest).

    parameters: float64 array, one row per run, one column per varied parameter
    keys:       the (block, parameter) of each column, as the grid gave them
    shape:      the grid's shape (the number of values of each parameter)
    values:     with a criterion, the criterion block's value at tK (float32, one per run);
                otherwise every run's table (float32, runs x rows x columns, as
                Result.to_numpy)
    columns:    the headings of the table's columns ('t', '1 Constant', ...)
    failures:   (run index, message) of every run that failed; its values are NaN
    """

    def __init__(self, keys, shape, parameters, values, columns, failures):
        self.keys = keys
        self.shape = shape
        self.parameters = parameters
        self.values = values
        self.columns = columns
        self.failures = failures

    def grid(self):
        """The values laid out on the grid: shape + the shape of one run's value."""
        return self.values.reshape(tuple(self.shape) + self.values.shape[1:])

    def __len__(self):
        return len(self.parameters)

    def __repr__(self):
        return "<Sweep of %d runs over %s>" % (len(self), self.keys)


def _run_chunk(model_bytes, keys, first, values, criterion, settings):
    """Runs one task's share of a sweep, runs first, first + 1, ... with the rows of `values`
    (the model's engine calls are made in one go)."""
    model = Model.from_bytes(model_bytes)
    table, columns, failures = model._sweep_runs(keys, values, criterion or 0, **settings)
    return table, columns, [(first + i, message) for i, message in failures]


def _run_task(task):
    return _run_chunk(*task)


def _submitted(client, tasks):
    """The tasks as one graph, which the client sends to the scheduler in one message (a submit
    per task costs about 2 ms each and waits for the client's batching of its messages). Kept
    short: the client reads the source of the function that calls it for its dashboard, each
    time, and a long one costs milliseconds."""
    return client.map(_run_task, tasks, pure=False)


def _checked_grid(model, grid):
    """The grid's keys and value lists; every value is tried on a copy, so that a value the
    dialog's rules refuse is reported before any run starts."""
    keys, axes = [], []
    for key, values in grid.items():
        block, parameter = key
        values = [float(v) for v in values]
        if not values:
            raise ValueError("the grid gives no value for %r" % (key,))
        trial = model.copy()
        for v in values:
            trial.set(block, parameter, v)
        keys.append((block, parameter))
        axes.append(values)
    return keys, axes


def _workers(client):
    """The number of workers of the client's cluster. The client refreshes what the scheduler
    says of itself every two seconds; that copy saves a round trip to the scheduler (about a
    millisecond) and is asked for afresh only when it lists no worker."""
    try:
        info = getattr(client, "_scheduler_identity", None) or {}
        if not info.get("workers"):
            info = client.scheduler_info()
        return max(1, len(info.get("workers", {})))
    except Exception:
        return 1


def sweep(path, grid, client=None, criterion=None, chunk_size=None, **settings):
    """Runs a model once for every combination of parameter values and gathers the results.

    path:       a model file (or a Model)
    grid:       {(block, parameter): values, ...}; parameter is a symbol ('k') or a number
                from 1; the runs are the product of the value sequences, in this order
    client:     a distributed.Client: the runs go to its cluster as tasks (a LocalCluster on
                this machine, or Client("tcp://scheduler:8786") for the workers that
                dask-worker started elsewhere; the workers need the package zenk). Without
                one the runs are made here, one after the other.
    criterion:  a block number: keep only its value at tK (the last row), a criterion such
                as a mean square; without it every run's whole table is kept
    chunk_size: runs per task (default: the runs shared into one task per worker; smaller
                tasks balance runs of unequal length, such as those of adaptive methods)
    settings:   the arguments of Model.simulate (method, step, tol, t0, tk, points)

    Returns a Sweep, in the order of the grid. A value that the parameter dialog refuses
    raises ValueError before any run; a run that fails is listed in Sweep.failures with NaN
    values.
    """
    model = path if isinstance(path, Model) else load(path)
    keys, axes = _checked_grid(model, grid)
    parameters = numpy.array(list(itertools.product(*axes)), dtype=numpy.float64).reshape(-1, len(keys))
    workers = _workers(client) if client is not None else 1
    size = chunk_size or max(1, math.ceil(len(parameters) / (workers * _TASKS_PER_WORKER)))
    starts = range(0, len(parameters), size)
    data = model.to_bytes()
    if client is None:
        answers = [_run_chunk(data, keys, s, parameters[s:s + size], criterion, settings) for s in starts]
    else:
        tasks = [(data, keys, s, parameters[s:s + size], criterion, settings) for s in starts]
        answers = client.gather(_submitted(client, tasks))
    return _gathered(keys, axes, parameters, answers)


def _gathered(keys, axes, parameters, answers):
    tables = [table for table, _, _ in answers]
    columns = next((c for _, c, _ in answers if c), [])
    failures = [f for _, _, chunk in answers for f in chunk]
    shape = next((t.shape[1:] for t in tables if not numpy.isnan(t).all()), tables[0].shape[1:])
    values = numpy.concatenate([t if t.shape[1:] == shape else
                                numpy.full((len(t),) + shape, numpy.nan, dtype=numpy.float32) for t in tables])
    return Sweep(keys, [len(a) for a in axes], parameters, values, list(columns), failures)

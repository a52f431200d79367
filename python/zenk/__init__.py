"""ZENK from Python: block-diagram models, their runs, and parameter studies.

The package reaches the simulation engine of ZENK, the keyboard-driven modelling program, from
Python. A model file (.ZKM) made on the program's screens is loaded, its blocks and parameters
are read and changed, and runs give the same values bit for bit as ``zenk simulate`` with the
same settings, as numpy float32 arrays::

    import zenk
    model = zenk.load("TUNING.ZKM")
    model.set(3, "k", 2.5)                 # block 3's gain, checked by the dialog's rules
    result = model.simulate(tk=10, points=101)
    result.t, result[8], result.to_numpy()  # result["8 MeanSquare"] is result[8]
    model.blocks[7]                        # a list from 0: block 8 is model.blocks[7]

``zenk.sweep`` runs the product of parameter values, in the calling process or as tasks on a
dask.distributed cluster (a LocalCluster, or the workers of a real cluster)::

    from distributed import Client, LocalCluster
    if __name__ == "__main__":             # a script's workers import it again
        with LocalCluster(n_workers=4, threads_per_worker=1) as cluster, Client(cluster) as client:
            study = zenk.sweep("TUNING.ZKM", {(3, "k"): kps, (4, "k"): kis},
                               client=client, criterion=8, tk=10)
        study.grid()                       # the criterion at tK, one value per grid point

In Jupyter a Model shows its diagram and a Result its time plot as the program draws them;
Result.to_pandas() and Sweep.to_xarray() give pandas and xarray objects.

Errors: FileNotFoundError (no such model file), ModelError (a file that cannot be read),
SimulationError (a compile fault or a diverging block, with its number), ValueError (a setting
out of its range, a parameter value that the dialog's rules refuse), TypeError (an argument of
the wrong kind), KeyboardInterrupt (Ctrl-C during a run or a sweep).
"""

import math
import os
from collections.abc import Mapping
from typing import Any, Dict, Optional, Sequence, Tuple, Union

import numpy

from . import _frames, _pictures, _state  # noqa: F401  (their methods join Result and Model)
from ._progress import progress_bar
from ._zenk import Block, Model, ModelError, Parameter, Result, SimulationError, __version__, load
from ._building import Kind, KindParameter, kinds
from ._optimize import Optimization
from ._transfer import TransferFunction

__all__ = ["load", "sweep", "kinds", "Model", "Block", "Parameter", "Result", "Sweep", "Kind",
           "KindParameter", "ModelError", "SimulationError", "Optimization", "TransferFunction"]

# Tasks per worker: a task costs the scheduler a few milliseconds, more than a short run, so
# the runs are shared into one task per worker (chunk_size can ask for smaller tasks).
_TASKS_PER_WORKER = 1
# The bounds of a sweep, checked before anything is allocated: the number of runs, and the
# bytes of the results kept (the caller may raise this one with max_bytes).
_MAX_RUNS = 10 ** 7
_MAX_BYTES = 2 ** 30
# A sweep in this process with a progress bar moves it this many times at most.
_PROGRESS_STEPS = 100


def __dir__():
    return sorted(__all__ + ["__version__"])


class Sweep:
    """The answer of zenk.sweep, in the order of the grid (the last parameter varies fastest).

    keys:       the (block, parameter) of each varied parameter, as the grid gave them
    names:      their names by block and symbol: '3.k', '4.k'
    axes:       the values of each, as float64 arrays
    shape:      the grid's shape (the number of values of each parameter)
    parameters: float64 array, one row per run, one column per varied parameter
    criterion:  the criterion block's number, or None
    values:     with a criterion, the criterion block's value at tK (float32, one per run);
                otherwise every run's table (float32, runs x rows x columns, as
                Result.to_numpy)
    columns:    the headings of the table's columns ('t', '1 Constant', ...)
    failures:   (run index, message) of every run that failed; its values are NaN

        study = zenk.sweep("TUNING.ZKM", {(3, "k"): [1, 2, 3], (4, "k"): [0.5, 1]}, criterion=8)
        study.grid()[2, 0]                 # the criterion at kp = 3, ki = 0.5
    """

    def __init__(self, keys, names, axes, criterion, values, columns, failures):
        self.keys = keys
        self.names = names
        self.axes = axes
        self.shape = [len(a) for a in axes]
        self.criterion = criterion
        self.values = values
        self.columns = columns
        self.failures = failures

    @property
    def parameters(self) -> numpy.ndarray:
        """The parameter values of every run, a row per run (made when asked for)."""
        return _grid_rows(self.axes, 0, len(self))

    def grid(self) -> numpy.ndarray:
        """The values laid out on the grid: shape + the shape of one run's value.

            study.grid().shape             # (3, 2) for the grid above
        """
        return self.values.reshape(tuple(self.shape) + self.values.shape[1:])

    def to_xarray(self) -> "xarray.DataArray":
        return _frames.sweep_to_xarray(self)

    to_xarray.__doc__ = _frames.sweep_to_xarray.__doc__

    def __len__(self) -> int:
        """The number of runs: len(study) == numpy.prod(study.shape)."""
        return math.prod(self.shape)

    def __repr__(self):
        return "<Sweep of %d runs over %s>" % (len(self), self.keys)


def _grid_rows(axes, first, count):
    """Rows first, first + 1, ... of the grid's product (the last axis fastest)."""
    index = numpy.unravel_index(numpy.arange(first, first + count), [len(a) for a in axes])
    return numpy.stack([axis[i] for axis, i in zip(axes, index)], axis=1).astype(numpy.float64)


def _run_chunk(model_bytes, keys, axes, first, count, criterion, settings):
    """Runs one task's share of a sweep: runs first to first + count - 1 of the grid (the
    model's engine calls are made in one go)."""
    model = Model.from_bytes(model_bytes)
    values = _grid_rows(axes, first, count)
    table, columns, failures = model._sweep_runs(keys, values, criterion or 0, **settings)
    return first, table, columns, [(first + i, message) for i, message in failures]


def _run_task(task):
    return _run_chunk(*task)


def _submitted(client, tasks):
    """The tasks as one graph, which the client sends to the scheduler in one message (a submit
    per task costs about 2 ms each and waits for the client's batching of its messages). Kept
    short: the client reads the source of the function that calls it for its dashboard, each
    time, and a long one costs milliseconds."""
    return client.map(_run_task, tasks, pure=False)


def _kind(value):
    return type(value).__name__


def _block_number(block):
    """A Block as its number, so that keys name blocks alike however they were given."""
    return block.number if isinstance(block, Block) else block


def _grid_axes(grid):
    """The grid's keys and value sequences, each key checked for its form."""
    if not isinstance(grid, Mapping):
        raise TypeError("the grid is a dict {(block, parameter): values, ...}, such as "
                        "{(3, 'k'): [1, 2, 3]}, not %s" % _kind(grid))
    if not grid:
        raise ValueError("the grid is empty: give it at least one (block, parameter): values")
    keys, axes = [], []
    for key, values in grid.items():
        if not isinstance(key, tuple) or len(key) != 2:
            raise TypeError("a key of the grid is (block, parameter), such as (3, 'k'), not %r" % (key,))
        if isinstance(values, (str, bytes)) or not hasattr(values, "__iter__"):
            raise TypeError("the values of %r are a sequence of numbers, not %s" % (key, _kind(values)))
        keys.append((_block_number(key[0]), key[1]))
        axes.append(values if hasattr(values, "__len__") else list(values))
    return keys, axes


def _checked_size(model, axes, criterion, points, max_bytes):
    """The number of runs, refused before anything is made when the runs or their results
    cannot fit."""
    runs = math.prod(len(a) for a in axes)
    if runs > _MAX_RUNS:
        raise ValueError("the grid makes %d runs, more than the %d a sweep takes" % (runs, _MAX_RUNS))
    cells = 1 if criterion else max(2, min(int(points), 500)) * (len(model.blocks) + 1)
    kept = runs * cells * 4
    if kept > max_bytes:
        raise ValueError("the grid's %d runs would keep %d bytes of results, more than max_bytes=%d: "
                         "give a criterion, fewer runs or a larger max_bytes" % (runs, kept, max_bytes))
    return runs


def _checked_grid(model, keys, axes):
    """The key's names ('3.k') and the value arrays; every value is tried on a copy, so that a
    value the dialog's rules refuse is reported before any run starts."""
    names, arrays = [], []
    for (block, parameter), values in zip(keys, axes):
        values = numpy.array([float(v) for v in values], dtype=numpy.float64)
        if not len(values):
            raise ValueError("the grid gives no value for %r" % ((block, parameter),))
        trial = model.copy()
        for v in numpy.unique(values):  # NaN among them too: unique keeps one
            trial.set(block, parameter, v)
        symbol = parameter
        if not isinstance(parameter, str):
            symbol = model.block(block).parameters[int(parameter) - 1].symbol
        names.append("%s.%s" % (block, symbol))
        arrays.append(values)
    return names, arrays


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


def _model_of(path):
    if isinstance(path, Model):
        return path
    if isinstance(path, (str, bytes, os.PathLike)):
        return load(os.fsdecode(path))
    raise TypeError("sweep takes a Model or the path of a model file, not %s" % _kind(path))


def _checked_arguments(client, criterion, progress):
    if client is not None and not (hasattr(client, "map") and hasattr(client, "gather")):
        raise TypeError("client is a distributed.Client (or None to run here), not %s" % _kind(client))
    if criterion is not None and (isinstance(criterion, bool) or not isinstance(criterion, (int, Block))):
        raise TypeError("criterion is a block number (int), a Block or None, not %s" % _kind(criterion))
    if not isinstance(progress, bool):
        raise TypeError("progress is True or False, not %s" % _kind(progress))


def sweep(path: Union[str, os.PathLike, Model],
          grid: Dict[Tuple[int, Union[int, str]], Sequence[float]],
          client: Any = None, criterion: Optional[int] = None, chunk_size: Optional[int] = None, *,
          method: int = 3, step: float = 0.1, tol: float = 1e-3, t0: float = 0.0, tk: float = 1.0,
          points: int = 100, progress: bool = False, max_bytes: int = _MAX_BYTES) -> Sweep:
    """Runs a model once for every combination of parameter values and gathers the results.

    path:       a model file, or a Model (one loaded, or built in code)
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
    method, step, tol, t0, tk, points: the settings of Model.simulate
    progress:   show a progress bar of the runs done (tqdm; its notebook form in Jupyter)
    max_bytes:  the most bytes of results a sweep keeps (1 GiB unless raised)

    Returns a Sweep, in the order of the grid. A grid of more than 10**7 runs, or whose
    results would pass max_bytes, raises ValueError before anything runs; so does a value
    that the parameter dialog refuses. A run that fails is listed in Sweep.failures with NaN
    values. Ctrl-C raises KeyboardInterrupt.

        study = zenk.sweep("TUNING.ZKM", {(3, "k"): kps, (4, "k"): kis}, criterion=8, tk=10)
    """
    _checked_arguments(client, criterion, progress)
    criterion = _block_number(criterion)
    model = _model_of(path)
    keys, axes = _grid_axes(grid)
    runs = _checked_size(model, axes, criterion, points, max_bytes)
    names, axes = _checked_grid(model, keys, axes)
    settings = dict(method=method, step=step, tol=tol, t0=t0, tk=tk, points=points)
    workers = _workers(client) if client is not None else 1
    size = chunk_size or max(1, math.ceil(runs / (workers * _TASKS_PER_WORKER)))
    if client is None and progress and not chunk_size:
        size = max(1, math.ceil(runs / _PROGRESS_STEPS))
    data = model.to_bytes()
    tasks = ((data, keys, axes, s, min(size, runs - s), criterion, settings) for s in range(0, runs, size))
    gathered = _Gathered(runs, criterion)
    bar = progress_bar(runs, progress)
    try:
        for answer in _answers(client, tasks, progress):
            gathered.take(*answer)
            bar.update(len(answer[1]))
    finally:
        bar.close()
    return Sweep(keys, names, axes, criterion, gathered.finished(), gathered.columns, sorted(gathered.failures))


def _answers(client, tasks, progress):
    """The tasks' answers: made here one after the other, or from the cluster (as each task
    ends when a bar shows them, else all at once)."""
    if client is None:
        return (_run_chunk(*task) for task in tasks)
    futures = _submitted(client, list(tasks))
    if not progress:
        return client.gather(futures)
    from distributed import as_completed
    return (future.result() for future in as_completed(futures))


class _Gathered:
    """A sweep's values filled in as the tasks' answers come: the criteria from the start,
    the tables once the first run that did not fail gives their shape."""

    def __init__(self, runs, criterion):
        self.runs = runs
        self.values = numpy.full(runs, numpy.nan, dtype=numpy.float32) if criterion else None
        self.columns = []
        self.failures = []

    def take(self, first, table, columns, failures):
        self.failures.extend(failures)
        if columns and not self.columns:
            self.columns = list(columns)
        if table.size == 0 or numpy.isnan(table).all():
            return
        if self.values is None:
            self.values = numpy.full((self.runs,) + table.shape[1:], numpy.nan, dtype=numpy.float32)
        if table.shape[1:] == self.values.shape[1:]:
            self.values[first:first + len(table)] = table

    def finished(self):
        if self.values is None:  # no run gave a table
            return numpy.full((self.runs, 0, 0), numpy.nan, dtype=numpy.float32)
        return self.values

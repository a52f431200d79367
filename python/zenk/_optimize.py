"""Model.optimize: the searches of the optimization screen (F8) from code."""

from __future__ import annotations

import math
from typing import Any, Dict, Mapping, Optional, Sequence, Tuple, Union

import numpy

from ._progress import progress_bar
from ._zenk import Block, Model

Key = Tuple[int, Union[str, int]]

_METHODS = {"coordinate": 1, "pattern": 2, "random": 3}
_SETTINGS = {"integration": 3, "step": 0.1, "tol": 1e-3, "t0": 0.0, "tk": 1.0, "points": 100}


class Optimization:
    """The answer of Model.optimize.

    best:         {(block, parameter): value} of the best run, in the order of the parameters
                  (the values the search started from when no run was made)
    criterion:    the best criterion (1e37 when no run was counted)
    runs:         the counted runs
    improvements: the runs that lowered the best criterion
    log:          numpy columns of every counted run: log["run"] (from 1), log["criterion"],
                  log["best"] (the best so far) and log[key] (each parameter's value in the run)
    ended:        "converged" (the coordinate or pattern search ended by itself), "max_runs",
                  "time_limit", "interrupted" (Ctrl-C) or "fault" (a diverging run, as F8's
                  message 26 ends a search)
    stopped:      True unless the search converged
    fault:        the program's message of the run that ended the search, or None

    Example::

        >>> found = model.optimize(8, {(3, "k"): (0, 10), (4, "k"): (0, 5)}, tk=10)
        >>> found.runs, found.best[(3, "k")], found.criterion, found.ended
        (64, 3.101534843444824, 0.0814046710729599, 'converged')
    """

    def __init__(self, keys: Sequence[Key], answer: Dict[str, Any]):
        values = answer["log"]
        self.best: Dict[Key, float] = dict(zip(keys, answer["best"]))
        self.criterion: float = answer["criterion"]
        self.runs: int = answer["runs"]
        self.improvements: int = answer["improvements"]
        self.ended: str = answer["ended"]
        self.stopped: bool = self.ended != "converged"
        self.fault: Optional[str] = answer["fault"]
        self.log: Dict[Any, numpy.ndarray] = {"run": numpy.arange(1, len(values) + 1, dtype=numpy.int32),
                                              "criterion": values[:, 0].copy(), "best": values[:, 1].copy()}
        for i, key in enumerate(keys):
            self.log[key] = values[:, 2 + i].copy()

    def __repr__(self):
        best = ", ".join("%s.%s=%.6g" % (b, p, v) for (b, p), v in self.best.items())
        return "<Optimization %s after %d runs: criterion %.6g at %s>" % (self.ended, self.runs, self.criterion, best)


def _method(method: Union[str, int]) -> int:
    if isinstance(method, str) and method.lower() in _METHODS:
        return _METHODS[method.lower()]
    if method in (1, 2, 3) and not isinstance(method, bool):
        return int(method)
    raise ValueError("method must be 'coordinate', 'pattern' or 'random' (or 1, 2, 3), not %r" % (method,))


def _bounds(parameters: Mapping[Key, Tuple[float, float]]):
    keys, parameter_keys, bounds = [], [], []
    for key, pair in parameters.items():
        try:
            block, parameter = key
            lower, upper = pair
        except (TypeError, ValueError):
            raise ValueError("parameters maps (block, parameter) to (lower, upper), not %r: %r" % (key, pair)) from None
        if isinstance(parameter, bool) or not isinstance(parameter, (str, int)):
            raise TypeError("a parameter is named by its symbol (str) or its number from 1 (int)")
        block = block.number if isinstance(block, Block) else block  # a Block is keyed by its number
        keys.append((block, parameter))
        parameter_keys.append((int(block), str(parameter)))
        bounds.append((float(lower), float(upper)))
    return keys, parameter_keys, bounds


class _Progress:
    """The tqdm bar of a search: the runs done and the best criterion so far."""

    def __init__(self, total: Optional[int]):
        self.bar = progress_bar(total, True, "runs", "optimize")

    def __call__(self, runs: int, best: float):
        self.bar.set_postfix(best="%.6g" % best, refresh=False)
        self.bar.update(runs - self.bar.n)

    def close(self, runs: int, best: float):
        self(runs, best)
        self.bar.close()


def optimize(self: Model, criterion: int, parameters: Mapping[Key, Tuple[float, float]],
             method: Union[str, int] = "coordinate", precision: float = 0.01, max_runs: Optional[int] = None,
             seed: Optional[int] = None, apply: bool = False, progress: bool = False,
             time_limit: Optional[float] = None, **settings) -> Optimization:
    """Searches the parameter values that make the criterion block's output at tK smallest, as
    the optimization screen (F8) does: the same runs in the same order and the same best values,
    bit for bit, as F8 with the same settings.

    criterion:  the criterion block (its output at the end of each run is minimised)
    parameters: {(block, parameter): (lower, upper)}, up to ten; the parameter by its symbol
                ("k") or its number from 1; the bounds as the parameter window takes them
                (singles, lower below upper)
    method:     "coordinate" (a line search on each parameter in turn, sweep after sweep),
                "pattern" (exploratory and pattern moves with halving steps) or "random"
                (uniform trials within the bounds, until max_runs or time_limit)
    precision:  the relative precision of the coordinate and pattern searches (above 0; F8
                shows 0.01 as 1 %)
    max_runs:   at most this many counted runs (the random search needs it or time_limit)
    seed:       the state of the program's random generator when the search starts, a 32-bit
                integer (taken mod 2**32): each value is state / 2**32 after
                state = state * 134775813 + 1 (mod 2**32). None is 0, the state of a freshly
                started program, so the random search makes the runs of F8's right after the
                program starts; the generator also feeds the model's noise blocks
    apply:      write the best values into the model, as F8 does at the end of every search
    progress:   show a progress bar (tqdm; its notebook form in Jupyter) with the runs done and
                the best criterion so far
    time_limit: end the search after this many seconds
    settings:   the simulation settings of the runs: integration (the method 1 to 4, which
                Model.simulate calls `method`), step, tol, t0, tk, points, with Model.simulate's
                ranges and defaults

    Ctrl-C (KeyboardInterrupt) ends the search as Esc ends F8's: the run under way is not
    counted and the answer holds what was found (stopped True, ended "interrupted"). A run
    that diverges ends it the same way (ended "fault"). Without apply the model is unchanged.
    A refused parameter, bound or setting raises ValueError with the program's words; a model
    that cannot be run raises SimulationError.

    Example::

        >>> model = zenk.load("examples/TUNING.ZKM")
        >>> found = model.optimize(8, {(3, "k"): (0, 10), (4, "k"): (0, 5)}, tk=10, apply=True)
        >>> found.runs, round(found.best[(3, "k")], 2), round(found.criterion, 4)
        (64, 3.1, 0.0814)
    """
    unknown = set(settings) - set(_SETTINGS)
    if unknown:
        raise TypeError("optimize() got unknown settings %s (the settings are %s)"
                        % (", ".join(sorted(unknown)), ", ".join(_SETTINGS)))
    run = dict(_SETTINGS, **settings)
    number = _method(method)
    precision = float(precision)
    if not (math.isfinite(precision) and 0 < precision <= 3.4028234663852886e38):
        raise ValueError("precision must be a number above 0, not %r" % (precision,))
    if max_runs is not None and (int(max_runs) != max_runs or max_runs < 1):
        raise ValueError("max_runs must be a whole number from 1 up, not %r" % (max_runs,))
    if time_limit is not None and not (float(time_limit) > 0):
        raise ValueError("time_limit must be a number of seconds above 0, not %r" % (time_limit,))
    if number == 3 and max_runs is None and time_limit is None:
        raise ValueError("the random search runs until it is stopped: give max_runs or time_limit")
    keys, parameter_keys, bounds = _bounds(parameters)
    bar = _Progress(max_runs) if progress else None
    answer = None
    try:
        answer = self._optimize(criterion, parameter_keys, bounds, number, precision, int(max_runs or 0),
                                float(time_limit or 0), int(seed or 0) % 2**32, bool(apply), bar,
                                run["integration"], float(run["step"]), float(run["tol"]),
                                float(run["t0"]), float(run["tk"]), run["points"])
    finally:
        if bar is not None:
            bar.close(answer["runs"] if answer else bar.bar.n, answer["criterion"] if answer else math.nan)
    return Optimization(keys, answer)


Model.optimize = optimize

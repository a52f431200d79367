"""Results where Python users look at them: a Result as a pandas DataFrame, a Sweep as an
xarray DataArray. pandas and xarray are imported only when these are called."""

import numpy

from ._zenk import Result


def result_to_pandas(result: Result) -> "pandas.DataFrame":
    """The table as a pandas DataFrame indexed by the time t, a column per block headed as
    Result.columns ('1 Constant', ..., '8 MeanSquare'), float32 as the run recorded them.

        frame = model.simulate(tk=10).to_pandas()
        frame["8 MeanSquare"].iloc[-1]      # the criterion at tK
    """
    import pandas
    table = result.to_numpy()
    index = pandas.Index(table[:, 0], name="t")
    return pandas.DataFrame(table[:, 1:], index=index, columns=result.columns[1:])


def sweep_to_xarray(study) -> "xarray.DataArray":
    """The values of a Sweep as an xarray DataArray over the grid: a dimension per varied
    parameter, named by its block and symbol ('3.k', '4.k') with the grid's values as its
    coordinate; without a criterion two more, 't' (the recorded times) and 'block' (the
    headings '1 Constant', ...).

        study.to_xarray().sel({"3.k": 3.1, "4.k": 0.8})
    """
    import xarray
    dims = list(study.names)
    coords = {name: numpy.asarray(axis) for name, axis in zip(dims, study.axes)}
    values = study.grid()
    if study.criterion:
        name = study.columns[study.criterion] if len(study.columns) > study.criterion else "criterion"
        return xarray.DataArray(values, coords=coords, dims=dims, name=name)
    times = _sweep_times(study, values)
    coords.update({"t": times, "block": list(study.columns[1:])})
    return xarray.DataArray(values[..., 1:], coords=coords, dims=dims + ["t", "block"], name="values")


def _sweep_times(study, values):
    """The recorded times, the same for every run that did not fail (NaN when all failed)."""
    runs = values.reshape((-1,) + values.shape[-2:])
    for run in runs:
        if not numpy.isnan(run[:, 0]).any():
            return run[:, 0]
    return runs[0][:, 0]


Result.to_pandas = result_to_pandas
Result.to_pandas.__name__ = "to_pandas"
Result.to_pandas.__qualname__ = "Result.to_pandas"


def result_rows(result: Result):
    """The rows of the table, one after the other (t first in each), as numpy iterates
    numpy.asarray(result): for row in result: ...; len(result) of them."""
    return iter(result.to_numpy())


Result.__iter__ = result_rows

"""Results where Python users look at them: numpy's array protocol, pandas, xarray, columns by
heading, sweeps of models made in memory and their progress bar."""

import numpy
import pandas
import pytest

import zenk

GRID = {(3, "k"): [1.0, 2.0, 3.1], (4, 1): [0.5, 0.8]}


@pytest.fixture
def result(example):
    return zenk.load(example("TUNING.ZKM")).simulate(tk=10, points=21)


def test_the_table_for_numpy_and_pandas(result):
    table = result.to_numpy()
    as_array = numpy.asarray(result)
    assert as_array.dtype == numpy.float32 and numpy.array_equal(as_array, table)
    assert numpy.asarray(result, dtype=numpy.float64).dtype == numpy.float64
    assert numpy.array_equal(pandas.DataFrame(result).to_numpy(), table)
    assert numpy.array_equal(numpy.array(list(result)), table)  # rows, as numpy iterates them
    frame = result.to_pandas()
    assert frame.index.name == "t" and numpy.array_equal(frame.index.to_numpy(), result.t)
    assert list(frame.columns) == result.columns[1:]
    assert numpy.array_equal(frame.to_numpy(), table[:, 1:]) and (frame.dtypes == numpy.float32).all()
    assert frame["8 MeanSquare"].iloc[-1] == result[8][-1]


def test_columns_by_number_or_heading(result):
    assert numpy.array_equal(result["8 MeanSquare"], result[8])
    assert numpy.array_equal(result["t"], result.t)
    assert numpy.array_equal(result["1 Constant"], result.to_numpy()[:, 1])


@pytest.mark.parametrize("key, error, text", [
    ("8 Gain", KeyError, "no column '8 Gain'"),
    (0, IndexError, "no block 0 in the results (blocks 1 to 8)"),
    (9, IndexError, "no block 9"),
    (2 ** 70, IndexError, "no block 1180591620717411303424"),
    (True, TypeError, "its heading"),
    (1.5, TypeError, "its heading"),
])
def test_columns_refused(result, key, error, text):
    with pytest.raises(error) as caught:
        result[key]
    assert text in str(caught.value)


def test_a_sweep_as_an_xarray(example):
    import xarray
    study = zenk.sweep(example("TUNING.ZKM"), GRID, criterion=8, tk=10)
    array = study.to_xarray()
    assert isinstance(array, xarray.DataArray) and array.dims == ("3.k", "4.k")
    assert array.name == "8 MeanSquare"
    assert array.coords["3.k"].values.tolist() == [1.0, 2.0, 3.1]
    assert numpy.array_equal(array.values, study.grid())
    model = zenk.load(example("TUNING.ZKM"))
    model.set(3, "k", 3.1)
    model.set(4, "k", 0.5)
    assert array.sel({"3.k": 3.1, "4.k": 0.5}).item() == model.simulate(tk=10)[8][-1]

    tables = zenk.sweep(example("TUNING.ZKM"), GRID, tk=10, points=11).to_xarray()
    assert tables.dims == ("3.k", "4.k", "t", "block") and tables.shape == (3, 2, 11, 8)
    run = model.simulate(tk=10, points=11)
    assert numpy.array_equal(tables.coords["t"].values, run.t)
    assert list(tables.coords["block"].values) == run.columns[1:]
    assert numpy.array_equal(tables.sel({"3.k": 3.1, "4.k": 0.5}).values, run.to_numpy()[:, 1:])


def test_a_sweep_of_a_model_in_memory(example):
    # A model changed in memory (not saved) is swept as it is now.
    model = zenk.load(example("TUNING.ZKM"))
    model.set(7, "T", 0.25)
    study = zenk.sweep(model, {(3, "k"): [1.0, 2.0]}, criterion=8, tk=10)
    model.set(3, "k", 2.0)
    assert study.values[1] == model.simulate(tk=10)[8][-1]
    from_bytes = zenk.Model.from_bytes(model.to_bytes())
    assert numpy.array_equal(zenk.sweep(from_bytes, {(3, "k"): [1.0, 2.0]}, criterion=8, tk=10).values, study.values)


def test_the_progress_bar_counts_the_runs(example, capsys):
    quiet = zenk.sweep(example("TUNING.ZKM"), GRID, criterion=8, tk=10)
    shown = zenk.sweep(example("TUNING.ZKM"), GRID, criterion=8, tk=10, progress=True)
    assert numpy.array_equal(shown.values, quiet.values)
    err = capsys.readouterr().err
    assert "zenk.sweep" in err and "6/6" in err
    zenk.sweep(example("TUNING.ZKM"), GRID, criterion=8, tk=10)
    assert capsys.readouterr().err == ""


def test_the_progress_bar_of_a_cluster(example, capsys):
    distributed = pytest.importorskip("distributed")
    quiet = zenk.sweep(example("TUNING.ZKM"), GRID, tk=10, points=11)
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=False,
                                  dashboard_address=None) as cluster, distributed.Client(cluster) as client:
        shown = zenk.sweep(example("TUNING.ZKM"), GRID, client=client, tk=10, points=11,
                           chunk_size=2, progress=True)
    assert numpy.array_equal(shown.values, quiet.values) and shown.columns == quiet.columns
    assert "6/6" in capsys.readouterr().err

"""Parameter studies: a sweep on a LocalCluster of two worker processes equals the same sweep
run in this process, which equals the single runs."""

import numpy
import pytest

import zenk

GRID = {(3, "k"): [1.0, 2.0, 3.1, 4.0], (4, "k"): [0.2, 0.5, 0.8, 1.1]}


def test_serial_sweep_equals_single_runs(example):
    study = zenk.sweep(example("TUNING.ZKM"), GRID, criterion=8, tk=10)
    assert study.grid().shape == (4, 4) and study.keys == [(3, "k"), (4, "k")]
    model = zenk.load(example("TUNING.ZKM"))
    for (kp, ki), value in zip(study.parameters, study.values):
        model.set(3, "k", kp)
        model.set(4, "k", ki)
        assert value == model.simulate(tk=10)[8][-1]
    assert study.parameters[1].tolist() == [1.0, 0.5]  # the last key varies fastest
    assert study.grid()[2, 2] == pytest.approx(0.0814, abs=1e-4)  # the optimum F8 finds


def test_a_refused_value_stops_the_sweep_before_it_runs(example):
    with pytest.raises(ValueError, match="must not be 0"):
        zenk.sweep(example("TUNING.ZKM"), {(7, "T"): [0.5, 0.0]}, criterion=8)


def test_failed_runs_are_listed(example):
    study = zenk.sweep(example("TUNING.ZKM"), {(3, "k"): [1.0, -400.0]}, tk=10)
    assert [i for i, _ in study.failures] == [1]
    assert "exceeds 1E20" in study.failures[0][1]
    assert numpy.isnan(study.values[1]).all() and not numpy.isnan(study.values[0]).any()


def test_local_cluster_equals_serial(example):
    distributed = pytest.importorskip("distributed")
    serial = zenk.sweep(example("TUNING.ZKM"), GRID, tk=10, points=11)
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None, timeout=60) as cluster, \
            distributed.Client(cluster, timeout=60) as client:
        spread = zenk.sweep(example("TUNING.ZKM"), GRID, client=client, tk=10, points=11, chunk_size=3)
        ran_on = client.run(lambda: __import__("os").getpid())
    assert len(set(ran_on.values())) == 2
    assert numpy.array_equal(spread.values, serial.values)
    assert numpy.array_equal(spread.parameters, serial.parameters)
    assert spread.columns == serial.columns and spread.values.shape == (16, 11, 9)

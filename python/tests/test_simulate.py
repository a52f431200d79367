"""Runs from Python against zenk simulate: the same values bit for bit, the same refusals."""

import numpy
import pytest

import zenk
from conftest import csv_table, model_bytes, run_simulate


@pytest.mark.parametrize("method", [1, 2, 3, 4])
def test_piloop_equals_the_command_line(example, method):
    path = example("PILOOP.ZKM")
    settings = dict(method=method, step=0.05, tol=1e-4, t0=0.5, tk=4.5, points=37)
    code, out, err = run_simulate(path, *[a for k, v in settings.items() for a in ("--" + k, v)])
    assert code == 0, err
    headings, table = csv_table(out)
    result = zenk.load(path).simulate(**settings)
    assert result.columns == headings
    assert result.to_numpy().dtype == numpy.float32
    assert numpy.array_equal(result.to_numpy(), table)
    assert numpy.array_equal(result.t, table[:, 0])
    assert numpy.array_equal(result[6], table[:, 6])
    assert len(result) == len(table) and result.blocks == len(headings) - 1


# A setting out of its range: the command line refuses it, and so does simulate.
@pytest.mark.parametrize("option, value", [
    ("method", 0), ("method", 5), ("step", 0.0), ("step", -0.1), ("tol", 1e-10),
    ("t0", 1e39), ("tk", float("nan")), ("points", 1), ("points", 501), ("tk", 0.0)])
def test_refused_settings(example, option, value):
    path = example("LAG.ZKM")
    code, _, err = run_simulate(path, "--" + option, value)
    assert code == 1 and err
    with pytest.raises(ValueError):
        zenk.load(path).simulate(**{option: value})


def test_a_finished_run_is_not_continued(example):
    model = zenk.load(example("OSCILL.ZKM"))
    first = model.simulate(tk=2).to_numpy()
    assert numpy.array_equal(model.simulate(tk=2).to_numpy(), first)


def failure_text(tmp_path, data):
    """The command line's message for a model that does not run."""
    (tmp_path / "BAD.ZKM").write_bytes(data)
    code, _, err = run_simulate("BAD.ZKM", "--tk", 10, cwd=tmp_path)
    assert code == 1
    return err.strip().removeprefix("zenk simulate: ")


@pytest.mark.parametrize("blocks, block, message", [
    ([(23, 0, 0, [])], 1, 17),               # a difference whose inputs are open
    ([(2, 1, 0, [10.0, 1.0])], 1, 26),       # an integrator feeding itself: y' = 10 y
])
def test_simulation_errors(tmp_path, monkeypatch, blocks, block, message):
    data = model_bytes(blocks)
    text = failure_text(tmp_path, data)
    with pytest.raises(zenk.SimulationError) as caught:
        zenk.Model.from_bytes(data).simulate(tk=10)
    assert str(caught.value) == text
    assert caught.value.block == block and caught.value.message == message
    assert ("(block %d)" % block) in text


@pytest.mark.parametrize("data", [b"", b"\x01\x00", model_bytes([(43, 0, 0, [1.0])])[:-3],
                                  model_bytes([(43, 0, 0, [1.0])], segments=())])
def test_model_errors(tmp_path, monkeypatch, data):
    text = failure_text(tmp_path, data)
    monkeypatch.chdir(tmp_path)
    with pytest.raises(zenk.ModelError) as caught:
        zenk.load("BAD.ZKM")
    assert str(caught.value) == text


def test_a_missing_file(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    with pytest.raises(FileNotFoundError, match="NOTHERE.ZKM: cannot open NOTHERE.ZKM") as caught:
        zenk.load("NOTHERE.ZKM")
    assert caught.value.errno == 2 and not isinstance(caught.value, zenk.ModelError)

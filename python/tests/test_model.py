"""Models from Python: their blocks, parameters set and refused by the dialog's rules, and
saving as the program saves."""

import shutil

import numpy
import pytest

import zenk
from conftest import csv_table, model_bytes, run_simulate


def test_blocks_of_the_tuning_loop(example):
    blocks = zenk.load(example("TUNING.ZKM")).blocks
    assert [b.kind_name for b in blocks] == ["Constant", "Difference", "Gain", "Integrator", "Sum",
                                             "TwoLags", "FirstOrderLag", "MeanSquare"]
    assert blocks[1].inputs == (1, 7) and blocks[0].inputs == ()
    lag = blocks[6]
    assert (lag.number, lag.kind) == (7, 3)
    assert [(p.number, p.symbol, p.value) for p in lag.parameters] == [(1, "k", 1.0), (2, "T", 0.5), (3, "y(0)", 0.0)]
    assert lag.parameters[1].name == "Time constant T"


def test_set_by_symbol_and_number(example):
    model = zenk.load(example("TUNING.ZKM"))
    model.set(3, "k", 2.5)
    model.set(4, 1, 0.35)
    assert model.get(3, "k") == 2.5 and model.get(4, "k") == numpy.float32(0.35)
    assert model.block(4).parameters[0].value == numpy.float32(0.35)


# A refused value names its rule and leaves the model as it was.
@pytest.mark.parametrize("block, parameter, value, error", [
    (7, "T", 0.0, "The time constant (delay) must not be 0."),
    (6, 3, 0.0, "The second time constant must not be 0."),
    (3, "k", 1e39, "not a number of single precision"),
    (3, "x", 1.0, "has no parameter x (its parameters: k)"),
    (3, 2, 1.0, "has no parameter 2 (it has 1)"),
    (9, "k", 1.0, "there is no block 9 (the model has 8)"),
])
def test_refused_values(example, block, parameter, value, error):
    model = zenk.load(example("TUNING.ZKM"))
    before = model.to_bytes()
    with pytest.raises(ValueError) as caught:
        model.set(block, parameter, value)
    assert error in str(caught.value)
    assert model.to_bytes() == before


# The rules of the second screen: a transfer function's a0, a table's abscissae; the degrees
# are not set from outside.
@pytest.mark.parametrize("parameter, value, error", [
    ("a0", 0.0, "parameter 4 (a0): The denominator coefficient a0 (of the highest power of s) must not be 0."),
    ("m", 1.0, "the degrees of a transfer function are changed in its dialog"),
    ("x2", -1.0, "parameter 2 (x2): The x values of the table must not decrease"),
])
def test_rules_of_the_coefficients(parameter, value, error):
    # 1/(s + 1) (m = 0, K = 1, b0 = 1, a0 = a1 = 1, y0 = y1 = 0), then a table of points (0, 0), (1, 2)
    model = zenk.Model.from_bytes(model_bytes([(1, 0, 0, [0, 1, 1, 1, 1, 0, 0]), (52, 1, 0, [0, 1, 0, 2])]))
    model.set(1, "a1", 2.0)
    model.set(2, "x1", -0.5)
    with pytest.raises(ValueError) as caught:
        model.set(1 if parameter in ("a0", "m") else 2, parameter, value)
    assert error in str(caught.value)


def test_saved_as_the_program_saves(example, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    original = open(example("TUNING.ZKM"), "rb").read()
    shutil.copy(example("TUNING.ZKM"), "TUNING.ZKM")
    unchanged = zenk.load("TUNING.ZKM")
    unchanged.save("COPY.ZKM")
    assert (tmp_path / "COPY.ZKM").read_bytes() == original
    model = zenk.load("TUNING.ZKM")
    model.set(3, "k", 3.1)
    model.set(7, "T", 0.25)
    model.save("TUNING.ZKM")
    assert (tmp_path / "TUNING.BAK").read_bytes() == original
    again = zenk.load("tuning.zkm")
    assert again.get(3, "k") == numpy.float32(3.1) and again.get(7, "T") == 0.25
    assert again.to_bytes() == model.to_bytes()
    assert numpy.array_equal(again.simulate(tk=10).to_numpy(), model.simulate(tk=10).to_numpy())


def test_models_are_independent(example):
    a = zenk.load(example("TUNING.ZKM"))
    b = a.copy()
    b.set(3, "k", 3.1)
    ra, rb = a.simulate(tk=10), b.simulate(tk=10)
    assert a.get(3, "k") == 1.0 and not numpy.array_equal(ra[8], rb[8])
    assert numpy.array_equal(a.simulate(tk=10)[8], ra[8])


def test_set_on_the_command_line_equals_model_set(example):
    path = example("TUNING.ZKM")
    code, out, err = run_simulate(path, "--tk", 10, "--set", "3.k=2.5", "--set", "4.1=0.35")
    assert code == 0, err
    model = zenk.load(path)
    model.set(3, "k", 2.5)
    model.set(4, 1, 0.35)
    assert numpy.array_equal(model.simulate(tk=10).to_numpy(), csv_table(out)[1])


def test_set_refused_on_the_command_line(example):
    code, out, err = run_simulate(example("TUNING.ZKM"), "--set", "7.T=0")
    assert code == 1 and out == ""
    with pytest.raises(ValueError) as caught:
        zenk.load(example("TUNING.ZKM")).set(7, "T", 0)
    assert err.strip() == "zenk simulate: --set 7.T=0: " + str(caught.value)


def test_threads_take_turns_at_the_engine(example):
    # Runs release the GIL; the engine's lock keeps two threads' models apart.
    import threading
    models = [zenk.load(example("TUNING.ZKM")), zenk.load(example("PILOOP.ZKM"))]
    models[0].set(3, "k", 3.1)
    expected = [m.simulate(tk=10).to_numpy() for m in models]
    wrong = []

    def runs(model, table):
        for _ in range(200):
            if not numpy.array_equal(model.simulate(tk=10).to_numpy(), table):
                wrong.append(model)

    threads = [threading.Thread(target=runs, args=pair) for pair in zip(models, expected)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(60)
    assert not wrong and not any(t.is_alive() for t in threads)

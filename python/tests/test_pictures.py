"""The pictures: a model's diagram, a result's time plot and a Bode diagram, each against what
the program itself draws (its headless shots, zenk simulate --plot), and the matplotlib plots."""

import io
import json
import shutil
import subprocess

import matplotlib
matplotlib.use("Agg")
import matplotlib.image
import numpy
import pytest

import zenk
from conftest import BINARY, model_bytes, run_simulate
from zenk import _pictures


def pixels(png):
    return matplotlib.image.imread(io.BytesIO(png))[:, :, :3]


def headless(tmp_path, model_file, keys):
    """Runs the program headless on a model with the key script; its shots and state dumps
    are read from tmp_path."""
    (tmp_path / "zenk.ins").write_bytes(b"\0")
    done = subprocess.run([BINARY, "--headless", "--keys-text", keys, model_file], cwd=tmp_path,
                          capture_output=True, text=True, timeout=60)
    assert done.returncode == 3, done.stderr  # the script ran out while the program waited
    return lambda name: (tmp_path / name).read_bytes()


def outside_cursor(ours, shot, state):
    """The pixels where our picture and the program's shot differ lie under its cursor."""
    cursor = json.loads(state)["cursor"]
    differ = numpy.argwhere((ours != shot).any(axis=2))
    assert (numpy.abs(differ[:, 1] - cursor["x"]) <= 5).all() and (numpy.abs(differ[:, 0] - cursor["y"]) <= 3).all()


@pytest.mark.parametrize("name", ["TUNING.ZKM", "PILOOP.ZKM", "RELAY.ZKM"])
def test_a_diagram_as_the_editor_shows_it(example, tmp_path, name):
    shutil.copy(example(name), tmp_path / name)
    read = headless(tmp_path, name, "Space shot:editor.png state:editor.json")
    ours = pixels(zenk.load(example(name)).png())
    assert ours.shape == (200, 640, 3)
    outside_cursor(ours, pixels(read("editor.png")), read("editor.json"))


def test_a_diagram_wider_than_a_view_joins_the_views(tmp_path):
    # Twenty sources in a row, x from 0 to 760: two views, the second two half screens on.
    data = model_bytes([(43, 0, 0, [1.0])] * 20, segments=((60, 50, 80, 50, 1, 1),))
    (tmp_path / "WIDE.ZKM").write_bytes(data)
    read = headless(tmp_path, "WIDE.ZKM", "Space shot:left.png state:left.json End End shot:right.png state:right.json")
    png = zenk.Model.from_bytes(data).png()
    ours = pixels(png)
    assert ours.shape == (137 + 2, 636 + 637 + 2, 3)
    assert (ours[0] != 0).all() and (ours[:, -1] != 0).all()  # the frame around the views
    for shot, state, left in [("left.png", "left.json", 0), ("right.png", "right.json", 636)]:
        screen = pixels(read(shot)).copy()
        area = screen[11:148, 2:639]
        view = ours[1:138, 1 + left:1 + left + 637]
        cursor = json.loads(read(state))["cursor"]
        outside_cursor(view, area, json.dumps({"cursor": {"x": cursor["x"] - 2, "y": cursor["y"] - 11}}))
    assert zenk.Model.from_bytes(data)._repr_png_() == (png, {"width": 1275, "height": 334})


@pytest.mark.parametrize("name, settings, blocks", [
    ("TUNING.ZKM", dict(tk=10), [1, 7, 8]),
    ("OSCILL.ZKM", dict(tk=12.566, points=250), [1, 2]),
    ("PILOOP.ZKM", dict(method=1, tol=1e-4, tk=5, points=37), [6, 5, 4, 3]),
])
def test_the_time_plot_is_the_command_lines(example, tmp_path, name, settings, blocks):
    options = [a for k, v in settings.items() for a in ("--" + k, v)]
    code, _, err = run_simulate(example(name), *options, "--plot", tmp_path / "plot.png",
                                "--blocks", ",".join(map(str, blocks)))
    assert code == 0, err
    result = zenk.load(example(name)).simulate(**settings)
    assert result.png(blocks) == (tmp_path / "plot.png").read_bytes()


def test_a_results_picture_in_jupyter(example):
    result = zenk.load(example("TUNING.ZKM")).simulate(tk=10)
    png, shown = result._repr_png_()
    assert png == result.png() == result.png([1, 2, 3, 4])  # no chart blocks: the first four
    assert shown == {"width": 640, "height": 480}
    with pytest.raises(ValueError, match="no block 9 in the model"):
        result.png([9])
    with pytest.raises(ValueError, match="one to four"):
        result.png([1, 2, 3, 4, 5])


def test_the_bode_diagram_as_the_calculator_draws_it(example, tmp_path):
    shutil.copy(example("LAG.ZKM"), tmp_path / "LAG.ZKM")
    read = headless(tmp_path, "LAG.ZKM", 'Space F9 "l=a" Enter F3 shot:large.png')
    lag = zenk.load(example("LAG.ZKM")).block(2)  # k / (1 + T s)
    k, T = (p.value for p in lag.parameters[:2])
    ours = pixels(_pictures.bode_png(numpy.array([k]), numpy.array([1.0, T])))
    shot = pixels(read("large.png"))
    assert numpy.array_equal(ours[9:], shot[9:])  # all but the key line on the top row
    assert not ours[:9].any() and shot[:9].any()
    # Jupyter shows a transfer function's Bode diagram at the display's 4:3, as a model's.
    png, shown = zenk.TransferFunction([k], [1.0, T])._repr_png_()
    assert png == _pictures.bode_png([k], [1.0, T]) and shown["height"] * 4 == pytest.approx(shown["width"] * 3, rel=0.01)


@pytest.mark.parametrize("numerator, denominator, error", [
    ([], [1.0], "1 to 31 coefficients"),
    ([1.0], [0.0, 0.0], "the denominator is 0"),
    ([1.0], [1.0, numpy.nan], "not a finite number"),
    ([1.0], [1.0] * 32, "1 to 31 coefficients"),
])
def test_bode_refusals(numerator, denominator, error):
    with pytest.raises(ValueError, match=error):
        _pictures.bode_png(numerator, denominator)


def test_plots_on_matplotlib_axes(example):
    import matplotlib.pyplot as plt
    result = zenk.load(example("TUNING.ZKM")).simulate(tk=10)
    ax = result.plot(blocks=[1, 7])
    assert [line.get_label() for line in ax.get_lines()] == ["1 Constant", "7 FirstOrderLag"]
    assert numpy.array_equal(ax.get_lines()[1].get_ydata(), result[7])
    ax = _pictures.bode_plot([1.0], [1.0, 1.0])  # 1 / (1 + s): -3 dB and -45 degrees at w = 1
    amplitude = ax.get_lines()[0]
    phase = [a for a in ax.figure.axes if a is not ax][0].get_lines()[0]
    middle = numpy.argmin(numpy.abs(amplitude.get_xdata() - 1.0))
    assert amplitude.get_xdata()[middle] == pytest.approx(1.0)
    assert amplitude.get_ydata()[middle] == pytest.approx(-3.0103, abs=1e-3)
    assert phase.get_ydata()[middle] == pytest.approx(-45.0)
    plt.close("all")

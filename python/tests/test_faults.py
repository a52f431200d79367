"""What a new user meets: Ctrl-C during runs, refusals that say what is wanted, bounded
sweeps, signatures, the version and the package's names, and the README's cluster script."""

import inspect
import os
import re
import signal
import subprocess
import sys
import threading
import time

import pytest

import zenk
from conftest import BINARY, EXAMPLES


def interrupted_after(call, delay=0.3):
    """Sends this process Ctrl-C (SIGINT) `delay` seconds into `call`: the seconds from the
    signal to the KeyboardInterrupt."""
    sent = []

    def press():
        time.sleep(delay)
        sent.append(time.perf_counter())
        os.kill(os.getpid(), signal.SIGINT)

    threading.Thread(target=press).start()
    with pytest.raises(KeyboardInterrupt):
        call()
    return time.perf_counter() - sent[0]


# Each call would run for minutes; Ctrl-C ends it at once and the model stays as it was.
@pytest.mark.parametrize("call", [
    lambda m: m.simulate(step=1e-5, tk=1000),
    lambda m: zenk.sweep(m, {(3, "k"): [1.0] * 1000000}, criterion=8, tk=1, step=0.1),
    lambda m: zenk.sweep(m, {(3, "k"): [1.0, 2.0]}, criterion=8, step=1e-5, tk=1000),
], ids=["simulate", "sweep of many short runs", "sweep of long runs"])
def test_ctrl_c_ends_a_run(example, call):
    model = zenk.load(example("TUNING.ZKM"))
    before = model.to_bytes()
    expected = model.simulate(tk=10).to_numpy()
    assert interrupted_after(lambda: call(model)) < 5
    assert model.to_bytes() == before
    assert (model.simulate(tk=10).to_numpy() == expected).all()


@pytest.mark.parametrize("call, error, text", [
    (lambda m: zenk.load("TUNING\0.ZKM"), ValueError, "embedded null byte"),
    (lambda m: m.save("COPY\0.ZKM"), ValueError, "embedded null byte"),
    (lambda m: m.set(3, 2 ** 70, 1), ValueError, "block 3 (Gain) has no parameter 1180591620717411303424"),
    (lambda m: m.simulate(method=True), TypeError, "method must be a whole number (int), not bool"),
    (lambda m: m.simulate(points=50.0), TypeError, "points must be a whole number (int), not float"),
    (lambda m: m.simulate(method=2 ** 70), ValueError, "method must be"),
    (lambda m: zenk.sweep(m, [1, 2]), TypeError, "the grid is a dict {(block, parameter): values, ...}"),
    (lambda m: zenk.sweep(m, None), TypeError, "not NoneType"),
    (lambda m: zenk.sweep(m, {(3, "k"): [1.0]}, client="x"), TypeError, "client is a distributed.Client"),
    (lambda m: zenk.sweep(m, {}), ValueError, "the grid is empty"),
    (lambda m: zenk.sweep(m, {3: [1, 2]}), TypeError, "a key of the grid is (block, parameter), such as (3, 'k'), not 3"),
    (lambda m: zenk.sweep(m, {(3, "k"): 2.0}), TypeError, "a sequence of numbers, not float"),
    (lambda m: zenk.sweep(m, {(3, "k"): [1.0]}, tkk=10), TypeError, "unexpected keyword argument 'tkk'"),
    (lambda m: zenk.sweep(m, {(3, "k"): [1.0]}, criterion="8"), TypeError, "criterion is a block number"),
    (lambda m: zenk.sweep(42, {(3, "k"): [1.0]}), TypeError, "a Model or the path of a model file, not int"),
    (lambda m: zenk.sweep(m, {(3, "k"): [1.0]}, tk=0.0), ValueError, "The start and end times must differ."),
], ids=lambda v: v if isinstance(v, str) else "")
def test_refusals_say_what_is_wanted(example, call, error, text):
    model = zenk.load(example("TUNING.ZKM"))
    with pytest.raises(error) as caught:
        call(model)
    assert text in str(caught.value)
    assert "_sweep_runs" not in str(caught.value) and "cannot unpack" not in str(caught.value)


def test_missing_and_damaged_files(tmp_path):
    with pytest.raises(FileNotFoundError):
        zenk.load(str(tmp_path / "nosuch.ZKM"))
    (tmp_path / "BAD.ZKM").write_bytes(b"junk")
    with pytest.raises(zenk.ModelError):
        zenk.load(str(tmp_path / "BAD.ZKM"))


def test_setstate_of_bad_bytes(example):
    model = zenk.load(example("TUNING.ZKM"))
    before = model.to_bytes()
    with pytest.raises(zenk.ModelError):
        model.__setstate__((b"junk", "JUNK.ZKM"))
    with pytest.raises(TypeError, match=r"\(bytes, path\)"):
        model.__setstate__(b"junk")
    assert model.to_bytes() == before and model.path == example("TUNING.ZKM")
    other = zenk.load(example("PILOOP.ZKM"))
    model.__setstate__((other.to_bytes(), other.path))
    assert model.to_bytes() == other.to_bytes() and model.path == other.path


def test_a_sweep_too_large_is_refused_before_it_starts(example):
    huge = {(3, "k"): range(100000), (4, "k"): range(100000)}
    with pytest.raises(ValueError, match="the grid makes 10000000000 runs, more than the 10000000"):
        zenk.sweep(example("TUNING.ZKM"), huge, criterion=8)
    # Without a criterion every run keeps its table: 10 runs of 100 rows of 9 singles.
    grid = {(3, "k"): [1.0 + i for i in range(10)]}
    with pytest.raises(ValueError, match="the grid's 10 runs would keep 36000 bytes of results, more than max_bytes=30000"):
        zenk.sweep(example("TUNING.ZKM"), grid, max_bytes=30000)
    assert zenk.sweep(example("TUNING.ZKM"), grid, max_bytes=36000).values.shape == (10, 100, 9)


def public_callables():
    for name in zenk.__all__:
        thing = getattr(zenk, name)
        if inspect.isclass(thing):
            if issubclass(thing, BaseException):
                continue
            for member, value in vars(thing).items():
                if callable(value) and (not member.startswith("_") or member in ("__getitem__", "__len__", "__array__", "__setstate__")):
                    yield "%s.%s" % (name, member), getattr(thing, member)
        else:
            yield name, thing


def test_every_public_function_has_a_signature_and_an_example():
    names = []
    for name, function in public_callables():
        inspect.signature(function)  # raises for a function without one
        assert function.__doc__ and function.__doc__.strip(), name
        names.append(name)
    assert {"load", "sweep", "Model.simulate", "Model.set", "Result.to_pandas", "Sweep.to_xarray"} <= set(names)
    assert list(inspect.signature(zenk.Model.simulate).parameters) == ["self", "method", "step", "tol", "t0", "tk", "points"]
    for thing in (zenk, zenk.load, zenk.sweep, zenk.Model, zenk.Result, zenk.Sweep, zenk.Block, zenk.Parameter,
                  zenk.ModelError, zenk.SimulationError, zenk.Model.simulate, zenk.Result.to_pandas,
                  zenk.Sweep.to_xarray):
        assert re.search(r"\n\s+\S.*\(", thing.__doc__), thing  # an indented line of code


def test_the_version_and_the_packages_names():
    done = subprocess.run([BINARY, "--version"], capture_output=True, text=True, timeout=30)
    assert done.stdout.strip() == "zenk " + zenk.__version__
    assert dir(zenk) == sorted(zenk.__all__ + ["__version__"])


def test_the_guide_cluster_script_works_when_pasted(tmp_path):
    pytest.importorskip("distributed")
    root = os.path.join(EXAMPLES, "..")
    guide = open(os.path.join(root, "docs", "python.md"), encoding="utf-8").read()
    blocks = re.findall(r"```python\n(.*?)```", guide, re.S)
    script = next(b for b in blocks if "LocalCluster(" in b)
    assert 'if __name__ == "__main__":' in script
    (tmp_path / "study.py").write_text(script)
    done = subprocess.run([sys.executable, str(tmp_path / "study.py")], cwd=root, capture_output=True,
                          text=True, timeout=120)
    assert done.returncode == 0, done.stderr
    assert "0.08" in done.stdout  # the grid's best criterion, near the optimum F8 finds


def test_the_stubs_name_what_the_module_has():
    import ast
    folder = os.path.dirname(zenk.__file__)
    assert os.path.exists(os.path.join(folder, "py.typed"))
    stub = ast.parse(open(os.path.join(folder, "_zenk.pyi"), encoding="utf-8").read())
    classes = {node.name: {n.name for n in node.body if isinstance(n, ast.FunctionDef)}
               for node in stub.body if isinstance(node, ast.ClassDef)}
    functions = {node.name for node in stub.body if isinstance(node, ast.FunctionDef)}
    for name in ("Model", "Block", "Parameter", "Result"):
        runtime = {m for m in vars(getattr(zenk, name)) if not m.startswith("__") or m in ("__getitem__", "__len__", "__iter__", "__array__", "__setstate__")}
        assert runtime - {"_pybind11_conduit_v1_"} <= classes[name], name
    assert {"load", "_diagram_png", "_time_plot_png", "_bode_png"} <= functions
    assert {"ModelError", "SimulationError"} <= set(classes)

"""The example notebook runs headless from top to bottom: the loop built in code is TUNING.ZKM,
and its pictures are the program's, the same as the guide shows (docs/tuning-*.png)."""

import base64
import os

import pytest

import zenk
from conftest import EXAMPLES

DOCS = os.path.join(EXAMPLES, "..", "docs")


def test_the_tuning_notebook_runs(example):
    nbformat = pytest.importorskip("nbformat")
    nbclient = pytest.importorskip("nbclient")
    pytest.importorskip("ipykernel")
    notebook = nbformat.read(os.path.join(EXAMPLES, "tuning.ipynb"), as_version=4)
    client = nbclient.NotebookClient(notebook, timeout=120, kernel_name="python3",
                                     resources={"metadata": {"path": EXAMPLES}})
    client.execute()  # a cell that raises fails the test with its traceback
    outputs = [o for cell in notebook.cells if cell.cell_type == "code" for o in cell.outputs]
    pictures = [base64.b64decode(o["data"]["image/png"]) for o in outputs if "image/png" in o.get("data", {})]
    text = "".join(o.get("text", "") for o in outputs)
    assert "the same values as TUNING.ZKM: True" in text
    assert "best of the grid: kp = 3.11, ki = 0.80, criterion 0.0814" in text
    assert "64 runs: kp = 3.10, ki = 0.80, criterion 0.0814" in text
    # The diagram, the time plot, the matplotlib plot, the heat map and the Bode diagram.
    assert len(pictures) == 5
    drawn = zenk.load(example("TUNING.ZKM"))
    assert pictures[1] == drawn.simulate(tk=10, points=101).png([1, 2, 7])
    drawn.optimize(8, {(3, "k"): (0, 10), (4, "k"): (0, 5)}, tk=10, apply=True)
    a, b, c, d = (drawn.transfer_function(name) for name in "ABCD")
    loop = (a + b) * c * d
    assert pictures[4] == zenk._pictures.bode_png(loop.numerator, loop.denominator)
    # The guide's pictures that the program draws are these (scripts/make-notebook-pictures
    # makes them anew).
    for name, picture in (("diagram", pictures[0]), ("time-plot", pictures[1]), ("bode", pictures[4])):
        with open(os.path.join(DOCS, "tuning-%s.png" % name), "rb") as kept:
            assert kept.read() == picture, "docs/tuning-%s.png is not the notebook's picture" % name

"""The example notebook runs headless from top to bottom and shows the program's pictures."""

import base64
import os

import pytest

import zenk
from conftest import EXAMPLES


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
    model = zenk.load(example("TUNING.ZKM"))
    result = model.simulate(tk=10, points=101)
    assert pictures[0] == model.png()  # the diagram as the editor draws it
    assert pictures[1] == result.png([1, 2, 7])  # the time plot as zenk simulate --plot
    assert len(pictures) == 4  # then the matplotlib plot and the heat map
    text = "".join(o.get("text", "") for o in outputs)
    assert "best of the grid: kp = 3.11, ki = 0.80, criterion 0.0814" in text

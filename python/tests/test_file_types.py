"""The package's read paths take only regular files of a model's size, at once: a FIFO is not
waited for, a sparse file larger than any model is refused unread; an output step too small
to tell the output times apart is refused as the settings dialog refuses it."""

import os

import pytest

import zenk


def test_a_fifo_is_refused_at_once(tmp_path):
    fifo = tmp_path / "FIFO.ZKM"
    os.mkfifo(fifo)
    with pytest.raises(zenk.ModelError, match="cannot open"):
        zenk.load(str(fifo))


def test_a_huge_sparse_file_is_no_model(tmp_path):
    huge = tmp_path / "HUGE.ZKM"
    with open(huge, "wb") as f:
        f.truncate(64 << 30)
    with pytest.raises(zenk.ModelError, match="not a ZENK model file"):
        zenk.load(str(huge))


def test_text_is_no_model(tmp_path):
    notes = tmp_path / "NOTES.ZKM"
    notes.write_text("# a key script\nF2 Enter\n")
    with pytest.raises(zenk.ModelError, match="NOTES.ZKM: not a ZENK model file"):
        zenk.load(str(notes))


@pytest.mark.parametrize("settings, message", [
    ({"tk": 1e-45}, "Output times must be 1.2E-38 apart."),
    ({"tk": 1e-38, "points": 10}, "Output times must be 1.2E-38 apart."),
    ({"t0": 1e7, "tk": 1e7 + 1, "points": 500}, "Output times must be t\\*1.2E-7 apart."),
])
def test_an_output_step_too_small_is_refused(example, settings, message):
    with pytest.raises(ValueError, match=message):
        zenk.load(example("LAG.ZKM")).simulate(**settings)


def test_a_failed_save_gives_the_systems_reason(example, tmp_path):
    model = zenk.load(example("LAG.ZKM"))
    with pytest.raises(OSError, match='could not be saved in ".*A.ZKM": cannot write .*No such file or directory'):
        model.save(str(tmp_path / "nosuch" / "A.ZKM"))

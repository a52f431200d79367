"""Fixtures of the package's tests: the zenk program and the example models, as ctest passes
them (ZENK_BINARY, ZENK_EXAMPLES), and model files written word by word."""

import csv
import io
import os
import struct
import subprocess

import numpy
import pytest

EXAMPLES = os.environ.get("ZENK_EXAMPLES", os.path.join(os.path.dirname(__file__), "../../examples"))
BINARY = os.environ.get("ZENK_BINARY", os.path.join(os.path.dirname(__file__), "../../build/zenk"))


@pytest.fixture
def example():
    """The path of an example model: example("PILOOP.ZKM")."""
    return lambda name: os.path.join(EXAMPLES, name)


def run_simulate(*args, cwd=None):
    """zenk simulate with the arguments: (exit code, stdout, stderr)."""
    done = subprocess.run([BINARY, "simulate", *map(str, args)], capture_output=True, text=True,
                          cwd=cwd, timeout=60)
    return done.returncode, done.stdout, done.stderr


def csv_table(text):
    """A CSV of zenk simulate as its headings and a float32 table, every number read back as
    the single it stands for."""
    rows = list(csv.reader(io.StringIO(text)))
    return rows[0], numpy.array([[numpy.float32(v) for v in row] for row in rows[1:]], dtype=numpy.float32)


def model_bytes(blocks, segments=((0, 0, 1, 0, 1, 1),)):
    """The bytes of a model file: blocks as (type, input1, input2, params), placed in a row,
    and segments as (x1, y1, x2, y2, source, direction)."""
    words = [len(blocks), len(segments)]
    data = b""
    for n, (kind, input1, input2, params) in enumerate(blocks):
        data += struct.pack("<6h", kind, input1, input2, len(params), 40 * n, 40)
        data += b"".join(struct.pack("<f", p) for p in params)
    return struct.pack("<2h", *words) + data + b"".join(struct.pack("<6h", *s) for s in segments)

"""Diagrams written as code: the kinds, blocks added, joined and removed, the layout as the
screen editor stores it, and the saved files as the program loads, lists and runs them."""

import os
import shutil
import struct
import subprocess
import sys

import numpy
import pytest

import zenk
from conftest import EXAMPLES, csv_table, run_simulate
from headless import run_keys

SIZES = {k.number: (k.picture_size[0] - 1, k.picture_size[1] - 1) for k in zenk.kinds()}
INPUTS = {k.number: k.inputs for k in zenk.kinds()}


def parsed(data):
    """The blocks (type, input1, input2, x, y) and segments (x1, y1, x2, y2, source,
    direction) of a model file's bytes."""
    n, m = struct.unpack_from("<2h", data)
    at, blocks = 4, []
    for _ in range(n):
        kind, in1, in2, count, x, y = struct.unpack_from("<6h", data, at)
        blocks.append(dict(type=kind, input1=in1, input2=in2, x=x, y=y))
        at += 12 + 4 * count
    segments = [dict(zip(("x1", "y1", "x2", "y2", "source", "direction"), struct.unpack_from("<6h", data, at + 12 * i)))
                for i in range(m)]
    return blocks, segments


def input_point(block, k):
    """Where input k (1, 2) of a block enters its picture: its left edge, on the input's row."""
    w, h = SIZES[block["type"]]
    row = (h // 4 if k == 1 else 3 * h // 4) if INPUTS[block["type"]] == 2 else h // 2
    return block["x"], block["y"] + row


def output_point(block):
    w, h = SIZES[block["type"]]
    return block["x"] + w, block["y"] + h // 2


def links(blocks):
    """(source, target, input) of every input a kind reads that is fed."""
    return [(b["input%d" % k], t, k) for t, b in enumerate(blocks, 1)
            for k in (1, 2)[:INPUTS[b["type"]]] if b["input%d" % k]]


def layout_faults(blocks, segments, joined=None, drawn=()):
    """What is wrong with a diagram as the editor shows it: pictures over one another,
    segments that are not horizontal or vertical, lines that do not start at their block's
    output or a turn of their own, ends that are no input the line feeds, lines through
    pictures or on other lines, links without a line ending at their input. `joined` limits
    the links to those (source, target, input) whose lines `segments` hold, which may start
    from the `drawn` lines of a loaded model."""
    faults = []
    joined = links(blocks) if joined is None else joined
    rects = [(b["x"], b["y"], b["x"] + SIZES[b["type"]][0], b["y"] + SIZES[b["type"]][1]) for b in blocks]
    for i, a in enumerate(rects):
        for j, b in enumerate(rects[:i]):
            if a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]:
                faults.append("pictures %d and %d overlap" % (j + 1, i + 1))
    feeds = {(s, input_point(blocks[t - 1], k)) for s, t, k in joined}
    ends = {(s["source"], (s["x2"], s["y2"])) for s in segments + list(drawn)}
    starts = {(s["source"], (s["x1"], s["y1"])) for s in segments}
    fed = {s for s, _, _ in joined}
    for s in segments:
        dx, dy, src = s["x2"] - s["x1"], s["y2"] - s["y1"], s["source"]
        direction = 1 if dx > 0 else 2 if dx < 0 else 3 if dy < 0 else 4
        if (dx and dy) or direction != s["direction"]:
            faults.append("segment %s is not as its direction says" % s)
        begin, end = (s["x1"], s["y1"]), (s["x2"], s["y2"])
        if begin != output_point(blocks[src - 1]) and (src, begin) not in ends:
            faults.append("segment %s starts neither at its output nor at a turn" % s)
        leaf = (src, end) not in starts
        if leaf and (src, end) not in feeds and src in fed:
            faults.append("segment %s ends where its line feeds nothing" % s)
        lo_x, hi_x, lo_y, hi_y = min(s["x1"], s["x2"]), max(s["x1"], s["x2"]), min(s["y1"], s["y2"]), max(s["y1"], s["y2"])
        for n, r in enumerate(rects, 1):
            touched = [p for p in ((max(lo_x, r[0]), max(lo_y, r[1])), (min(hi_x, r[2]), min(hi_y, r[3])))]
            if lo_x <= r[2] and r[0] <= hi_x and lo_y <= r[3] and r[1] <= hi_y:
                port = (n == src and begin == output_point(blocks[n - 1])) or (src, end) in feeds
                if not (touched[0] == touched[1] and port):
                    faults.append("segment %s runs through picture %d" % (s, n))
    for i, a in enumerate(segments):
        for b in segments[:i]:
            if a["source"] != b["source"] and overlap(a, b):
                faults.append("segments %s and %s lie on one another" % (a, b))
    for s, t, k in joined:
        if (s, input_point(blocks[t - 1], k)) not in ends:
            faults.append("no line of block %d ends at input %d of block %d" % (s, k, t))
    return faults


def overlap(a, b):
    for across, fixed, along in ((True, "y", "x"), (False, "x", "y")):
        if (a["y1"] == a["y2"]) == across == (b["y1"] == b["y2"]) and a[fixed + "1"] == b[fixed + "1"]:
            lo = max(min(a[along + "1"], a[along + "2"]), min(b[along + "1"], b[along + "2"]))
            hi = min(max(a[along + "1"], a[along + "2"]), max(b[along + "1"], b[along + "2"]))
            return lo < hi
    return False


def headless(folder, keys, model=None):
    """The program's state after a key script run headless in `folder` (with a model file to
    start with), when the script has run out and the program waits."""
    return run_keys(folder, keys + " state:end.json", model)("end.json")


def first_diagram():
    model = zenk.Model()
    step = model.add("Constant", 2)
    difference = model.add("Difference")
    integrator = model.add("Integrator", k=0.5)
    model.connect(step, difference)
    model.connect(difference, integrator)
    model.connect(integrator, difference, input=2)
    return model


def test_the_first_diagram_in_code_runs_as_the_drawn_one(tmp_path):
    drawn = tmp_path / "drawn"
    drawn.mkdir()
    tutorial = open(os.path.join(EXAMPLES, "first-diagram.keys")).read()
    headless(drawn, tutorial[:tutorial.rindex("Esc")])  # its last Esc would end the program
    exit_code, drawn_csv, err = run_simulate(drawn / "LOOP.ZKM", "--tk", 10, "--points", 11)
    assert exit_code == 0, err

    model = first_diagram()
    result = model.simulate(tk=10, points=11)
    assert result[3][1] == numpy.float32(0.7869386)
    headings, table = csv_table(drawn_csv)
    assert result.columns == headings and numpy.array_equal(result.to_numpy(), table)

    model.save(str(tmp_path / "CODE.ZKM"))
    exit_code, code_csv, err = run_simulate(tmp_path / "CODE.ZKM", "--tk", 10, "--points", 11)
    assert exit_code == 0 and code_csv == drawn_csv, err
    blocks, segments = parsed(model.to_bytes())
    shown = tmp_path / "shown"
    shown.mkdir()
    shutil.copy(tmp_path / "CODE.ZKM", shown / "CODE.ZKM")
    state = headless(shown, 'Space F5 Enter "code" Enter wait:10 F4 Right Right Esc')
    assert [{k: b[k] for k in ("type", "input1", "input2", "x", "y")} for b in state["blocks"]] == blocks
    assert [{k: b[k] for k in ("type", "input1", "input2")} for b in state["blocks"]] == \
        [{"type": 13, "input1": 0, "input2": 0}, {"type": 23, "input1": 1, "input2": 3}, {"type": 2, "input1": 2, "input2": 0}]
    assert state["segments"] == segments and state["editor"]["listSelection"] == 3
    assert layout_faults(state["blocks"], state["segments"]) == []


def kind_model(kind):
    """A block of the kind with its library's defaults (a transfer function needs its a0), fed
    by a constant 1 at every input."""
    model = zenk.Model()
    source = model.add("Constant", 1) if kind.inputs else None
    if kind.form == "transfer function":
        with pytest.raises(ValueError, match=r"block 2 \(TransferFunctionBlock\), parameter a0: .*a0"):
            model.add(kind.number)
        block = model.add(kind.name.upper(), a0=1)
    else:
        block = model.add(kind.name.upper())
    assert block.kind == kind.number and block.number == model._block_count
    for k in range(1, kind.inputs + 1):
        model.connect(source, block, input=k)
    return model, block


@pytest.mark.parametrize("kind", zenk.kinds(), ids=lambda k: k.name)
def test_every_kind_with_its_defaults_saves_loads_and_runs(kind, tmp_path):
    model, block = kind_model(kind)
    expected = [p.default for p in kind.parameters if kind.form in ("fixed", "running value")]
    if kind.form == "fixed" or kind.form == "running value":
        assert [p.value for p in block.parameters] == [numpy.float32(v) for v in expected]
    path = tmp_path / "KIND.ZKM"
    model.save(str(path))
    loaded = zenk.load(str(path))
    assert loaded.to_bytes() == model.to_bytes() == path.read_bytes()
    assert layout_faults(*parsed(model.to_bytes())) == []
    runs_alike(model, path, fresh="Noise" in kind.name)


def runs_alike(model, path, fresh=False):
    """zenk simulate runs the saved file as Model.simulate runs the model: the same table bit
    for bit, or the same fault. `fresh`: the run of a new process (see first_run)."""
    code, out, err = run_simulate(path, "--tk", 2, "--points", 5)
    try:
        table = first_run(path) if fresh else model.simulate(tk=2, points=5).to_numpy()
    except zenk.SimulationError as fault:
        assert code == 1 and str(fault) in err
    else:
        assert code == 0, err
        assert numpy.array_equal(table, csv_table(out)[1])


def first_run(path):
    """The table of the first run of a fresh process: the noise generators' sequence goes on
    from run to run of a process, as in the program, and starts the same in each."""
    script = "import sys, zenk\nsys.stdout.buffer.write(zenk.load(sys.argv[1]).simulate(tk=2, points=5).to_numpy().tobytes())"
    done = subprocess.run([sys.executable, "-c", script, str(path)], capture_output=True, timeout=60)
    assert done.returncode == 0, done.stderr
    return numpy.frombuffer(done.stdout, dtype=numpy.float32).reshape(5, 2)


def test_the_kinds():
    table = zenk.kinds()
    assert [k.number for k in table] == list(range(1, 53))
    lag = table[2]
    assert (lag.name, lag.inputs, lag.named, lag.form) == ("FirstOrderLag", 1, True, "fixed")
    assert [(p.symbol, p.meaning, p.default) for p in lag.parameters] == \
        [("k", "Gain k", 1.0), ("T", "Time constant T", 0.2), ("y(0)", "Initial output y(0)", 0.0)]
    assert [k.inputs for k in table].count(0) == 10 and [k.inputs for k in table].count(2) == 7
    assert [k.number for k in table if k.named] == [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 43]
    assert [p.symbol for p in table[0].parameters] == ["m", "n", "K", "b0", "a0", "a1", "Y1"]
    assert table[39].parameters[0].default == 1e38 and not table[39].parameters[0].typed


def test_parameters_by_position_symbol_and_dict():
    model = zenk.Model()
    assert model.add("firstorderlag", 2, 0.5).parameters[1].value == 0.5
    assert [p.value for p in model.add(3, T=0.25, k=3).parameters] == [3, 0.25, 0]
    assert model.add("Integrator", 0.5, {"y(0)": 1}).parameters[1].value == 1
    assert model.add("Integrator", **{"y(0)": -1}).parameters[1].value == -1
    assert model.add("Gain", {1: 4}).parameters[0].value == 4
    tf = model.add("TransferFunctionBlock", K=2, b0=1, a0=1, a1=3, a2=2, Y2=0.5)  # 2/(s^2 + 3s + 2)
    assert [(p.symbol, p.value) for p in tf.parameters] == [
        ("m", 0), ("K", 2), ("b0", 1), ("a0", 1), ("a1", 3), ("a2", 2), ("Y0", 0), ("Y1", 0), ("Y2", 0.5)]
    assert [p.value for p in model.add(1, 1, 1, 5, 1, 2, 1, 4).parameters] == [1, 5, 1, 2, 1, 4, 0, 0]
    table = model.add("TableFunction", x1=0, x2=1, y1=0, y2=2)
    assert [(p.symbol, p.value) for p in table.parameters] == [("x1", 0), ("x2", 1), ("y1", 0), ("y2", 2)]
    assert model.add("RunningMaximum").parameters[0].value == numpy.float32(-1e38)


# Refusals: each names what to change and leaves the model as it was.
@pytest.mark.parametrize("action, error, message", [
    (lambda m: m.add("Intgrator"), ValueError, "there is no kind 'Intgrator'; the closest: Integrator, IntegratorWithLag"),
    (lambda m: m.add("lag"), ValueError, "the closest: FirstOrderLag, LeadLag, TwoLags, IntegratorWithLag"),
    (lambda m: m.add(53), ValueError, "there is no kind 53 (the kinds are 1 to 52)"),
    (lambda m: m.add("FirstOrderLag", T=0), ValueError,
     "block 3 (FirstOrderLag), parameter 2 (T): The time constant (delay) must not be 0."),
    (lambda m: m.add("TwoLags", 1, 1, 0), ValueError, "block 3 (TwoLags), parameter 3 (T2): The second time constant must not be 0."),
    (lambda m: m.add("Gain", x=1), ValueError, "block 3 (Gain) has no parameter x (its parameters: k)"),
    (lambda m: m.add("Gain", 1, 2), ValueError, "block 3 (Gain) takes 1 parameter (k), not 2"),
    (lambda m: m.add("Gain", 1, k=2), ValueError, "block 3 (Gain), parameter 1 (k) is given twice"),
    (lambda m: m.add("Gain", float("inf")), ValueError, "block 3 (Gain), parameter k: the value is not a number of single precision"),
    (lambda m: m.add("Gain", 1e39), ValueError, "not a number of single precision"),
    (lambda m: m.add("RunningMinimum", 5), ValueError, "the program sets this value, it is never typed"),
    (lambda m: m.add(1, n=21, a0=1), ValueError, "block 3 (TransferFunctionBlock), parameter n: "),
    (lambda m: m.add(1, m=2, n=1, a0=1), ValueError, "parameter m: "),
    (lambda m: m.add(1, m=0.5, a0=1), ValueError, "parameter m: a degree or a number of points is a whole number"),
    (lambda m: m.add(1, n=1, a2=1), ValueError, "has no parameter a2 (its parameters: m, n, K, b0, a0, a1, Y1)"),
    (lambda m: m.add("TableFunction", x1=1, x2=0), ValueError, "block 3 (TableFunction), parameter x2: The x values of the table must not decrease"),
    (lambda m: m.add("TableFunction", N=21), ValueError, "parameter N: "),
    (lambda m: m.add("Gain", at=(25, 15)), ValueError, "block 3 (Gain) at (25, 15) would lie over the picture of block 1 (Constant)"),
    (lambda m: m.add("Gain", at=(32000, 0)), zenk.ModelError, "lies outside the world the editor scrolls over"),
    (lambda m: m.connect(2, 1), ValueError, "block 1 (Constant) has no input: it has no input 1"),
    (lambda m: m.connect(1, 2, input=3), ValueError, "block 2 (Gain) has one input: it has no input 3"),
    (lambda m: m.connect(2, 2), ValueError, "input 1 of block 2 (Gain) is fed by block 1 already (replace=True feeds it from block 2 instead)"),
    (lambda m: m.connect(1, 3), ValueError, "there is no block 3 (the model has 2)"),
    (lambda m: m.connect(zenk.Model().add("Integrator"), 2), ValueError,
     "the Integrator block 1 is not in the model: its block 1 is a Constant"),
    (lambda m: m.remove(0), ValueError, "there is no block 0 (the model has 2)"),
    (lambda m: zenk.Model().save("EMPTY.ZKM"), zenk.ModelError, "The diagram is empty: nothing to save."),
])
def test_refusals(action, error, message, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    model = zenk.Model()
    model.connect(model.add("Constant", at=(20, 10)), model.add("Gain"))
    before = model.to_bytes()
    with pytest.raises(error) as caught:
        action(model)
    assert message in str(caught.value)
    assert model.to_bytes() == before and not (tmp_path / "EMPTY.ZKM").exists()


def test_replacing_an_input_and_removing_as_del_does():
    model = zenk.Model()
    a, b, c = model.add("Constant", 1), model.add("Constant", 2), model.add("Sum")
    model.connect(a, c)
    model.connect(b, c, input=2)
    model.connect(b, c, replace=True)
    assert model.block(3).inputs == (2, 2)
    model.remove(a)
    assert [(x.kind_name, x.inputs) for x in model.blocks] == [("Constant", ()), ("Sum", (1, 1))]
    model.remove(model.block(1))
    assert model.block(1).inputs == (0, 0)
    assert layout_faults(*parsed(model.to_bytes())) == []


def test_a_block_serves_where_its_number_is_asked_for():
    model = zenk.Model()
    step, gain = model.add("Constant", 1), model.add("Gain", k=1)
    square = model.add("MeanSquare")
    model.connect(step, gain)
    model.connect(gain, square)
    model.set(gain, "k", 2)
    assert model.get(gain, "k") == 2 and model.block(gain).number == 2
    study = zenk.sweep(model, {(gain, "k"): [1, 2]}, criterion=square, tk=1)
    assert study.keys == [(2, "k")] and list(study.to_xarray().dims) == ["2.k"]
    found = model.optimize(square, {(gain, "k"): (0, 1)}, tk=1)
    assert list(found.best) == [(2, "k")] and found.best[(2, "k")] < 1e-2


def test_remove_on_a_loaded_model_is_the_editors_del(tmp_path):
    # F4 on block 2, Del, and the save of the editor give the bytes of Model.remove(2).
    shutil.copy(os.path.join(EXAMPLES, "PILOOP.ZKM"), tmp_path / "PILOOP.ZKM")
    headless(tmp_path, 'Space F5 Enter "piloop" Enter F4 Right Del Esc F5 Enter "out" Enter')
    model = zenk.load(str(tmp_path / "PILOOP.ZKM"))
    model.remove(2)
    assert model.to_bytes() == (tmp_path / "OUT.ZKM").read_bytes()


def test_replacing_a_drawn_input_takes_its_line_away(example):
    model = zenk.load(example("PILOOP.ZKM"))
    blocks, segments = parsed(model.to_bytes())
    lag, difference = blocks[5], blocks[1]
    assert difference["input2"] == 6
    w, h = SIZES[difference["type"]]
    into = lambda s: s["source"] == 6 and difference["x"] <= s["x2"] <= difference["x"] + w and \
        difference["y"] <= s["y2"] <= difference["y"] + h
    assert any(into(s) for s in segments)
    model.connect(model.add("Constant", 0.5), 2, input=2, replace=True)
    blocks, after = parsed(model.to_bytes())
    assert blocks[1]["input2"] == 7 and not any(into(s) for s in after)
    # The lag's line ran into the difference alone: it goes whole, the others' lines stay.
    assert not [s for s in after if s["source"] == 6]
    assert [s for s in after if s["source"] <= 5] == [s for s in segments if s["source"] <= 5]
    kept = len([s for s in after if s in segments])
    assert layout_faults(blocks, after[kept:], joined=[(7, 2, 2)], drawn=after[:kept]) == []


def test_a_branch_goes_back_to_where_it_branched_off():
    # A constant's drawn line branches into two gains; feeding the second from elsewhere takes
    # its branch away, down to the turn, and leaves the trunk and the other branch.
    trunk = [(47, 50, 70, 50, 1, 1), (70, 50, 70, 20, 1, 3), (70, 20, 100, 20, 1, 1)]
    branch = [(70, 50, 70, 80, 1, 4), (70, 80, 100, 80, 1, 1)]
    data = struct.pack("<2h", 3, 5) + struct.pack("<6hf", 13, 0, 0, 1, 0, 40, 1) + \
        struct.pack("<6hf", 43, 1, 0, 1, 100, 10, 1) + struct.pack("<6hf", 43, 1, 0, 1, 100, 70, 1) + \
        b"".join(struct.pack("<6h", *s) for s in trunk + branch)
    model = zenk.Model.from_bytes(data)
    model.connect(model.add("Constant", 2), 3, replace=True)
    blocks, after = parsed(model.to_bytes())
    assert [tuple(s.values()) for s in after if s["source"] == 1] == trunk
    assert blocks[2]["input1"] == 4 and layout_faults(blocks, after[3:], joined=[(4, 3, 1)], drawn=after[:3]) == []


def pi_loop():
    """A PI loop around a lag with a disturbance: feedback, two-input blocks, a branch."""
    model = zenk.Model()
    w = model.add("Constant", 1)
    e = model.add("Difference")
    p = model.add("Gain", 2)
    i = model.add("Integrator", 0.5)
    u = model.add("Sum")
    d = model.add("SineSource")
    plant_in = model.add("Sum")
    y = model.add("FirstOrderLag", T=2)
    crit = model.add("MeanSquare")
    for s, t, k in [(w, e, 1), (e, p, 1), (e, i, 1), (p, u, 1), (i, u, 2), (u, plant_in, 1), (d, plant_in, 2),
                    (plant_in, y, 1), (y, e, 2), (e, crit, 1)]:
        model.connect(s, t, input=k)
    return model


def large_diagram():
    """Larger than one view: six chains of twelve lags one under the other, each fed back from
    its end, and a sum of two of their ends."""
    model = zenk.Model()
    ends = []
    for chain in range(6):
        first = model.add("Difference")
        model.connect(model.add("Constant", chain + 1), first)
        last = first
        for _ in range(12):
            lag = model.add("FirstOrderLag", T=0.5)
            model.connect(last, lag)
            last = lag
        model.connect(last, first, input=2)
        ends.append(last)
    total = model.add("Sum")
    model.connect(ends[0], total)
    model.connect(ends[1], total, input=2)
    return model


def tangle():
    """Forty blocks of kinds drawn at random (a fixed seed), most inputs fed from any block:
    lines forward, back, into themselves and across many columns."""
    import random
    chance = random.Random(29)
    table = [k for k in zenk.kinds() if k.form == "fixed"]
    model = zenk.Model()
    blocks = [model.add(chance.choice(table).number) for _ in range(40)]
    for block in blocks:
        for k in range(1, INPUTS[block.kind] + 1):
            if chance.random() < 0.8:
                model.connect(chance.choice(blocks), block, input=k)
    return model


@pytest.mark.parametrize("build", [first_diagram, pi_loop, large_diagram, tangle])
def test_the_layout_as_the_editor_shows_it(build, tmp_path):
    model = build()
    blocks, segments = parsed(model.to_bytes())
    assert layout_faults(blocks, segments) == []
    xs = [b["x"] + SIZES[b["type"]][0] for b in blocks]
    if build is large_diagram:
        assert max(xs) > 638 and max(b["y"] for b in blocks) > 147  # beyond the first view
        assert all(abs(s["x2"] - s["x1"]) <= 318 and abs(s["y2"] - s["y1"]) <= 68 for s in segments)
    model.save(str(tmp_path / "M.ZKM"))
    state = headless(tmp_path, "Space wait:10 End PgDn", tmp_path / "M.ZKM")
    assert state["segments"] == segments
    if build is large_diagram:  # a view only scrolls to where blocks are
        assert state["origin"] == {"x": 318, "y": 68}
    runs_alike(model, tmp_path / "M.ZKM")


def test_a_loaded_model_changed_in_code_and_saved_again(tmp_path):
    model = zenk.load(os.path.join(EXAMPLES, "TUNING.ZKM"))
    drawn = parsed(model.to_bytes())
    gain = model.add("Gain", 2)
    model.connect(7, gain)
    mean = model.add("MeanSquare")
    model.connect(gain, mean)
    model.remove(8)
    blocks, segments = parsed(model.to_bytes())
    assert blocks[:7] == drawn[0][:7]  # the drawn blocks stay where they were drawn
    assert [(b.kind_name, b.inputs) for b in model.blocks[7:]] == [("Gain", (7,)), ("MeanSquare", (8,))]
    kept = len([s for s in drawn[1] if s["source"] != 8])  # the drawn lines stay, the new ones follow
    assert layout_faults(blocks, segments[kept:], joined=[(7, 8, 1), (8, 9, 1)], drawn=segments[:kept]) == []
    model.save(str(tmp_path / "TUNED.ZKM"))
    again = zenk.load(str(tmp_path / "TUNED.ZKM"))
    again.connect(1, again.add("Gain", 3))
    again.save(str(tmp_path / "TUNED.ZKM"))
    blocks, lines = parsed(again.to_bytes())
    assert layout_faults(blocks, lines[len(segments):], joined=[(1, 10, 1)], drawn=lines[:len(segments)]) == []
    code, out, err = run_simulate(tmp_path / "TUNED.ZKM", "--tk", 10)
    assert code == 0, err
    assert numpy.array_equal(zenk.load(str(tmp_path / "TUNED.ZKM")).simulate(tk=10).to_numpy(), csv_table(out)[1])


def test_the_diagrams_limits():
    model = zenk.Model()
    last = model.add("Constant")
    for _ in range(254):
        block = model.add("Gain")
        model.connect(last, block)
        last = block
    with pytest.raises(zenk.ModelError, match=r"block 256 \(Gain\) cannot be added: more than 255 blocks"):
        model.add("Gain")
    assert model._block_count == 255 and layout_faults(*parsed(model.to_bytes())) == []


def test_the_heap_bounds_the_lines():
    # A small heap: the lines no longer fit, and the model stays as it was.
    script = ("import zenk\nm = zenk.Model()\nlast = m.add('Constant')\n"
              "try:\n    for _ in range(200):\n        b = m.add('Gain')\n        m.connect(last, b)\n        last = b\n"
              "except zenk.ModelError as e:\n    print(len(m.blocks), e)\n")
    env = dict(os.environ, ZENK_HEAP_KB="8")
    done = subprocess.run([sys.executable, "-c", script], env=env, capture_output=True, text=True, timeout=60)
    assert done.returncode == 0, done.stderr
    assert done.stdout.strip().endswith("the model does not fit in memory")

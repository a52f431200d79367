"""Model.optimize against the optimization screen: the same runs and bits as F8 with the same
settings, apply, Ctrl-C, max_runs and time_limit, the refusals."""

import os
import signal
import threading

import numpy
import pytest

import zenk
from conftest import model_bytes
from headless import run_keys

GAINS = {(3, "k"): (0, 10), (4, "k"): (0, 5)}
# F8 on TUNING.ZKM: tK = 10, the mean square the criterion, kp in [0, 10] and ki in [0, 5].
SET_UP = ('Space F8 A-F2 Down Down "10" Enter F5 Enter F6 Right Right Enter "0" Right "10" Enter '
          'Right Enter "0" Right "5" Enter Esc ')
RANDOM_RUNS = 40
STEPS_A_RUN = 100  # the step checks of a run (tK = 10, step 0.1), each reading a key


@pytest.fixture
def tuning(example):
    return zenk.load(example("TUNING.ZKM"))


@pytest.mark.parametrize("method, keys, options", [
    ("coordinate", 'F2 Enter "0.01" Enter F3 ', {}),
    ("pattern", 'F2 Down Enter "0.01" Enter F3 ', {}),
    ("pattern", 'F2 Down Enter "0.1" Enter F3 ', {"precision": 0.1}),
    # Esc is read at the first step check of the run after the last counted one.
    ("random", "F2 Down Down Enter F3 %d*Space Esc " % (RANDOM_RUNS * STEPS_A_RUN), {"max_runs": RANDOM_RUNS}),
])
def test_each_method_makes_the_runs_of_the_screen(tmp_path, example, tuning, method, keys, options):
    state = run_keys(tmp_path, SET_UP + keys + "state:done.json", example("TUNING.ZKM"))("done.json")
    found = tuning.optimize(8, GAINS, method=method, tk=10, **options)
    o = state["optimization"]
    assert (found.runs, found.improvements) == (o["runCount"], o["improvementCount"])
    assert numpy.float32(found.criterion) == numpy.float32(o["bestCriterion"])
    assert numpy.float32(found.best[(3, "k")]) == numpy.float32(state["blocks"][2]["params"][0])
    assert numpy.float32(found.best[(4, "k")]) == numpy.float32(state["blocks"][3]["params"][0])
    assert found.ended == ("max_runs" if method == "random" else "converged")
    assert len(found.log["run"]) == found.runs
    assert found.log["best"][-1] == numpy.float32(found.criterion)
    assert numpy.all(numpy.diff(found.log["best"]) <= 0)
    assert tuning.get(3, "k") == 1  # without apply the model is unchanged


def test_the_tuning_walk_through_and_apply(tuning):
    before = tuning.to_bytes()
    found = tuning.optimize(8, GAINS, tk=10, apply=True)
    assert (found.runs, round(found.best[(3, "k")], 2), round(found.best[(4, "k")], 2),
            round(found.criterion, 4)) == (64, 3.1, 0.8, 0.0814)
    assert list(found.best) == [(3, "k"), (4, "k")] and not found.stopped
    assert tuning.to_bytes() != before
    assert (tuning.get(3, "k"), tuning.get(4, "k")) == tuple(numpy.float32(v) for v in found.best.values())


def lcg(state, draws):
    for _ in range(draws):
        state = (state * 134775813 + 1) % 2**32
    return state


def test_the_seed_is_the_generators_state_and_max_runs_cuts_any_search(tuning):
    longer = tuning.optimize(8, GAINS, method="random", max_runs=15, tk=10)
    later = tuning.optimize(8, GAINS, method="random", max_runs=5, seed=lcg(0, 2 * 10), tk=10)
    for column in ("criterion", (3, "k"), (4, "k")):
        assert numpy.array_equal(later.log[column], longer.log[column][10:])
    full = tuning.optimize(8, GAINS, tk=10)
    cut = tuning.optimize(8, GAINS, tk=10, max_runs=20)
    assert (cut.runs, cut.ended, cut.stopped) == (20, "max_runs", True)
    assert numpy.array_equal(cut.log["criterion"], full.log["criterion"][:20])


def test_ctrl_c_ends_a_search_with_the_best_found_so_far(tuning):
    before = tuning.to_bytes()
    timer = threading.Timer(0.3, os.kill, (os.getpid(), signal.SIGINT))
    timer.start()
    try:
        found = tuning.optimize(8, GAINS, method="random", max_runs=10**9, tk=10)
    finally:
        timer.cancel()
    assert (found.stopped, found.ended) == (True, "interrupted")
    assert 0 < found.runs < 10**9 and len(found.log["run"]) == found.runs
    best = int(numpy.argmin(found.log["criterion"]))
    assert found.criterion == found.log["criterion"][best]
    assert found.best == {k: found.log[k][best] for k in GAINS}
    assert tuning.to_bytes() == before


def test_a_time_limit_and_the_progress_bar(tuning, capsys):
    found = tuning.optimize(8, GAINS, method="random", time_limit=0.2, progress=True, tk=10)
    assert found.ended == "time_limit" and found.runs > 0
    assert "run" in capsys.readouterr().err  # tqdm writes its bar to stderr


def test_a_diverging_run_ends_the_search_as_on_the_screen():
    # An integrator of gain k fed by 1e19: the second trial, k = 12.4, passes 1e20 by t = 1.
    model = zenk.Model.from_bytes(model_bytes([(13, 0, 0, [1e19]), (2, 1, 0, [1, 0])]))
    found = model.optimize(2, {(2, "k"): (0, 20)})
    assert (found.runs, found.ended) == (1, "fault")
    assert "(block 2)" in found.fault
    assert found.best[(2, "k")] == pytest.approx(7.63932, abs=1e-4)


@pytest.mark.parametrize("arguments, error, words", [
    (dict(method="gradient"), ValueError, "'coordinate', 'pattern' or 'random'"),
    (dict(method="random"), ValueError, "give max_runs or time_limit"),
    (dict(precision=0), ValueError, "precision must be a number above 0"),
    (dict(max_runs=0), ValueError, "max_runs"),
    (dict(parameters={(3, "k"): (4, 1)}), ValueError, "3.k: "),
    (dict(parameters={(3, "k"): (1, 1)}), ValueError, "bounds are equal"),
    (dict(parameters={(3, "k"): (0, 1e39)}), ValueError, "not a valid number"),
    (dict(parameters={(3, "k"): (0, 1), (3, 1): (0, 2)}), ValueError, "given twice"),
    (dict(parameters={(3, "x"): (0, 1)}), ValueError, "has no parameter x"),
    (dict(parameters={(9, "k"): (0, 1)}), ValueError, "there is no block 9"),
    (dict(parameters={(b, p): (0, 1) for b in (1, 3, 4, 6, 7) for p in (1, 2, 3)}), ValueError, "At most ten"),
    (dict(criterion=0), ValueError, "no block 0 for the criterion"),
    (dict(tk=0), ValueError, "must differ"),
    (dict(speed=2), TypeError, "unknown settings speed"),
])
def test_refusals_name_what_to_change(tuning, arguments, error, words):
    call = dict(criterion=8, parameters=GAINS, tk=10)
    call.update(arguments)
    with pytest.raises(error) as raised:
        tuning.optimize(call.pop("criterion"), call.pop("parameters"), **call)
    assert words in str(raised.value)
    assert tuning.get(3, "k") == 1


def test_kinds_that_the_parameter_window_refuses(example):
    # A running minimum (kind 40) and the numerator degree of a transfer function.
    model = zenk.Model.from_bytes(model_bytes([(13, 0, 0, [1]), (40, 1, 0, [0]),
                                               (1, 1, 0, [0, 1, 1, 1, 1, 0, 0]), (11, 3, 0, [0])]))
    for key in ((2, 1), (3, 1)):
        with pytest.raises(ValueError, match="no suitable block"):
            model.optimize(4, {key: (0, 1)})
    assert model.optimize(4, {(3, 2): (0, 2)}).runs > 0  # the gain of the transfer function

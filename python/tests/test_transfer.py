"""Transfer functions, their arithmetic and frequency responses against the calculator (F9) of
the headless program, the names of the blocks, and the calculator's limits."""

import numpy
import pytest

import zenk
from conftest import model_bytes
from headless import run_keys

# Calculator lines on TUNING.ZKM (A the gain kp, B the integrator ki, C the two lags, D the
# lag) and the same in Python, memory k from line k.
LINES = [
    ("m0=a+b", lambda m: m["A"] + m["B"]),
    ("m1=c*d", lambda m: m["C"] * m["D"]),
    ("m2=m0*m1", lambda m: m[0] * m[1]),
    ("m3=1+m2", lambda m: 1 + m[2]),
    ("m4=m2/m3", lambda m: m[2] / m[3]),
    ("m5=2-a", lambda m: 2 - m["A"]),
    ("m6=c-c", lambda m: m["C"] - m["C"]),
    ("m7=0.5*b", lambda m: 0.5 * m["B"]),
    ("m8=b/d", lambda m: m["B"] / m["D"]),
    ("m9=d/a", lambda m: m["D"] / m["A"]),
]
PLOTTED = [("m4", 4), ("b", "B"), ("2.5", 2.5)]


@pytest.fixture(scope="module")
def calculator(tmp_path_factory):
    """The state dumps of the calculator after the lines, and during each frequency display."""
    from conftest import EXAMPLES
    keys = "Space F9 " + "".join('"%s" Enter ' % line for line, _ in LINES) + "state:lines.json "
    keys += "".join('"l=%s" Enter state:l%d.json Enter ' % (x, i) for i, (x, _) in enumerate(PLOTTED))
    return run_keys(tmp_path_factory.mktemp("calc"), keys, EXAMPLES + "/TUNING.ZKM")


@pytest.fixture
def memories(example):
    model = zenk.load(example("TUNING.ZKM"))
    m = {name: model.transfer_function(name) for name in "ABCD"}
    for k, (_, expression) in enumerate(LINES):
        m[k] = expression(m)
    return m


def test_arithmetic_equals_the_calculators_memories(calculator, memories):
    stored = calculator("lines.json")["calculator"]["memories"]
    for k, (line, _) in enumerate(LINES):
        assert memories[k].numerator.tolist() == numpy.float32(stored[k]["numerator"]).tolist(), line
        assert memories[k].denominator.tolist() == numpy.float32(stored[k]["denominator"]).tolist(), line


def test_frequency_responses_equal_the_points_that_l_draws(calculator, memories):
    for i, (_, operand) in enumerate(PLOTTED):
        tf = memories[operand] if not isinstance(operand, float) else zenk.TransferFunction([operand])
        omega, amplitude, phase = tf.frequency_response()
        curves = calculator("l%d.json" % i)["calculator"]["curves"]
        assert amplitude.dtype == phase.dtype == numpy.float32
        assert amplitude.tolist() == numpy.float32(curves["first"]).tolist()
        assert phase.tolist() == numpy.float32(curves["second"]).tolist()
    assert len(omega) == 301 and omega[0] == pytest.approx(0.01) and omega[-1] == pytest.approx(1000)
    assert numpy.allclose(numpy.diff(numpy.log10(omega)), 5 / 300)


def test_frequency_response_at_given_frequencies():
    lag = zenk.TransferFunction([1], [1, 1])
    omega, amplitude, phase = lag.frequency_response([0.01, 1, 1000])
    assert omega.tolist() == [0.01, 1, 1000]
    assert amplitude == pytest.approx([0, -3.0103, -60], abs=1e-3)
    assert phase == pytest.approx(-57.3 * numpy.arctan(omega), abs=1e-4)  # 57.3 degrees a radian
    # The phase is continued across -180 degrees from one point to the next.
    _, _, phase = (lag * lag * lag).frequency_response([0.1, 1, 10, 100])
    assert numpy.all(numpy.diff(phase) < 0) and -270 < phase[-1] < -260
    for omega in ([], [0, 1], [[1, 2]]):
        with pytest.raises(ValueError):
            lag.frequency_response(omega)


def test_the_calculators_limits_and_refusals(memories, example):
    square = memories[4] * memories[4]          # degree 14 over 14
    fourth = square * square                    # 28
    with pytest.raises(ValueError, match="degree above 30"):
        fourth * fourth
    with pytest.raises(ValueError, match="numerator is zero"):
        memories["A"] / 0
    for coefficients, words in ((range(52), "1 to 51 coefficients"), ([[1, 2]], "a sequence"), ([1e39], "finite")):
        with pytest.raises(ValueError, match=words):
            zenk.TransferFunction(coefficients)
    model = zenk.load(example("TUNING.ZKM"))
    with pytest.raises(ValueError, match=r"block 5 \(Sum\) has no transfer function"):
        model.transfer_function(5)
    with pytest.raises(ValueError, match="no block is named 'L'"):
        model.transfer_function("L")
    with pytest.raises(TypeError):
        memories["A"] + "s"


def test_names_and_the_transfer_functions_of_the_blocks(example):
    model = zenk.load(example("TUNING.ZKM"))
    assert model.names == {3: "A", 4: "B", 6: "C", 7: "D"}
    assert model.transfer_function("c") == model.transfer_function(6)
    assert model.transfer_function(6).denominator.tolist() == [1, 1.5, 0.5]  # (s + 1)(0.5s + 1)
    assert model.transfer_function("B").denominator.tolist() == [0, 1]        # 0.2/s
    # The names skip L and M: the eleventh gain is K, the twelfth N, the twenty-fifth A0.
    gains = zenk.Model.from_bytes(model_bytes([(13, 0, 0, [1])] + [(43, 1, 0, [k]) for k in range(30)]))
    names = list(gains.names.values())
    assert (names[10], names[11], names[24], len(names)) == ("K", "N", "A0", 30)
    assert gains.transfer_function("A0").numerator.tolist() == [24]


def test_to_scipy():
    lead = zenk.TransferFunction([2, 1], [1, 0, 0.5])
    converted = lead.to_scipy()  # (s + 2)/(0.5s^2 + 1), which scipy divides by 0.5
    assert converted.zeros.tolist() == [-2]
    assert sorted(converted.poles.imag) == pytest.approx([-2 ** 0.5, 2 ** 0.5])

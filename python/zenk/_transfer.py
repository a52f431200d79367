"""Transfer functions of a model's linear blocks and their arithmetic and frequency responses,
as the transfer-function calculator (F9) computes them."""

from __future__ import annotations

import numbers
from typing import Dict, Optional, Sequence, Tuple, Union

import numpy

from ._zenk import Model, _combine, _frequency_response

_SUM, _DIFFERENCE, _PRODUCT, _QUOTIENT = 1, 2, 3, 4


def _operator(op: int, reflected: bool = False):
    """The method of one operator: self op other, or other op self when reflected."""
    def method(self, other):
        return self._combined(op, other, reflected)
    return method


class TransferFunction:
    """A transfer function N(s)/D(s) with single-precision coefficients, lowest power first, as
    the calculator's X=? lists them. + - * / with other transfer functions and numbers give the
    calculator's results (Mk=X op Y) coefficient for coefficient: no common factor is removed
    but powers of s; a number c is c/1. A result above degree 30, or a division by a zero
    numerator, raises ValueError with the calculator's message.

    numerator, denominator: numpy float32 arrays, lowest power first

    Example::

        >>> lag = zenk.TransferFunction([1], [1, 1])          # 1/(s + 1)
        >>> loop = model.transfer_function("A") * lag
        >>> closed = loop / (1 + loop)
        >>> omega, amplitude, phase = closed.frequency_response()
    """

    def __init__(self, numerator: Sequence[float], denominator: Sequence[float] = (1.0,)):
        self.numerator = _coefficients(numerator, "numerator")
        self.denominator = _coefficients(denominator, "denominator")

    def _combined(self, op: int, other, reflected: bool = False) -> "TransferFunction":
        other = _operand(other)
        if other is None:
            return NotImplemented
        left, right = (other, self) if reflected else (self, other)
        return TransferFunction(*_combine(op, left.numerator, left.denominator, right.numerator, right.denominator))

    __add__, __radd__ = _operator(_SUM), _operator(_SUM, True)
    __sub__, __rsub__ = _operator(_DIFFERENCE), _operator(_DIFFERENCE, True)
    __mul__, __rmul__ = _operator(_PRODUCT), _operator(_PRODUCT, True)
    __truediv__, __rtruediv__ = _operator(_QUOTIENT), _operator(_QUOTIENT, True)

    def __neg__(self):
        return self._combined(_PRODUCT, -1.0)

    def __eq__(self, other):
        if not isinstance(other, TransferFunction):
            return NotImplemented
        return (numpy.array_equal(self.numerator, other.numerator)
                and numpy.array_equal(self.denominator, other.denominator))

    __hash__ = None

    def frequency_response(self, omega: Optional[Sequence[float]] = None
                           ) -> Tuple[numpy.ndarray, numpy.ndarray, numpy.ndarray]:
        """(omega, amplitude, phase) of W(j omega): the frequencies (1/s, float64), the
        amplitude in dB and the phase in degrees (float32), by the calculator's formulas and
        precision (the phase continued across +-180 degrees from each point to the next, its
        factor 57.3 degrees a radian). Without omega, at the 301 points that L=X draws, evenly
        spaced in lg omega from 0.01 to 1000 1/s; with omega, at those frequencies in their
        order (each above 0).

        Example::

            >>> omega, amplitude, phase = zenk.TransferFunction([1], [1, 1]).frequency_response()
            >>> float(omega[0]), round(float(amplitude[-1])), round(float(phase[-1]))
            (0.01, -60, -90)
        """
        return _frequency_response(self.numerator, self.denominator, omega)

    def to_scipy(self):
        """The same transfer function as scipy.signal's TransferFunction (highest power first,
        as scipy orders them). scipy is imported only here.

        Example::

            >>> converted = zenk.TransferFunction([2, 1], [1, 1]).to_scipy()   # (s + 2)/(s + 1)
            >>> converted.num, converted.den
            (array([1., 2.]), array([1., 1.]))
        """
        from scipy import signal
        return signal.TransferFunction(self.numerator[::-1].astype(numpy.float64),
                                       self.denominator[::-1].astype(numpy.float64))

    def _repr_png_(self):
        """The Bode diagram as the calculator draws it, for Jupyter at the display's 4:3 as a
        model's and a result's pictures are shown."""
        from . import _pictures
        return _pictures._shown(_pictures.bode_png(self.numerator, self.denominator))

    def plot(self, ax=None):
        """The Bode diagram on matplotlib axes (new ones without ax); answers the axes.

        Example::

            >>> model.transfer_function("A").plot()
        """
        from . import _pictures
        return _pictures.bode_plot(self.numerator, self.denominator, ax=ax)

    def __repr__(self):
        return "<TransferFunction numerator %s, denominator %s (lowest power first)>" % (
            list(map(float, self.numerator)), list(map(float, self.denominator)))


def _coefficients(values, part: str) -> numpy.ndarray:
    with numpy.errstate(over="ignore"):  # beyond a single: refused below
        array = numpy.atleast_1d(numpy.array(values, dtype=numpy.float32))
    if array.ndim != 1:
        raise ValueError("a %s is a sequence of coefficients, lowest power first" % part)
    if not 1 <= len(array) <= 51:
        raise ValueError("a %s has 1 to 51 coefficients, not %d" % (part, len(array)))
    if not numpy.isfinite(array).all():
        raise ValueError("the %s's coefficients must be finite singles: %s" % (part, array.tolist()))
    return array


def _operand(value) -> Optional[TransferFunction]:
    if isinstance(value, TransferFunction):
        return value
    if isinstance(value, numbers.Real) and not isinstance(value, bool):
        return TransferFunction([value])
    return None


def names(self: Model) -> Dict[int, str]:
    """The calculator's names of the blocks, as F9 shows them on the diagram: {block: name}
    for each block of a linear kind, in block order (A, B, ..., K, N, ... skip L and M, which
    name the frequency lines and the memories; after Z come A0 ... Z0, A1, ...).

    Example::

        >>> zenk.load("examples/TUNING.ZKM").names
        {3: 'A', 4: 'B', 6: 'C', 7: 'D'}
    """
    return {n: name for n, name in enumerate(self._names(), start=1) if name}


def transfer_function(self: Model, block: Union[int, str]) -> TransferFunction:
    """The transfer function of a block of a linear kind, by its number or its calculator name
    ("A", "B0"; case not significant), as the calculator's X=? lists it. A block of another
    kind, or a name no block bears, raises ValueError.

    Example::

        >>> zenk.load("examples/TUNING.ZKM").transfer_function("C")   # 1/((s + 1)(0.5s + 1))
        <TransferFunction numerator [1.0], denominator [1.0, 1.5, 0.5] (lowest power first)>
    """
    if isinstance(block, str):
        named = {name: n for n, name in self.names.items()}
        key = block.strip().upper()
        if key not in named:
            raise ValueError("no block is named %r (the names are %s)" % (block, ", ".join(named) or "none"))
        block = named[key]
    elif isinstance(block, bool) or not isinstance(block, numbers.Integral):
        raise TypeError("a block is given by its number (int) or its calculator name (str)")
    return TransferFunction(*self._transfer_function(int(block)))


Model.names = property(names)
Model.transfer_function = transfer_function

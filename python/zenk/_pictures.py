"""The pictures of models, results and transfer functions, drawn by the program's own screen
code: a model's diagram as the screen editor shows it, a result's time plot as
``zenk simulate --plot`` draws it, a Bode diagram as the calculator draws it (PNG bytes, what
Jupyter shows), and the same curves on matplotlib axes. matplotlib is imported only by the
plot functions."""

import struct
from typing import Optional, Sequence

import numpy

from ._zenk import Model, Result, _bode_png, _diagram_png, _time_plot_png

# A pixel of the 640 x 200 screen is 2.4 times as high as wide on the 4:3 display.
_PIXEL_ASPECT = 2.4
# The calculator's frequency range (lg w from -2 to 3) and the points of its large layout.
_LG_OMEGA = (-2.0, 3.0)
_BODE_POINTS = 551


def _shown(png: bytes):
    """The PNG with the size to show it at, as the screen shows its pixels (Jupyter's form)."""
    width, height = struct.unpack(">II", png[16:24])
    return png, {"width": width, "height": int(round(height * _PIXEL_ASPECT))}


def diagram_png(model: Model) -> bytes:
    """The PNG of the model's diagram as the screen editor draws it: the editor's whole screen
    (menu bar, diagram, block strip) when one view holds the diagram, else every view of the
    world the diagram covers joined in one frame. The screen's own pixels, 640 x 200 a view.

        open("loop.png", "wb").write(diagram_png(zenk.load("TUNING.ZKM")))
    """
    return _diagram_png(model)


def time_plot_png(result: Result, blocks: Optional[Sequence[int]] = None) -> bytes:
    """The PNG of the result's time plot of one to four blocks as ``zenk simulate --plot
    FILE.png --blocks ...`` draws it (without blocks: the model's run-time chart blocks, else
    its first four), the same bytes.

        time_plot_png(model.simulate(tk=10), [1, 7])
    """
    return _time_plot_png(result, [int(b) for b in (blocks or [])])


def _coefficients(values, name):
    array = numpy.asarray(values, dtype=numpy.float64).reshape(-1)
    if not numpy.isfinite(array).all():
        raise ValueError("the %s has a coefficient that is not a finite number" % name)
    return array


def bode_png(numerator, denominator) -> bytes:
    """The PNG of the Bode diagram (amplitude in dB and phase in degrees over lg w from -2 to 3)
    of numerator / denominator, lowest power first, as the calculator's large layout draws it
    (its key line left out).

        bode_png([1.0], [1.0, 0.5])        # 1 / (1 + 0.5 s)
    """
    return _bode_png(list(_coefficients(numerator, "numerator")), list(_coefficients(denominator, "denominator")))


def _axes(ax):
    if ax is None:
        import matplotlib.pyplot as plt
        _, ax = plt.subplots()
    return ax


def bode_plot(numerator, denominator, ax=None):
    """The Bode diagram of numerator / denominator (lowest power first) on matplotlib axes:
    the amplitude in dB on `ax` (new axes when None), the phase in degrees on a twin axis at
    the right, over w from 10^-2 to 10^3 in the calculator's 551 points. Returns `ax`.

        ax = bode_plot([1.0], [1.0, 0.5])
    """
    num = _coefficients(numerator, "numerator")
    den = _coefficients(denominator, "denominator")
    omega = numpy.logspace(_LG_OMEGA[0], _LG_OMEGA[1], _BODE_POINTS)
    w = numpy.polynomial.polynomial.polyval(1j * omega, num) / numpy.polynomial.polynomial.polyval(1j * omega, den)
    ax = _axes(ax)
    ax.semilogx(omega, 20 * numpy.log10(numpy.abs(w)), label="amplitude")
    ax.set_xlabel("ω")
    ax.set_ylabel("amplitude (dB)")
    ax.grid(True, which="both", linestyle=":")
    phase = ax.twinx()
    phase.semilogx(omega, numpy.degrees(numpy.unwrap(numpy.angle(w))), linestyle="--", color="C1", label="phase")
    phase.set_ylabel("phase (degrees)")
    return ax


def result_plot(result: Result, ax=None, blocks: Optional[Sequence[int]] = None):
    """The recorded outputs of the blocks (all when None) against t on matplotlib axes, each
    line labelled by its heading. Returns the axes.

        model.simulate(tk=10).plot(blocks=[1, 7])
    """
    ax = _axes(ax)
    for b in (blocks if blocks is not None else range(1, result.blocks + 1)):
        ax.plot(result.t, result[b], label=result.columns[b])
    ax.set_xlabel("t")
    ax.legend()
    return ax


def _method(cls, name, function, doc_name):
    function.__name__ = name
    function.__qualname__ = "%s.%s" % (cls.__name__, name)
    function.__doc__ = doc_name.__doc__ if doc_name else function.__doc__
    setattr(cls, name, function)


def _model_png(self) -> bytes:
    return diagram_png(self)


def _model_repr_png(self):
    """The diagram for Jupyter, as the screen editor draws it."""
    return _shown(diagram_png(self))


def _result_png(self, blocks: Optional[Sequence[int]] = None) -> bytes:
    return time_plot_png(self, blocks)


def _result_repr_png(self):
    """The time plot for Jupyter, as zenk simulate --plot draws it."""
    return _shown(time_plot_png(self))


def _result_plot(self, ax=None, blocks: Optional[Sequence[int]] = None):
    return result_plot(self, ax, blocks)


_method(Model, "png", _model_png, diagram_png)
_method(Model, "_repr_png_", _model_repr_png, None)
_method(Result, "png", _result_png, time_plot_png)
_method(Result, "_repr_png_", _result_repr_png, None)
_method(Result, "plot", _result_plot, result_plot)

"""Diagrams written as code: the kinds of the block library, and blocks added to a Model, joined
and removed, laid out as the screen editor draws them."""

from __future__ import annotations

import difflib
import math
from dataclasses import dataclass
from typing import Any, Mapping, Optional, Sequence, Tuple, Union

from ._zenk import Block, Model, ModelError, _kind_table, _message_line

__all__ = ["Kind", "KindParameter", "kinds"]

_MESSAGE_EMPTY = 51  # the program's refusal to save an empty diagram


@dataclass(frozen=True)
class KindParameter:
    """A parameter of a block kind: its symbol (the keyword of Model.add), its meaning in the
    block library, the value a new block gets, and whether it is typed at all (the running
    minimum and maximum are set by the program).

    >>> zenk.kinds()[2].parameters[1]
    KindParameter(symbol='T', meaning='Time constant T', default=0.2, typed=True)
    """

    symbol: str
    meaning: str
    default: float
    typed: bool = True


@dataclass(frozen=True)
class Kind:
    """A block kind of the library: its number (1 to 52), its name as Block.kind_name shows it,
    its number of inputs, its parameters (KindParameter, in the order Model.add takes them by
    position), whether the transfer-function calculator names its blocks, the form of its
    parameters ('fixed', 'transfer function', 'table function', 'running value') and the size
    of its picture in columns and rows.

    A transfer function's parameters are listed for its library degrees (m = 0, n = 1): m, n,
    K, b0, a0, a1, Y1; other degrees have b0..bm, a0..an and Y1..Yn. A table function's are
    N, x1..xN, y1..yN.

    >>> lag = zenk.kinds()[2]
    >>> lag.number, lag.name, lag.inputs, [p.symbol for p in lag.parameters]
    (3, 'FirstOrderLag', 1, ['k', 'T', 'y(0)'])
    """

    number: int
    name: str
    inputs: int
    parameters: Tuple[KindParameter, ...]
    named: bool
    form: str
    picture_size: Tuple[int, int]

    def __repr__(self):
        symbols = ", ".join("%s=%s" % (p.symbol, _shortest(p.default)) for p in self.parameters)
        return "<Kind %d %s, %d input%s%s>" % (self.number, self.name, self.inputs,
                                              "" if self.inputs == 1 else "s", ", " + symbols if symbols else "")


_KINDS: list[Kind] = []
_BY_NAME: dict[str, Kind] = {}


def kinds() -> list[Kind]:
    """The 52 block kinds of the library, in the order of their numbers (a list of Kind).

    >>> [k.name for k in zenk.kinds()][:3]
    ['TransferFunctionBlock', 'Integrator', 'FirstOrderLag']
    """
    if not _KINDS:
        for number, name, inputs, parameters, named, form, size in _kind_table():
            _KINDS.append(Kind(number, name, inputs, tuple(KindParameter(*p) for p in parameters),
                               named, form, tuple(size)))
    return list(_KINDS)


def _shortest(value: float) -> str:
    return repr(float(value)) if value != int(value) or abs(value) >= 1e16 else str(int(value))


def _kind(kind: Union[int, str]) -> Kind:
    """The kind by its number or by its name, case not significant."""
    table = kinds()
    if isinstance(kind, bool) or not isinstance(kind, (int, str)):
        raise TypeError("a kind is its number (1 to 52) or its name, such as 'FirstOrderLag'")
    if isinstance(kind, int):
        if 1 <= kind <= len(table):
            return table[kind - 1]
        raise ValueError("there is no kind %d (the kinds are 1 to %d)" % (kind, len(table)))
    names = _BY_NAME or _BY_NAME.update({k.name.lower(): k for k in table}) or _BY_NAME
    wanted = kind.strip().lower()
    if wanted in names:
        return names[wanted]
    close = [n for n in names if wanted and wanted in n]
    close += [n for n in difflib.get_close_matches(wanted, list(names), n=4, cutoff=0.6) if n not in close]
    hint = ", ".join(names[n].name for n in close[:4])
    raise ValueError("there is no kind %r%s" % (kind, "; the closest: " + hint if hint else
                                              " (zenk.kinds() lists the 52 kinds)"))


def _block_text(number: int, kind: Kind) -> str:
    return "block %d (%s)" % (number, kind.name)


def _value(number: int, kind: Kind, symbol: str, value: Any) -> float:
    if isinstance(value, bool) or not isinstance(value, (int, float)) and not hasattr(value, "__float__"):
        raise TypeError("%s, parameter %s: a number, not %r" % (_block_text(number, kind), symbol, value))
    v = float(value)
    if not math.isfinite(v) or abs(v) > 3.4028234663852886e38:
        raise ValueError("%s, parameter %s: the value is not a number of single precision"
                         % (_block_text(number, kind), symbol))
    return v


def _fixed_values(number, kind, values, named):
    """The values of a kind of one screen: the defaults, then the given ones by position, then
    by symbol (or number from 1)."""
    symbols = [p.symbol for p in kind.parameters]
    if not all(p.typed for p in kind.parameters):
        if values or named:
            raise ValueError("%s, parameter 1 (%s): the program sets this value, it is never typed"
                             % (_block_text(number, kind), symbols[0]))
        return []
    if len(values) > len(symbols):
        raise ValueError("%s takes %d parameter%s (%s), not %d" % (
            _block_text(number, kind), len(symbols), "" if len(symbols) == 1 else "s",
            ", ".join(symbols) or "none", len(values)))
    result = [p.default for p in kind.parameters]
    given = set()
    for i, v in enumerate(values):
        result[i] = _value(number, kind, symbols[i], v)
        given.add(i)
    for key, v in named.items():
        i = _place(number, kind, symbols, key)
        if i in given:
            raise ValueError("%s, parameter %d (%s) is given twice" % (_block_text(number, kind), i + 1, symbols[i]))
        result[i] = _value(number, kind, symbols[i], v)
        given.add(i)
    return result


def _place(number, kind, symbols, key):
    if isinstance(key, int) and not isinstance(key, bool) and 1 <= key <= len(symbols):
        return key - 1
    if key in symbols:
        return symbols.index(key)
    raise ValueError("%s has no parameter %s (%s)" % (
        _block_text(number, kind), key, "its parameters: " + ", ".join(symbols) if symbols else "it has no parameters"))


def _sizes(number, kind, values, named):
    """The first-screen sizes of a transfer function (m, n) or a table function (N): by position
    or by symbol, else as far as the highest coefficient or point named, else the library's.
    The sizes are taken out of `named`."""
    transfer = kind.form == "transfer function"
    names = ["m", "n"] if transfer else ["N"]
    found = {}
    for i, size in enumerate(names):
        if i < len(values) and size in named:
            raise ValueError("%s, parameter %s is given twice" % (_block_text(number, kind), size))
        if i < len(values) or size in named:
            found[size] = _value(number, kind, size, values[i] if i < len(values) else named.pop(size))
    highest = {}
    for key in named:
        if not isinstance(key, str):
            raise ValueError("%s: its parameters are named by their symbols (%s)" % (
                _block_text(number, kind), "m, n, K, b0.., a0.., Y1.." if transfer else "N, x1.., y1.."))
        if key[1:].isdigit():
            highest[key[:1]] = max(highest.get(key[:1], 0), int(key[1:]))
    defaults = {p.symbol: p.default for p in kind.parameters}
    if transfer:
        found.setdefault("m", float(highest["b"]) if "b" in highest else defaults["m"])
        found.setdefault("n", float(max(highest.get("a", 0), highest.get("Y", 0)) or defaults["n"]))
    else:
        found.setdefault("N", float(max(highest.get("x", 0), highest.get("y", 0)) or defaults["N"]))
    return names, [found[size] for size in names]


def _second_screen(kind, sizes):
    """The symbols of the second screen for these sizes, none when the dialog's rules refuse
    the sizes (it then says why), and the values they start with."""
    whole = all(v == int(v) for v in sizes)
    if kind.form == "transfer function":
        m, n = sizes
        if not (whole and 1 <= n <= 20 and 0 <= m <= n):
            return [], {}
        return (["K"] + ["b%d" % i for i in range(int(m) + 1)] + ["a%d" % i for i in range(int(n) + 1)] +
                ["Y%d" % i for i in range(1, int(n) + 1)]), {"K": 1.0}
    points = sizes[0]
    if not (whole and 1 <= points <= 20):
        return [], {}
    return ["x%d" % i for i in range(1, int(points) + 1)] + ["y%d" % i for i in range(1, int(points) + 1)], {}


def _sized_values(number, kind, values, named):
    """The values of a transfer function (m, n, K, b0..bm, a0..an, Y1..Yn) or a table function
    (N, x1..xN, y1..yN) in the dialog's order; the coefficients and points not given start as
    the dialog's second screen starts them (K = 1, the rest 0)."""
    values, named = list(values), dict(named)
    names, sizes = _sizes(number, kind, values, named)
    order, start = _second_screen(kind, sizes)
    if not order:
        return sizes  # the dialog's rules say what is wrong with the sizes
    rest = values[len(names):]
    if len(rest) > len(order):
        raise ValueError("%s takes %d values for these sizes (%s), not %d" % (
            _block_text(number, kind), len(names) + len(order), ", ".join(names + order), len(values)))
    result = {s: start.get(s, 0.0) for s in order}
    for s, v in zip(order, rest):
        result[s] = _value(number, kind, s, v)
    for key, v in named.items():
        if key not in result:
            raise ValueError("%s has no parameter %s (its parameters: %s)" % (
                _block_text(number, kind), key, ", ".join(names + order)))
        if order.index(key) < len(rest):
            raise ValueError("%s, parameter %s is given twice" % (_block_text(number, kind), key))
        result[key] = _value(number, kind, key, v)
    return sizes + [result[s] for s in order]


def _position(at) -> Optional[Tuple[int, int]]:
    if at is None:
        return None
    try:
        x, y = at
    except (TypeError, ValueError):
        raise TypeError("at is the picture's top-left corner (x, y) in the editor's world") from None
    if any(isinstance(v, bool) or not float(v).is_integer() for v in (x, y)):
        raise ValueError("at=(%r, %r): the editor's world has whole columns and rows" % (x, y))
    return int(x), int(y)


def _add(self: Model, kind: Union[int, str], *values: Any, at: Optional[Tuple[int, int]] = None,
         **parameters: float) -> Block:
    """Places a block of `kind` at the end of the block list and answers its Block (numbered
    from 1 in list order).

    kind:        its name (case not significant: 'firstorderlag') or its number (zenk.kinds())
    values:      its parameters by position, in the order of Kind.parameters; a dict as the
                 last value names parameters by symbols that are not Python names ({'y(0)': 1})
    at:          the picture's top-left corner (x, y) in the editor's world; without it the
                 layout places the block by the signal flow (and again after every change)
    parameters:  parameters by symbol (k=2, T=0.5)

    The rest keep the library's defaults. Every value passes the parameter dialog's rules:
    ValueError names the block, the parameter and the rule. A transfer function takes m, n,
    K, b0..bm, a0..an, Y1..Yn (its degrees follow from the coefficients named when m and n
    are not given; a0 has no default, the dialog wants it typed); a table function N, x1..xN,
    y1..yN. More than 255 blocks, or a diagram beyond the world the editor scrolls over,
    raise ModelError.

    >>> model = zenk.Model()
    >>> step = model.add("Constant", 2)
    >>> lag = model.add("FirstOrderLag", k=1, T=0.5)
    >>> integ = model.add("Integrator", 0.5, {"y(0)": 1})
    >>> tf = model.add("TransferFunctionBlock", b0=1, a0=1, a1=2)     # 1/(s + 2)
    """
    k = _kind(kind)
    values = list(values)
    named = dict(values.pop()) if values and isinstance(values[-1], Mapping) else {}
    for key, v in parameters.items():
        if key in named:
            raise ValueError("parameter %s is given twice" % key)
        named[key] = v
    number = self._block_count + 1
    array = _fixed_values(number, k, values, named) if k.form in ("fixed", "running value") else \
        _sized_values(number, k, values, named)
    return self._add_block(k.number, array, _position(at))


def _number(model: Model, block: Union[int, Block]) -> Tuple[int, int]:
    """A block's number, with the kind its Block says (0 for a plain number)."""
    if isinstance(block, Block):
        return block.number, block.kind
    if isinstance(block, int) and not isinstance(block, bool):
        return block, 0
    raise TypeError("a block is its Block or its number, not %r" % (block,))


def _connect(self: Model, source: Union[int, Block], target: Union[int, Block], input: int = 1,
             replace: bool = False) -> None:
    """The output of `source` feeds input `input` (1 or 2) of `target` (Blocks or numbers).

    Refused with ValueError: an input the target's kind does not have, an input fed already
    (unless replace=True), a block that is not in the model. The line is drawn by the layout as
    the editor's segments, from the output to the input.

    >>> model.connect(step, lag)
    >>> model.connect(lag, integ)
    """
    if isinstance(input, bool) or not isinstance(input, int):
        raise TypeError("input is 1 or 2")
    self._connect(_number(self, source), _number(self, target), input, bool(replace))


def _remove(self: Model, block: Union[int, Block]) -> None:
    """Deletes a block as the editor's Del does: the blocks after it move down by one, the lines
    from and into it go, and every input it fed is unconnected.

    >>> model.remove(2)
    """
    self._remove(*_number(self, block))


_save_file = Model.save


def _save(self: Model, path: str) -> None:
    """Writes the model to `path` exactly as the program saves it: an existing file of that
    name first becomes NAME.BAK. An empty diagram is not saved (ModelError, as the program
    says); OSError when the file cannot be written.

    >>> model.save("LOOP.ZKM")
    """
    if self._block_count == 0:
        raise ModelError(_message_line(_MESSAGE_EMPTY))
    _save_file(self, path)


for _name, _method in (("add", _add), ("connect", _connect), ("remove", _remove), ("save", _save)):
    _method.__name__, _method.__qualname__ = _name, "Model." + _name
    setattr(Model, _name, _method)

"""How a pickled Model comes back: from its bytes and the path it was loaded from."""

from ._zenk import Model, _restored_model


def restored_model(data, path):
    """The Model of a pickle: restored_model(model.to_bytes(), model.path)."""
    return _restored_model(data, path)


def model_setstate(self, state) -> None:
    """Takes the state (bytes, path) of a pickled model; bytes that are no model raise
    ModelError and leave the model as it was.

        model.__setstate__((other.to_bytes(), other.path))
    """
    if not (isinstance(state, tuple) and len(state) == 2 and isinstance(state[0], bytes)
            and isinstance(state[1], str)):
        raise TypeError("a model's state is (bytes, path), as pickling gives it")
    self._take_state(state[0], state[1])


model_setstate.__name__ = "__setstate__"
model_setstate.__qualname__ = "Model.__setstate__"
Model.__setstate__ = model_setstate

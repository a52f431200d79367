"""The headless program driven by a key script, for the tests that compare the package with
what the screens compute."""

import json
import os
import subprocess

from conftest import BINARY


def run_keys(tmp_path, keys, model=None):
    """Runs `keys` headless in tmp_path (a start-up choice kept, a home of its own), with the
    model file given on the command line; answers a reader of the state files the script wrote."""
    home = tmp_path / "home"
    home.mkdir(exist_ok=True)
    (tmp_path / "zenk.ins").write_bytes(b"\0")
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    env.update(HOME=str(home), TMPDIR=str(tmp_path))
    args = [BINARY, "--headless", "--keys-text", keys] + ([str(model)] if model else [])
    done = subprocess.run(args, cwd=tmp_path, env=env, capture_output=True, text=True, timeout=120)
    assert done.returncode == 3, done.stderr  # the script ran out while the program waited
    return lambda name: json.loads((tmp_path / name).read_text())

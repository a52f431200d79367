"""The progress bar of a long call: tqdm's (its notebook form in Jupyter where ipywidgets is
installed, else its text form, by tqdm.auto), or nothing when it is not asked for."""

import warnings


class _Silent:
    def update(self, n=1):
        pass

    def close(self):
        pass


def progress_bar(total, shown: bool, what: str = "runs", title: str = "zenk.sweep"):
    """A bar over `total` steps (None: not known) with update(n) and close(); a silent one
    unless `shown`.

        bar = progress_bar(400, True); bar.update(20); bar.close()
    """
    if not shown:
        return _Silent()
    with warnings.catch_warnings():  # a notebook without ipywidgets: the text form, unwarned
        warnings.simplefilter("ignore")
        from tqdm.auto import tqdm
    return tqdm(total=total, unit=" " + what, desc=title)

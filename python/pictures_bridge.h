// The pictures of the module, drawn by the program's own screen code: a model's diagram as the
// editor shows it, a result's time plot as `zenk simulate --plot` draws it and a transfer
// function's Bode diagram as the calculator draws it, each as the bytes of a PNG.
#pragma once
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

// Adds _diagram_png, _time_plot_png and _bode_png to the module.
void definePictures(pybind11::module_& m);

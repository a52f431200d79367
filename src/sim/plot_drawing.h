// Drawing the result plots: the time plot of up to five blocks and the phase plot of one block
// against another, in the two-colour 640 x 200 mode or the four-colour 320 x 200 mode. The
// caller has set the graphics mode that plot.colourMode asks for; the screen is drawn anew.
#pragma once
#include <cstdint>
#include <string>
#include "platform/reals.h"

struct PlotState {
  bool colourMode = false;  // the four-colour mode
  int palette = 0;          // 0..3
  int backgroundColour = 0; // 0..3
  int axisColour = 2;       // 1..3
  int lineColour = 3;       // 1..3
  int drawDelay = 0;        // ms waited after each drawn segment
  int delaySetting = 0;     // what was typed into the delay dialog
};
extern PlotState plot;

constexpr int maxTimeCurves = 5;

// The plot area of a layout, inclusive of both ends: x left..left + width, y top..top + height.
struct PlotArea {
  int left, top, width, height;
};

// A value range fit for mapping: finite, lo < hi (a zero span widened around the value).
struct PlotScale {
  Extended lo, hi;
};
PlotScale plotScale(Single lo, Single hi);
// The pixel offset 0..size of v on a scale (0 at lo): nearest(size * (v - lo) / (hi - lo)),
// clamped; -1 when v is not a number.
int scaleOffset(Single v, const PlotScale& s, int size);
// The x of point i (from 0) of a time plot of `points` stored points over `width` pixels.
int timePlotX(int i, int points, int left, int width);

// Clears the screen and draws the time plot of the first `count` blocks of the list. With a
// `legend` (a text per curve) the key line gives way to the curves' names.
void drawTimePlot(int count, const int16_t blocks[maxTimeCurves], const std::string* legend = nullptr);
// Clears the screen and draws the phase plot: X block along x, Y block along y.
void drawPhasePlot(int xBlock, int yBlock);

/*
 * Draws recorded result columns as curves over time or as one block against another. Both plots
 * take the same path: the value ranges become a PlotScale, the screen is cleared, then grid,
 * labels and axes are drawn, and the curves come last through a clipped viewport. Values turn into
 * pixels through scaleOffset, so the curves and the zero axes agree. The shared plot state is read
 * while drawing and picks the layout, colours and delay, so it must match the graphics mode
 * already set.
 */
#include "sim/plot_drawing.h"
#include <cfloat>
#include <cmath>
#include <string>
#include <utility>
#include <vector>
#include "platform/clock.h"
#include "platform/graph.h"
#include "sim/run_charts.h"
#include "engine/results.h"
#include "engine/run.h"
#include "sim/settings.h"
#include "ui/number_format.h"

PlotState plot;

namespace {
// The sizes fit the grids drawn later: ten rows of 15 pixels give the height 150, and the widths
// are 10 * 50, 10 * 40 and, in colour, 5 * 40.
const PlotArea timeArea2{122, 12, 500, 150}, phaseArea2{222, 12, 400, 150};
const PlotArea colourArea{80, 14, 200, 150};
constexpr const char* twoColourKeys = "F5-Colour   F6-Delay   ESC-Return";
constexpr const char* timeColourKeys = "F1-Back  F2-Axis  F3-Line  F4-Palette  F5-B & W";
constexpr const char* phaseColourKeys = "F1-Back   F2-Axis   F3-Line   F4-Palette   F5-B & W";

// Keeps infinities and NaN out of the scale arithmetic: NaN counts as 0 and an infinity as the
// largest finite Single of its sign.
Extended clampFinite(Single v) {
  if (std::isnan(v)) return 0;
  if (v > FLT_MAX) return FLT_MAX;
  if (v < -FLT_MAX) return -FLT_MAX;
  return v;
}

// The y of a value: top + nearest(H * (hi - v) / (hi - lo)); -1 for no number.
int valueY(Single v, const PlotScale& s, const PlotArea& a) {
  // Screen y grows downwards, so the offset is taken from the bottom edge. With top 12, height 150
  // and a scale of 0..10, the value 5 has offset 75 and lands on y = 87.
  int off = scaleOffset(v, s, a.height);
  return off < 0 ? -1 : a.top + a.height - off;
}

int valueX(Single v, const PlotScale& s, const PlotArea& a) {
  int off = scaleOffset(v, s, a.width);
  return off < 0 ? -1 : a.left + off;
}

// The axis of value 0 when the range holds it, else the bottom (or left) edge.
int zeroY(const PlotScale& s, const PlotArea& a) {
  return s.lo <= 0 && 0 <= s.hi ? valueY(0, s, a) : a.top + a.height;
}
int zeroX(const PlotScale& s, const PlotArea& a) {
  return s.lo <= 0 && 0 <= s.hi ? valueX(0, s, a) : a.left;
}

std::string label(Extended v, size_t length) {
  std::string s = formatReal(static_cast<Single>(v));
  return s.size() > length ? s.substr(0, length) : s;
}

void startScreen(const char* colourKeys, int frameLeft, bool keyLine = true) {
  clearDevice();
  setLineStyle(solidLn, 0, normWidth);
  setTextJustify(leftText, topText);
  if (plot.colourMode) {
    setBkColor(plot.backgroundColour);
    setColor(plot.lineColour);
    setTextStyle(smallFont, horizDir, 4);
    outTextXY(4, 0, colourKeys);
    // Measured in the small font set just above, so the frame fits the text drawn in it.
    int w = textWidth(" ESC-Return ");
    rectangle(0, 179, w, 199);
    outTextXY(0, 184, " ESC-Return ");
  } else {
    setColor(1);
    rectangle(frameLeft, 0, 639, 199);
    setTextStyle(defaultFont, horizDir, 1);
    if (keyLine) outTextXY(300, 2, twoColourKeys);
  }
}

// The names of the curves along the top, each after a piece of its line style, in place of
// the key line (a plot drawn for a file has no keys).
void drawLegend(int count, const int styles[], const std::string legend[]) {
  // The top line is shared equally, so count must be at least 1. Four curves get 125 pixels each;
  // a name starts 20 pixels in and loses characters from its end until it fits in 101.
  const int left = 134, right = 636, width = (right - left) / count;
  setTextStyle(smallFont, horizDir, 4);
  for (int k = 0; k < count; ++k) {
    const int x = left + k * width;
    setLineStyle(styles[k], 0, normWidth);
    line(x, 6, x + 15, 6);
    std::string text = legend[k];
    while (!text.empty() && textWidth(text) > width - 24) text.pop_back();
    outTextXY(x + 20, 0, text);
  }
  setLineStyle(solidLn, 0, normWidth);
  setTextStyle(defaultFont, horizDir, 1);
}

// The grid of the two-colour mode: 11 dotted rows and 11 dotted columns.
void dottedGrid(const PlotArea& a, int rowDots, int columnStep) {
  for (int j = 0; j <= 10; ++j)
    for (int x = a.left; x <= a.left + a.width; x += rowDots) putPixel(x, a.top + 15 * j, 1);
  for (int j = 0; j <= 10; ++j)
    for (int y = a.top; y <= a.top + a.height; y += 2) putPixel(a.left + columnStep * j, y, 1);
}

// The grid of the colour mode: 11 rows and 6 columns every 40 pixels, in the axis colour.
void solidGrid(const PlotArea& a) {
  setColor(plot.axisColour);
  for (int j = 0; j <= 10; ++j) line(a.left, a.top + 15 * j, a.left + a.width, a.top + 15 * j);
  for (int j = 0; j <= 5; ++j) line(a.left + 40 * j, a.top, a.left + 40 * j, a.top + a.height);
  // Later drawing relies on the line colour being current again.
  setColor(plot.lineColour);
}

// 11 value labels from hi down to lo, one per grid row.
void valueLabels(const PlotScale& s, int x, int y0) {
  if (plot.colourMode) setTextStyle(smallFont, horizDir, 3);  // 12 characters left of the area
  else setTextStyle(defaultFont, horizDir, 1);
  // Row j stands for hi - (hi - lo) * j / 10, so on a scale of 0..10 row 3 is labelled 7.
  for (int j = 0; j <= 10; ++j) outTextXY(x, y0 + 15 * j, label(s.hi - (s.hi - s.lo) * j / 10, 12));
}

// Labels along x, written upwards in the small font.
void xLabels(Extended from, Extended to, int count, int x0, int step, int y, size_t length) {
  setTextStyle(smallFont, vertDir, 4);
  for (int j = 0; j <= count; ++j) outTextXY(x0 + step * j, y, label(from + (to - from) * j / count, length));
  setTextStyle(defaultFont, horizDir, 1);
}

// The horizontal axis with its arrowhead; the time plot's is labelled t (textX > 0).
void horizontalAxis(int x1, int x2, int y, int textX, int textDy) {
  line(x1, y, x2, y);
  int head = plot.colourMode ? 6 : 10;
  line(x2, y, x2 - head, y - 5);
  line(x2, y, x2 - head, y + 5);
  setTextStyle(defaultFont, horizDir, 1);
  if (textX > 0) outTextXY(textX, y + textDy, "t");
}

// The vertical axis with its arrowhead; in the colour mode its tip stays below the key line.
void verticalAxis(int x, int yBottom, bool doubled) {
  const int tip = plot.colourMode ? 10 : 0;
  line(x, yBottom, x, tip);
  if (doubled) line(x + 1, yBottom, x + 1, tip);
  line(x, tip, x - 4, tip + 8);
  // A doubled axis is two pixels wide, so the right half of the arrowhead starts one pixel further
  // right.
  line(x + (doubled ? 1 : 0), tip, x + (doubled ? 5 : 4), tip + 8);
}

// Joins the points in order, waiting drawDelay after each segment; the clipping keeps every
// piece inside the area.
template <typename PointOf>
void polyline(int count, const PlotArea& a, PointOf pointOf) {
  // The viewport moves the origin to the corner of the area, which is why the area's left and top
  // are subtracted from the screen coordinates below.
  setViewPort(a.left, a.top, a.left + a.width, a.top + a.height, true);
  int px = -1, py = -1;
  for (int i = 0; i < count; ++i) {
    int x = 0, y = 0;
    bool ok = pointOf(i, x, y);
    if (ok && px >= 0) {
      line(px - a.left, py - a.top, x - a.left, y - a.top);
      if (plot.drawDelay > 0) delayMs(plot.drawDelay);
    }
    // A point that cannot be drawn sets px to -1, which breaks the curve there: the next good
    // point only starts a new piece, and a good point between two bad ones leaves no mark.
    px = ok ? x : -1, py = y;
  }
  // Back to the full screen, since the other drawing code uses absolute coordinates.
  setViewPort(0, 0, getMaxX(), getMaxY(), true);
}

std::vector<Single> columnValues(int block) {
  int16_t rows = 0;
  const Single* c = resultColumn(block, rows);
  // A block without a stored column is drawn as a row of zeros of the same length.
  return c ? std::vector<Single>(c, c + rows) : std::vector<Single>(static_cast<size_t>(rows), 0.0f);
}

int storedPoints() { return results.recordPoints > 0 ? results.recordPoints : simSettings.outputPoints; }
}  // namespace

PlotScale plotScale(Single lo, Single hi) {
  PlotScale s{clampFinite(lo), clampFinite(hi)};
  if (s.lo > s.hi) std::swap(s.lo, s.hi);
  // A constant result would give a zero span and a division by zero in scaleOffset. The range is
  // widened by a tenth of the value, at least 1: 50 becomes 45..55 and 5 becomes 4..6.
  if (!(s.hi - s.lo > 0) || static_cast<Single>(s.hi) == static_cast<Single>(s.lo)) {
    Extended d = std::fabs(s.lo) / 10 > 1 ? std::fabs(s.lo) / 10 : 1;
    s.lo -= d, s.hi += d;
  }
  return s;
}

int scaleOffset(Single v, const PlotScale& s, int size) {
  if (std::isnan(v)) return -1;
  // On a scale of 0..10 with size 150, the value 5 gives 75, while 12 gives 180 and is held at
  // 150. Limiting f before rounding also keeps the integer conversion in range.
  Extended f = size * (clampFinite(v) - s.lo) / (s.hi - s.lo);
  if (!(f > 0)) f = 0;  // NaN too (a scale of no span)
  if (f > size) f = size;
  return static_cast<int>(std::lround(static_cast<double>(f)));
}

int timePlotX(int i, int points, int left, int width) {
  if (points < 1) points = 1;
  // As long as there are no more points than pixels, neighbours lie the same whole number of
  // pixels apart: 100 points over 500 pixels are 5 apart. With more points the step is 0 and each
  // x is rounded by itself, so neighbours may share a column: point 500 of 1000 lies at left +
  // 250.
  int step = width / points;
  if (step > 0) return left + i * step;
  return left + static_cast<int>(std::lround(static_cast<double>(i) * width / points));
}

void drawTimePlot(int count, const int16_t blocks[maxTimeCurves], const std::string* legend) {
  const PlotArea& a = plot.colourMode ? colourArea : timeArea2;
  // Inverted start values let the blocks' ranges replace them. All curves share the one scale that
  // spans these ranges.
  Single lo = 1e38f, hi = -1e38f;
  for (int k = 0; k < count; ++k) {
    Single blo = 0, bhi = 0;
    resultRange(blocks[k], blo, bhi);
    if (blo < lo) lo = blo;
    if (bhi > hi) hi = bhi;
  }
  PlotScale s = plotScale(lo, hi);
  startScreen(timeColourKeys, 0, legend == nullptr);
  Extended t0 = simSettings.t0, tK = simSettings.tK;
  int y0 = zeroY(s, a);
  if (plot.colourMode) {
    solidGrid(a);
    valueLabels(s, 5, 10);
    xLabels(t0, tK, 5, 85, 40, getMaxY(), 6);
    horizontalAxis(a.left, 300, y0, 305, -8);
  } else {
    dottedGrid(a, 5, 50);
    valueLabels(s, 10, 8);
    xLabels(t0, tK, 10, 124, 50, 201, 6);
    horizontalAxis(a.left, 639, y0, 627, -6);
  }
  verticalAxis(a.left, a.top + a.height, !plot.colourMode);
  // Styles go by position in the list, so a curve's line matches its sample in the legend.
  static const int styles[maxTimeCurves] = {solidLn, dottedLn, centerLn, dashedLn, userBitLn};
  if (legend) drawLegend(count, styles, legend);
  // One spacing serves all curves, so equal point numbers fall on the same x.
  int points = storedPoints();
  for (int k = 0; k < count && k < maxTimeCurves; ++k) {
    std::vector<Single> v = columnValues(blocks[k]);
    setLineStyle(styles[k], 0, normWidth);
    polyline(static_cast<int>(v.size()), a, [&](int i, int& x, int& y) {
      x = timePlotX(i, points, a.left, a.width);
      y = valueY(v[static_cast<size_t>(i)], s, a);
      // A NaN has y = -1 and leaves a gap in the curve.
      return y >= 0;
    });
  }
  // The line style stays set in the graphics library, so it is put back for whatever is drawn
  // next.
  setLineStyle(solidLn, 0, normWidth);
}

void drawPhasePlot(int xBlock, int yBlock) {
  const PlotArea& a = plot.colourMode ? colourArea : phaseArea2;
  Single xlo = 0, xhi = 0, ylo = 0, yhi = 0;
  resultRange(xBlock, xlo, xhi);
  resultRange(yBlock, ylo, yhi);
  // Each axis has its own scale, unlike the shared one of the time plot.
  PlotScale sx = plotScale(xlo, xhi), sy = plotScale(ylo, yhi);
  startScreen(phaseColourKeys, 100);
  // Each axis line crosses the other scale at its zero, or lies on the bottom or left edge when
  // that range does not hold 0.
  int y0 = zeroY(sy, a), x0 = zeroX(sx, a);
  if (plot.colourMode) {
    solidGrid(a);
    valueLabels(sy, 5, 10);
    xLabels(sx.lo, sx.hi, 5, 85, 40, getMaxY(), 7);
    horizontalAxis(a.left, 300, y0, 0, 0);
  } else {
    dottedGrid(a, 4, 40);
    valueLabels(sy, 110, 8);
    xLabels(sx.lo, sx.hi, 10, 224, 40, 201, 7);
    horizontalAxis(a.left, 639, y0, 0, 0);
  }
  verticalAxis(x0, a.top + a.height, false);
  std::vector<Single> vx = columnValues(xBlock), vy = columnValues(yBlock);
  // Points are pairs of equal index, so the shorter column sets their number.
  int n = static_cast<int>(vx.size() < vy.size() ? vx.size() : vy.size());
  auto pointOf = [&](int i, int& x, int& y) {
    x = valueX(vx[static_cast<size_t>(i)], sx, a);
    y = valueY(vy[static_cast<size_t>(i)], sy, a);
    return x >= 0 && y >= 0;
  };
  int cx = 0, cy = 0;
  // A circle marks where the curve starts, unless there are no points or the first has a NaN. It
  // is clipped to the area like the curve, and the viewport is restored before polyline sets its
  // own.
  if (n > 0 && pointOf(0, cx, cy)) {
    setViewPort(a.left, a.top, a.left + a.width, a.top + a.height, true);
    circle(cx - a.left, cy - a.top, plot.colourMode ? 3 : 5);
    setViewPort(0, 0, getMaxX(), getMaxY(), true);
  }
  polyline(n, a, pointOf);
}

// The run-time charts: their screen mapping, grid and labels, the growing curves and the
// block tags. Only the simulation screen calls them, while it is up (its run watcher among
// them).
#include "run_charts.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include "platform/graph.h"
#include "engine/results.h"
#include "engine/run.h"
#include "sim/settings.h"
#include "ui/frame.h"
#include "ui/number_format.h"
#include "ui/screen_text.h"

ChartState charts;

namespace {
using E = Extended;
constexpr int diagramLeft = 2, diagramTop = 11;

int stripY0() { return frame.stripFrameTop; }

// A range end kept as a finite single.
Single finiteSingle(E v) { return static_cast<Single>(std::clamp<E>(v, -FLT_MAX, FLT_MAX)); }

// A line of chart k, clipped to the chart's columns and the strip's rows.
void chartLine(int k, int x1, int y1, int x2, int y2) {
  int left = chartLeft(k);
  setViewPort(left, stripY0(), left + chartWidth, frame.maxY, true);
  setColor(15);
  line(x1 - left, y1 - stripY0(), x2 - left, y2 - stripY0());
  setViewPort(0, 0, frame.maxX, frame.maxY, true);
}

void drawGrid(int k) {
  int x0 = chartLeft(k) + chartPlotOffset, y0 = stripY0() + 6;
  for (int j = 0; j <= 4; ++j) {
    for (int i = 0; i <= chartPlotWidth / 4; ++i) putPixel(x0 + 4 * i, y0 + 10 * j, 15);
    for (int i = 0; i <= chartPlotHeight / 2; ++i) putPixel(x0 + 50 * j, y0 + 2 * i, 15);
  }
}

// The top of label j, whose digits end on grid line j; the top label goes two rows lower, so
// that the strip's frame line above it stays whole and apart from its digits.
int labelY(int j) { return stripY0() + (j == 0 ? 2 : 10 * j); }

// The labels of rows j = first, first + step, ... 4 that reach into the plot area when
// `reaching` (a whole top or bottom value), else all of them.
void drawLabels(int k, int first = 0, int step = 1, bool reaching = false) {
  int x = chartLeft(k) + 3;
  for (int j = first; j <= 4; j += step) {
    ShortText text = chartLabel(k, j);
    if (reaching && x + textWidth(text) <= chartLeft(k) + chartPlotOffset) continue;
    int y = labelY(j);
    drawTextInBox(x, y, x + textWidth(text) - 1, y + 7, text);
  }
}

// A whole top or bottom value reaches into the plot area: it is drawn again over the curve,
// so that the curve passes under it instead of through its digits.
void keepLabelsOnTop(int k) { drawLabels(k, 0, 4, true); }

// The time of row r on the output grid.
E rowTime(int r) { return static_cast<E>(simSettings.t0) + static_cast<E>(r - 1) * run.outputInterval; }

bool pictureInside(const Block& b, int& x, int& y, int& w) {
  if (!isBlockKind(b.type) || !screenText.picture[b.type]) return false;
  const uint8_t* pic = screenText.picture[b.type];
  w = (pic[0] | pic[1] << 8) + 1;
  int h = (pic[2] | pic[3] << 8) + 1;
  x = b.x - diagram.originX;
  y = b.y - diagram.originY;
  return x >= diagramLeft && x + w - 1 <= frame.diagramRight && y >= diagramTop &&
         y + h - 1 <= frame.diagramBottom;
}
}  // namespace

int chartLeft(int k) { return k == 1 ? 151 : 395; }

ShortText chartLabel(int k, int j) {
  E top = charts.chartMax[k - 1], bottom = charts.chartMin[k - 1];
  Single v = static_cast<Single>(top - (top - bottom) * j / 4);
  ShortText text = formatReal(v);
  E a = std::fabs(static_cast<E>(v));
  if (a > 0.1L && a < 1000) return text.substr(0, 4);
  if (text.size() > 4 && j >= 1 && j <= 3) return " ";
  return text;
}

int chartX(int k, Extended tau) {
  E span = static_cast<E>(simSettings.tK) - simSettings.t0;
  E f = span != 0 ? (tau - simSettings.t0) / span : 0;
  if (!(f == f)) f = 0;
  f = std::clamp<E>(f, -1, 2);
  return chartLeft(k) + chartPlotOffset + static_cast<int>(std::lround(chartPlotWidth * f));
}

int chartY(int k, Single v) {
  E top = charts.chartMax[k - 1], span = top - charts.chartMin[k - 1];
  E f = span > 0 && std::isfinite(span) ? (top - v) / span : 0.5L;
  if (!(f == f)) f = 0.5L;
  f = std::clamp<E>(f, -2, 3);
  int y = stripY0() + 6 + static_cast<int>(std::lround(chartPlotHeight * f));
  return std::clamp(y, stripY0(), frame.maxY);
}

void resultRange(int block, Single& lo, Single& hi) {
  lo = -0.5f, hi = 1.5f;
  if (!results.resultsExist || results.recordedCount == 0) return;
  int16_t rows = 0;
  const Single* column = resultColumn(block, rows);
  if (!column || rows < 1) return;
  bool any = false;
  for (int r = 0; r < rows; ++r) {
    Single v = column[r];
    if (!std::isfinite(v)) continue;
    if (!any || v < lo) lo = v;
    if (!any || v > hi) hi = v;
    any = true;
  }
  if (!any) lo = -0.5f, hi = 1.5f;
  if (lo == hi) lo = finiteSingle(static_cast<E>(lo) - 1), hi = finiteSingle(static_cast<E>(hi) + 1);
}

void prepareChart(int k) {
  if (k < 1 || k > 2) return;
  int left = chartLeft(k);
  setColor(15);
  line(left, stripY0(), left + chartWidth, stripY0());  // only across the chart's own columns
  clearChart(k);
  drawGrid(k);
  drawLabels(k);
  drawChartNumber(k, true);
}

void drawChartNumber(int k, bool inverted) {
  drawTextWithMode(chartLeft(k) + 211, frame.maxY - 8, inverted ? notPut : copyPut, k == 1 ? " 1 " : " 2 ");
}

void clearChart(int k) { clearArea(chartLeft(k), stripY0() + 1, chartLeft(k) + chartWidth, frame.maxY - 1); }

void redrawChart(int k) {
  if (k < 1 || k > 2) return;
  int block = diagram.plotBlocks[k - 1];
  if (block <= 0) return;
  Single lo, hi;
  resultRange(block, lo, hi);
  E margin = (static_cast<E>(hi) - lo) / 10;
  charts.chartMax[k - 1] = finiteSingle(hi + margin);
  charts.chartMin[k - 1] = finiteSingle(lo - margin);
  prepareChart(k);
  int16_t rows = 0;
  const Single* column = results.resultsExist ? resultColumn(block, rows) : nullptr;
  if (!column) return;
  for (int r = 1; r < rows; ++r)
    chartLine(k, chartX(k, rowTime(r)), chartY(k, column[r - 1]), chartX(k, rowTime(r + 1)),
              chartY(k, column[r]));
  keepLabelsOnTop(k);
}

void extendChart(int k) {
  if (k < 1 || k > 2) return;
  int block = diagram.plotBlocks[k - 1];
  if (results.recordedCount == 0 || block <= 0) return;
  if (!results.plotRedraw) {
    int rows = results.pointCount;
    if (rows < 2) return;
    Single v = resultValue(block, rows);
    bool inside = v >= charts.chartMin[k - 1] && v <= charts.chartMax[k - 1];
    if (inside || !charts.autoscale) {
      Single before = resultValue(block, rows - 1);
      E t = run.t;
      chartLine(k, chartX(k, t - run.outputInterval), chartY(k, before), chartX(k, t), chartY(k, v));
      keepLabelsOnTop(k);
      return;
    }
  }
  redrawChart(k);
}

void tagBlock(int block, char c1, char c2) {
  if (block < 1 || block > diagram.blockCount) return;
  Block b = getBlock(block);
  int x, y, w;
  if (!pictureInside(b, x, y, w)) return;
  if (c1 == ' ') {
    putImage(x, y, screenText.picture[b.type], copyPut);
    return;
  }
  std::string tag(1, c1);
  if (c2 != ' ') tag += c2;
  drawTextWithMode(x + w - 8 * static_cast<int>(tag.size()), y, notPut, tag);
}

void drawChartTags() {
  int a = diagram.plotBlocks[0], b = diagram.plotBlocks[1];
  if (a > 0 && a == b) {
    tagBlock(a, '1', '2');
    return;
  }
  if (a > 0) tagBlock(a, '1', ' ');
  if (b > 0) tagBlock(b, '2', ' ');
}

void resetCharts() { charts = ChartState{}; }

#include "tfcalc/frequency_plots.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "platform/graph.h"
#include "platform/heap.h"
#include "tfcalc/calculator_state.h"
#include "tfcalc/calculator_screen.h"
#include "tfcalc/frequency_state.h"
#include "ui/frame.h"
#include "ui/number_format.h"
#include "ui/screen_text.h"

namespace {
constexpr const char* lgOmegaLabel = "lg(W):";
constexpr const char* omegaLabel = "W,1/s:";
constexpr const char* amplitudeUnit = "dB";
constexpr const char* phaseUnit = "deg";
constexpr const char* stepCaption = "  dX/px=";

const PlotLayout smallLayout{161, 150, 250, 301, 41, 4};
const PlotLayout largeLayout{0, 11, 50, 551, 181, 10};

std::string cut(std::string s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

// Dots every `step` pixels: count of them from (x, y) along x (dx = 1) or y (dx = 0).
void dots(int x, int y, int count, int step, bool alongX) {
  for (int i = 0; i < count; ++i) putPixel(alongX ? x + step * i : x, alongX ? y : y + step * i, 15);
}

// The value label of a scale: padded with "0" to 5 characters and cut to 5.
std::string scaleLabel(Extended v) {
  std::string s = formatReal(static_cast<Single>(v));
  while (s.size() < 5) s += '0';
  return cut(s, 5);
}

// Top and bottom of a scale with the given step that holds lo..hi.
void scaleBounds(Extended lo, Extended hi, Extended step, Extended& top, Extended& bottom) {
  top = nearestInteger(hi / step) * step;
  bottom = nearestInteger(lo / step) * step;
  if (top < hi) top += step;
  if (bottom > lo) bottom -= step;
  if (top == bottom) top += step, bottom -= step;
}

// The values 1, 2, 4, 6, 8 and 10 times the lowest frequency, each in its cleared box. In the
// small layout 8 and 10 stand only 29 pixels apart: a value ends before the next one's first
// digit, and a box begins past the value before it.
void omegaRow(const PlotLayout& p) {
  drawTextInBox(p.panelLeft + 1, 191, p.plotLeft - 20, 198, omegaLabel);
  const Extended omegaMin = powerOfTen(frequency.lgOmegaMin);
  std::string text[6];
  int boxX[6], digitX[6];
  for (int k = 0; k <= 5; ++k) {
    boxX[k] = k == 0 ? p.plotLeft - 20
                     : p.plotLeft + static_cast<int>(nearestInteger(std::log10(2.0L * k) * p.plotWidth)) - 20;
    Extended w = k == 0 ? omegaMin : 2 * k * omegaMin;
    text[k] = cut(formatReal(static_cast<Single>(w)), 5);
    digitX[k] = boxX[k] + 8 * static_cast<int>(std::min(text[k].find_first_not_of(' '), text[k].size()));
  }
  int lastEnd = 0;
  for (int k = 0; k <= 5; ++k) {
    int right = std::min(boxX[k] + 39, frame.maxX - 1);
    if (k < 5) right = std::min(right, digitX[k + 1] - 2);
    const size_t n = static_cast<size_t>(std::max(0, (right - boxX[k] + 1) / 8));
    const int x1 = std::max(boxX[k], lastEnd + 2), x2 = boxX[k] + 8 * static_cast<int>(n) - 1;
    if (x1 <= x2) {
      clearArea(x1, 191, x2, 198);
      drawTextInBox(digitX[k], 191, x2, 198, text[k].substr(static_cast<size_t>(digitX[k] - boxX[k]) / 8, n));
    }
    lastEnd = x2;
  }
}

// y of value v on a scale from topV (row top) down to bottomV (row top + height - 1), held
// within those rows.
int rowOf(Extended v, Extended topV, Extended unit, int top, int height) {
  Extended r = (topV - v) / unit;
  r = std::clamp(r, static_cast<Extended>(0), static_cast<Extended>(height - 1));
  return static_cast<int>(nearestInteger(r)) + top;
}
}  // namespace

long nearestInteger(Extended x) {
  if (!std::isfinite(x)) return 0;
  x = std::clamp(x, static_cast<Extended>(-2e9), static_cast<Extended>(2e9));
  return static_cast<long>(std::nearbyint(x));
}

void drawFrequencyGrid(bool large) {
  calculator.plot = large ? largeLayout : smallLayout;
  PlotLayout& p = calculator.plot;
  clearArea(p.panelLeft, p.panelTop - 2, 638, 198);
  setColor(15);
  setLineStyle(solidLn, 0, normWidth);
  rectangle(p.panelLeft, p.panelTop - 2, 639, 199);
  const int top = ++p.panelTop;
  for (int r = 0; r <= p.gridRows; ++r)
    dots(p.plotLeft, top + r * (p.plotHeight / p.gridRows), p.plotWidth / 4 + 1, 4, true);
  Single& lgMin = frequency.lgOmegaMin;
  Single& lgMax = frequency.lgOmegaMax;
  long m = nearestInteger(static_cast<Extended>(lgMax) - lgMin);
  if (m < 1) {
    lgMax = static_cast<Single>(nearestInteger(lgMax));
    lgMin = lgMax - 1;
    m = 1;
  }
  m = std::min(m, static_cast<long>(p.plotWidth));
  const int d = p.plotWidth / static_cast<int>(m), half = (191 - top) / 2;
  for (int i = 0; i <= m; ++i) {
    const int x = p.plotLeft + i * d;
    line(x, top, x, 190);
    if (i < m)
      for (int k = 1; k <= 4; ++k)
        dots(x + static_cast<int>(nearestInteger(std::log10(2.0L * k) * d)), top, half + 1, 2, false);
  }
  if (m == 1) {
    omegaRow(p);
    return;
  }
  // The caption keeps clear of the first label: the large layout leaves room for three characters.
  const size_t captionChars = static_cast<size_t>((p.plotLeft - 20 - (p.panelLeft + 1)) / 8);
  drawDefaultText(p.panelLeft + 1, 199 - 7, cut(lgOmegaLabel, captionChars));
  for (int i = 0; i <= m; ++i) {
    Extended v = lgMin + (static_cast<Extended>(lgMax) - lgMin) * i / m;
    drawDefaultText(p.plotLeft + i * d - 20, 199 - 7, cut(formatReal(static_cast<Single>(v)), 4));
  }
}

void drawAmplitudePhasePlot(const FrequencyCurves& c) {
  const PlotLayout& p = calculator.plot;
  const int top = p.panelTop;
  Extended topA, bottomA, topPhi, bottomPhi;
  scaleBounds(c.firstMin, c.firstMax, 5, topA, bottomA);
  scaleBounds(c.secondMin, c.secondMax, 90, topPhi, bottomPhi);
  drawText(p.panelLeft + 1, top - 1, amplitudeUnit);
  drawText(638 - 8 * static_cast<int>(std::string(phaseUnit).size()) + 1, top - 1, phaseUnit);
  const int rowStep = p.plotHeight / p.gridRows;
  // The phase labels hold the characters that fit inside the frame (four in the large layout).
  const int phiX = p.plotLeft + p.plotWidth + 2;
  const size_t phiChars = static_cast<size_t>(std::min(5, (638 - phiX + 1) / 8));
  for (int k = frequency.largePlot ? 1 : 0; k < p.gridRows; ++k) {
    const int y = top + k * rowStep - 2;
    drawDefaultText(p.plotLeft - 45, y, scaleLabel(topA - k * (topA - bottomA) / p.gridRows));
    drawDefaultText(phiX, y, cut(scaleLabel(topPhi - k * (topPhi - bottomPhi) / p.gridRows), phiChars));
  }
  const Extended uA = (topA - bottomA) / (p.plotHeight - 1);
  const Extended uPhi = (topPhi - bottomPhi) / (p.plotHeight - 1);
  const Extended px = static_cast<Extended>(p.plotWidth) / (p.plotWidth - 1);
  setColor(15);
  for (int k = 2; k <= c.count; ++k) {
    const int x1 = static_cast<int>(nearestInteger((k - 2) * px)) + p.plotLeft;
    const int x2 = x1 + static_cast<int>(nearestInteger(px));
    const int a1 = rowOf(c.first[k - 2], topA, uA, top, p.plotHeight);
    const int a2 = rowOf(c.first[k - 1], topA, uA, top, p.plotHeight);
    line(x1, a1, x2, a2);
    line(x1, a1 - 1, x2, a2 - 1);
    line(x1, rowOf(c.second[k - 2], topPhi, uPhi, top, p.plotHeight), x2,
         rowOf(c.second[k - 1], topPhi, uPhi, top, p.plotHeight));
  }
}

namespace {
// A range of non-zero span: +-1 around a single value.
void widened(Extended& lo, Extended& hi) {
  if (hi == lo) lo -= 1, hi += 1;
}

int mapped(Extended v, Extended lo, Extended hi, int pixels) {
  Extended r = std::clamp(pixels * (v - lo) / (hi - lo), static_cast<Extended>(0), static_cast<Extended>(pixels));
  return static_cast<int>(nearestInteger(r));
}

void hodographAxes(Extended reMin, Extended reMax, Extended imMin, Extended imMax) {
  int y = imMax < 0 ? 30 : imMin > 0 ? 180 : 30 + mapped(imMax, 0, imMax - imMin, 150);
  line(222, y, 639, y);
  line(629, y - 5, 639, y);
  line(629, y + 5, 639, y);
  int x = reMax < 0 ? 622 : reMin > 0 ? 222 : 222 + mapped(0, reMin, reMax, 400);
  line(x, 180, x, 10);
  line(x + 1, 180, x + 1, 10);
  line(x - 4, 14, x, 10);
  line(x + 5, 14, x + 1, 10);
}
}  // namespace

void drawHodograph(const FrequencyCurves& c) {
  Extended reMin = c.firstMin, reMax = c.firstMax, imMin = c.secondMin, imMax = c.secondMax;
  if (frequency.equalHodographScales) {
    reMax = imMax = std::max(reMax, imMax);
    reMin = imMin = std::min(reMin, imMin);
  }
  widened(reMin, reMax);
  widened(imMin, imMax);
  frequency.hodographImage = heapTake(frame.fullScreenImageSize);
  getImage(0, 0, frame.maxX, frame.maxY, frequency.hodographImage);
  clearArea(100, 10, 639, 199);
  // Over the large layout the rest of its panel goes too, so that no scale of the amplitude
  // plot stays beside the hodograph; the panel's frame is kept.
  if (frequency.largePlot) clearArea(calculator.plot.panelLeft + 1, 10, 99, 198);
  setColor(15);
  setLineStyle(solidLn, 0, normWidth);
  rectangle(100, 10, 639, 199);
  for (int r = 0; r <= 10; ++r) {
    dots(222, 30 + 15 * r, 101, 4, true);
    dots(222 + 40 * r, 30, 76, 2, false);
  }
  for (int r = 0; r <= 10; ++r)
    drawDefaultText(110, 15 * r + 26, formatReal(static_cast<Single>(imMax - (imMax - imMin) * r / 10)));
  drawText(182, 199 - 10,
           "minX=" + formatReal(static_cast<Single>(reMin)) + "  maxX=" +
               formatReal(static_cast<Single>(reMax)) + stepCaption +
               formatReal(static_cast<Single>((reMax - reMin) / 400)));
  hodographAxes(reMin, reMax, imMin, imMax);
  auto px = [&](int k) { return 222 + mapped(c.first[k], reMin, reMax, 400); };
  auto py = [&](int k) { return 30 + mapped(imMax - c.second[k], 0, imMax - imMin, 150); };
  circle(px(0), py(0), 5);
  for (int k = 1; k < c.count; ++k) line(px(k - 1), py(k - 1), px(k), py(k));
}

// The chart commands of the simulation menu: choosing the charts' blocks on the diagram (F5),
// rescaling (F8) and switching a chart off and on again (Alt-F5).
#include <vector>
#include "editor/block_picker.h"
#include "editor/diagram_view.h"
#include "model/diagram.h"
#include "platform/clock.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "engine/results.h"
#include "sim/run_charts.h"
#include "sim/simulation_menu_state.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/messages.h"

namespace {
int16_t& chartBlock(int k) { return diagram.plotBlocks[k - 1]; }

// Chart k starts anew from the recorded range of its block, with the tags of both charts.
void restartChart(int k) {
  drawChartTags();
  resultRange(chartBlock(k), charts.chartMin[k - 1], charts.chartMax[k - 1]);
  prepareChart(k);
  results.plotRedraw = true;
  extendChart(k);
  results.plotRedraw = false;
}

// Chart k takes block n; its old block loses the tag.
void assignChart(int k, int n) {
  int old = chartBlock(k);
  if (old > 0) tagBlock(old, ' ', ' ');
  chartBlock(k) = static_cast<int16_t>(n);
  simMenu.pickedBlock = static_cast<int16_t>(n);
  restartChart(k);
}

// Up to ten waits of 30 ms, each only while no key is waiting.
void blinkPause() {
  for (int i = 0; i < 10 && !keyPressed(); ++i) delayMs(30);
}

// The area of chart k blinks until a key is pressed; the key's code.
CommandCode blinkChart(int k) {
  int x1 = chartLeft(k), y1 = frame.stripFrameTop + 1, x2 = x1 + chartWidth, y2 = frame.maxY - 1;
  std::vector<uint8_t> image(imageSize(x1, y1, x2, y2));
  getImage(x1, y1, x2, y2, image.data());
  while (!keyPressed()) {
    putImage(x1, y1, image.data(), notPut);
    blinkPause();
    putImage(x1, y1, image.data(), copyPut);
    blinkPause();
  }
  return readCommandKey();
}

// A switched-off chart on again: redrawn when its block is still the same, else cleared.
void switchOn(int k) {
  int n = -chartBlock(k);
  chartBlock(k) = static_cast<int16_t>(n);
  const ChartIdentity& id = charts.saved[k - 1];
  bool same = n >= 1 && n <= diagram.blockCount;
  if (same) {
    Block b = getBlock(n);
    same = b.type == id.type && b.x == id.x && b.y == id.y;
  }
  if (!same) {
    chartBlock(k) = 0;
    clearChart(k);
    return;
  }
  restartChart(k);
}

void switchOff(int k) {
  int n = chartBlock(k);
  tagBlock(n, ' ', ' ');
  Block b = getBlock(n);
  charts.saved[k - 1] = ChartIdentity{b.type, b.x, b.y};
  chartBlock(k) = static_cast<int16_t>(-n);
  drawChartNumber(k, false);
  drawChartTags();  // the other chart may show the same block
}
}  // namespace

void chooseChartBlocks() {
  if (diagram.blockCount == 0) {
    alert(15);
    return;
  }
  invertCaption(5, true);
  int current = 0, chart = 1;
  if (!blockAt(current)) {
    chart = charts.firstChart;
    charts.firstChart = 3 - charts.firstChart;
  }
  if (chartBlock(chart) < 0) chart = 3 - chart;
  if (chartBlock(chart) >= 0) {
    if (current == 0) current = chartBlock(chart) > 0 ? wrapBlock(chartBlock(chart), 0) : 1;
    showBlock(current, 0);
    toggleCursor();
    drawChartTags();
    BlockPicker picker;
    picker.current = current;
    picker.scrolled = drawChartTags;  // a scroll drew the diagram without tags
    // A step comes after the blinking, which ends with the picture drawn normally.
    picker.leaving = [](int) { drawChartTags(); };
    for (int chosen = 0; chosen < 2;) {
      CommandCode code = pickBlock(picker);
      if (code == cmdEsc) break;
      if (code == cmdEnter) {
        assignChart(chart, picker.current);
        ++chosen;
        picker.current = wrapBlock(picker.current, 1);
        if (chartBlock(3 - chart) >= 0) chart = 3 - chart;
      }
    }
    drawChartTags();
    toggleCursor();
  }
  invertCaption(5, false);
}

void rescaleCharts() {
  if (results.recordedCount == 0 || !results.resultsExist) return;
  for (int k = 1; k <= 2; ++k) {
    int n = chartBlock(k);
    if (n <= 0) continue;
    Single lo, hi;
    resultRange(n, lo, hi);
    if (lo == charts.chartMin[k - 1] && hi == charts.chartMax[k - 1]) continue;
    results.plotRedraw = true;
    extendChart(k);
    results.plotRedraw = false;
  }
}

void switchChart() {
  if (!results.resultsExist || (chartBlock(1) == 0 && chartBlock(2) == 0)) return;
  toggleCursor();
  int off = chartBlock(1) < 0 ? 1 : chartBlock(2) < 0 ? 2 : 0;
  if (off) {
    if (blinkChart(off) == cmdEnter) switchOn(off);
  } else {
    int k = chartBlock(1) != 0 ? 1 : 2;
    for (;;) {
      CommandCode code = blinkChart(k);
      if ((code == cmdLeft || code == cmdRight) && chartBlock(3 - k) != 0) k = 3 - k;
      if (code == cmdEnter) switchOff(k);
      if (code == cmdEnter || code == cmdEsc) break;
    }
  }
  toggleCursor();
}

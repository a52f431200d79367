// The two run-time charts in the bottom strip of the simulation screen: each follows the
// recorded output of one chosen block over t0..tK and grows by one segment at every output
// time. The blocks shown carry a small tag with the chart number.
#pragma once
#include <cstdint>
#include "model/diagram.h"
#include "platform/reals.h"
#include "ui/short_text.h"

// The identity of a switched-off chart's block, checked when the chart is switched on again.
struct ChartIdentity {
  BlockType type = 0;
  int16_t x = 0, y = 0;
};

struct ChartState {
  Single chartMin[2] = {-0.5f, -0.5f};  // the value range of each chart, with its margin
  Single chartMax[2] = {1.5f, 1.5f};
  bool autoscale = false;  // a value outside the range redraws the chart with a new range
  int firstChart = 1;      // the chart that F5 starts with when no block is under the cursor
  ChartIdentity saved[2];
};
extern ChartState charts;

// Chart geometry: the left edge of chart k; its plot area starts 35 pixels to the right of
// it and is 200 x 40 pixels from the strip's frame top + 6; the chart owns 244 columns.
int chartLeft(int k);
constexpr int chartPlotOffset = 35, chartPlotWidth = 200, chartPlotHeight = 40, chartWidth = 243;
// The screen column of time tau and the screen row of value v in chart k (rows clamped to the
// strip, columns to a little beyond the chart, so that no value can overflow them).
int chartX(int k, Extended tau);
int chartY(int k, Single v);
// Value label j of chart k (0 the top .. 4 the bottom): a value between 0.1 and 1000 in
// magnitude is cut to its first 4 characters; a longer one is kept whole at the top and the
// bottom and is a blank in between.
ShortText chartLabel(int k, int j);

// The smallest and largest recorded output of a block; -0.5 and 1.5 without results or when
// the block is not recorded; v - 1 and v + 1 when every value is v.
void resultRange(int block, Single& lo, Single& hi);
// Clears chart k (1 or 2) and draws its grid, value labels and number tag.
void prepareChart(int k);
// Adds the newest segment to chart k, or redraws it completely when results.plotRedraw is set
// or when autoscale is on and the newest value left the range. The caller clears plotRedraw.
void extendChart(int k);
// The chart number under chart k, inverted while the chart is on.
void drawChartNumber(int k, bool inverted);
// Clears the area of chart k below the strip's top line.
void clearChart(int k);
// Draws chart k anew over every recorded row, with the range of its block and a margin.
void redrawChart(int k);
// The inverted tag of one or two characters at the top-right corner of a block wholly in the
// diagram area; with c1 a blank the block is drawn normally instead (removing the tag).
void tagBlock(int block, char c1, char c2);
// The tags of both charts' blocks (the cursor must be hidden).
void drawChartTags();

// F5 of the simulation menu: the blocks of the charts are chosen on the diagram.
void chooseChartBlocks();
// F8: every chart with a block is redrawn to the range of its recorded values.
void rescaleCharts();
// Alt-F5: a chart is switched off, or a switched-off one on again.
void switchChart();
void resetCharts();

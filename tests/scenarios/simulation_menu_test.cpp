// The simulation menu end to end: runs from the menu, the run-time charts against the values
// that `zenk simulate` records, leaving and entering again, switching and rescaling charts,
// and faults that leave the menu running.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include "batch_run.h"
#include "platform/png_file.h"
#include "scenario.h"

namespace {
const std::string examples = std::string(ZENK_SOURCE_DIR) + "/examples/";
const std::string loadExample = "Enter F5 Enter \"piloop\" Enter ";
const std::string loadModel = "Enter F5 Enter \"m\" Enter ";
// F5 on the PI loop: chart 1 takes the gain (block 3), chart 2 the lag (block 6).
const std::string chooseGainAndLag = "F5 2*Right Enter 2*Right Enter ";
constexpr int stripY0 = 150, maxY = 199;

std::vector<TestBlock> testBlocks;
void withTestModel(const std::string& dir) {
  std::ofstream(dir + "/zenk.ins", std::ios::binary) << '\0';
  writeTestModel(dir + "/M.ZKM", testBlocks);
}

std::vector<double> batchColumn(const CsvTable& t, int block) {
  std::vector<double> column;
  for (const std::vector<double>& row : t.rows) column.push_back(row[block]);
  return column;
}

// The range a full redraw gives: the recorded range widened by a tenth on each side.
void chartRange(const std::vector<double>& v, float& lo, float& hi) {
  float a = static_cast<float>(*std::min_element(v.begin(), v.end()));
  float b = static_cast<float>(*std::max_element(v.begin(), v.end()));
  if (a == b) a -= 1, b += 1;
  long double m = (static_cast<long double>(b) - a) / 10;
  lo = static_cast<float>(a - m), hi = static_cast<float>(b + m);
}

// The range an autoscaled chart ends with, starting from lo..hi: each value outside the
// range redraws the chart with the range of the rows so far.
void autoscaledRange(const std::vector<double>& v, float& lo, float& hi) {
  for (size_t r = 2; r <= v.size(); ++r) {
    float x = static_cast<float>(v[r - 1]);
    if (x < lo || x > hi) chartRange(std::vector<double>(v.begin(), v.begin() + r), lo, hi);
  }
}

// The curve of chart k (left edge 151 or 395) for rows at t0 + (r - 1) * interval over 0..tK
// between lo and hi: every row's point is lit (but under a whole top or bottom value), and in
// the plot columns clear of the labels and of the chart number nothing but the grid and the
// segments between the points is lit.
void expectCurve(const ScenarioRun& run, const std::string& file, int k, const std::vector<double>& v,
                 float lo, float hi, float tK) {
  SCOPED_TRACE(file);
  RgbImage shot = shotOf(run, file);
  const int left = k == 1 ? 151 : 395, plot = left + 35;
  const float interval = tK / static_cast<float>(v.size() - 1);
  std::vector<int> xs, ys;
  for (size_t r = 0; r < v.size(); ++r) {
    long double tau = static_cast<long double>(r) * interval;
    xs.push_back(plot + static_cast<int>(std::lround(200 * tau / tK)));
    long double f = (static_cast<long double>(hi) - static_cast<float>(v[r])) / (static_cast<long double>(hi) - lo);
    ys.push_back(std::clamp(stripY0 + 6 + static_cast<int>(std::lround(40 * f)), stripY0, maxY));
    // A whole top or bottom value (up to 12 characters from left + 3) lies over the curve.
    bool underLabel = xs.back() < left + 3 + 8 * 12 && (ys.back() <= stripY0 + 7 || ys.back() >= stripY0 + 40);
    if (!underLabel) {
      EXPECT_TRUE(lit(shot, xs.back(), ys.back())) << "chart " << k << " row " << r + 1;
    }
  }
  for (int x = plot + 65; x < left + 211; ++x) {
    for (int y = stripY0 + 1; y < maxY; ++y) {
      bool grid = (y - stripY0 - 6) % 10 == 0 && (x - plot) % 4 == 0 && y <= stripY0 + 46;
      grid = grid || ((x - plot) % 50 == 0 && (y - stripY0 - 6) % 2 == 0 && y >= stripY0 + 6 && y <= stripY0 + 46);
      if (grid || !lit(shot, x, y)) continue;
      bool onCurve = false;
      for (size_t r = 0; r + 1 < xs.size() && !onCurve; ++r)
        onCurve = xs[r] <= x && x <= xs[r + 1] && std::min(ys[r], ys[r + 1]) <= y &&
                  y <= std::max(ys[r], ys[r + 1]);
      EXPECT_TRUE(onCurve) << "chart " << k << " stray pixel at " << x << "," << y;
    }
  }
}

CsvTable piLoopBatch() {
  BatchRun batch = runSimulate({examples + "PILOOP.ZKM"});
  EXPECT_EQ(batch.exitCode, 0) << batch.stderrText;
  return parseCsv(batch.stdoutText);
}
}  // namespace

TEST(SimulationMenu, ChartsFollowTheRecordedValuesOfTheirBlocks) {
  CsvTable batch = piLoopBatch();
  ScenarioRun run = runScenario(loadExample + "F7 F3 wait:100 Enter " + chooseGainAndLag + "shot:run.png", {}, withPiLoopExample);
  EXPECT_EQ(run.exitCode, 3) << run.stderrText;
  EXPECT_EQ(run.state["simulation"]["plotBlocks"], nlohmann::json({3, 6}));
  EXPECT_EQ(run.state["simulation"]["menuOpen"], true);
  EXPECT_EQ(run.state["results"]["pointCount"], 100);
  for (int k = 1; k <= 2; ++k) {
    std::vector<double> v = batchColumn(batch, k == 1 ? 3 : 6);
    float lo, hi;
    chartRange(v, lo, hi);
    expectCurve(run, "run.png", k, v, lo, hi, 1);
  }
}

// Chart 1 on the integrator (0 up to about 0.57), rescaled: its bottom value -0.063212000 is
// shown whole into the plot area, where the curve starts. Drawn at once (F8) or segment by
// segment in the next run, the curve passes under it and its box is the same.
TEST(SimulationMenu, AWholeBottomValueStaysOverTheCurve) {
  ScenarioRun run = runScenario(loadExample + "F7 F5 3*Right Enter Enter F3 wait:100 Enter F8 shot:scaled.png "
                                "F3 wait:100 Enter shot:again.png", {}, withPiLoopExample);
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  RgbImage scaled = shotOf(run, "scaled.png"), again = shotOf(run, "again.png");
  const int x = 151 + 3, y = stripY0 + 40;
  EXPECT_GT(litIn(scaled, x + 8 * 4, y, x + 8 * 12 - 1, y + 7), 60) << "the whole value's last digits";
  for (int r = y; r <= y + 7; ++r)
    for (int c = x; c < x + 8 * 12; ++c) ASSERT_EQ(lit(scaled, c, r), lit(again, c, r)) << c << "," << r;
}

TEST(SimulationMenu, RescalingToTheRecordedRangeAndAutoscale) {
  CsvTable batch = piLoopBatch();
  std::vector<double> gain = batchColumn(batch, 3);  // 2 down to about 0.7: beyond 1.5 at first
  float lo, hi;
  chartRange(gain, lo, hi);
  // Chosen before any run, the charts keep the range -0.5..1.5 through the run; F8 rescales.
  ScenarioRun run = runScenario(loadExample + "F7 " + chooseGainAndLag +
                                    "F3 wait:100 Enter shot:fixed.png F8 shot:rescaled.png A-F8 state:auto.json",
                                {}, withPiLoopExample);
  expectCurve(run, "fixed.png", 1, gain, -0.5f, 1.5f, 1);
  expectCurve(run, "rescaled.png", 1, gain, lo, hi, 1);
  EXPECT_EQ(readState(run, "auto.json")["simulation"]["autoscale"], true);
  EXPECT_EQ(run.state["simulation"]["autoscale"], true);
  // With autoscale on the run itself redraws the chart whenever a value leaves its range.
  run = runScenario(loadExample + "F7 A-F8 " + chooseGainAndLag + "F3 wait:100 Enter shot:auto.png", {}, withPiLoopExample);
  lo = -0.5f, hi = 1.5f;
  autoscaledRange(gain, lo, hi);
  EXPECT_LT(lo, 1.0f);
  expectCurve(run, "auto.png", 1, gain, lo, hi, 1);
}

TEST(SimulationMenu, LeavingAndEnteringAgainShowsTheSameScreenWithoutARun) {
  ScenarioRun run = runScenario(loadExample + "F7 " + chooseGainAndLag +
                                    "Right Right F3 wait:100 Enter shot:left.png state:left.json Esc shot:main.png "
                                    "F7 shot:again.png state:again.json",
                                {}, withPiLoopExample);
  RgbImage left = shotOf(run, "left.png"), again = shotOf(run, "again.png"), main = shotOf(run, "main.png");
  EXPECT_TRUE(left.rgb == again.rgb) << "the menu's screen differs after entering again";
  EXPECT_FALSE(left.rgb == main.rgb);
  nlohmann::json before = readState(run, "left.json"), after = readState(run, "again.json");
  EXPECT_EQ(before["alerts"], after["alerts"]);  // no completion signal: no new run
  EXPECT_EQ(after["results"]["pointCount"], 100);
  EXPECT_EQ(before["cursor"], after["cursor"]);
  EXPECT_EQ(readState(run, "left.json")["simulation"]["menuOpen"], true);
}

TEST(SimulationMenu, AChartSwitchedOffStaysAsItWasAndComesBackWhole) {
  CsvTable batch = piLoopBatch();
  // Stopped at once, chart 1 switched off, the run continued to tK, then chart 1 on again.
  ScenarioRun run = runScenario(loadExample + "F7 " + chooseGainAndLag +
                                    "F3 Esc Enter A-F5 Enter state:off.json shot:off.png F9 wait:100 Enter "
                                    "shot:continued.png A-F5 Enter shot:on.png",
                                {}, withPiLoopExample);
  EXPECT_EQ(readState(run, "off.json")["simulation"]["plotBlocks"], nlohmann::json({-3, 6}));
  EXPECT_EQ(run.state["simulation"]["plotBlocks"], nlohmann::json({3, 6}));
  EXPECT_EQ(run.state["results"]["pointCount"], 100);
  RgbImage off = shotOf(run, "off.png"), continued = shotOf(run, "continued.png");
  int numberPixels = 0, changed = 0;
  for (int y = 150; y < 200; ++y)
    for (int x = 151; x <= 394; ++x) {
      changed += lit(off, x, y) != lit(continued, x, y);
      if (x >= 362 && x < 386 && y >= 191) numberPixels += lit(off, x, y);
    }
  EXPECT_EQ(changed, 0) << "a switched-off chart is not drawn";
  EXPECT_LT(numberPixels, 40) << "the number of a switched-off chart is not inverted";
  std::vector<double> gain = batchColumn(batch, 3);
  float lo, hi;
  chartRange(gain, lo, hi);
  expectCurve(run, "on.png", 1, gain, lo, hi, 1);
}

TEST(SimulationMenu, ChartsStayInsideTheirAreasWhateverTheValues) {
  // Huge, negative huge, constant huge and tiny outputs, in a fast run without the divergence
  // test, drawn during the run and again rescaled to their range.
  testBlocks = {{BlockKind::Ramp, 0, 0, {3e38f}}, {BlockKind::Ramp, 0, 0, {-3e38f}}, {BlockKind::Constant, 0, 0, {3e38f}}, {BlockKind::Constant, 0, 0, {-1e-30f}}};
  for (const char* pick : {"F5 Enter Enter ", "F5 2*Right Enter Enter "}) {
    SCOPED_TRACE(pick);
    ScenarioRun run = runScenario(loadModel + "F7 " + pick + "shot:before.png A-F3 Enter F8 shot:after.png",
                                  {}, withTestModel);
    EXPECT_EQ(run.state["results"]["pointCount"], 100) << run.stderrText;
    RgbImage before = shotOf(run, "before.png"), after = shotOf(run, "after.png");
    int inside = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 640; ++x) {
        if (lit(before, x, y) == lit(after, x, y)) continue;
        bool chart = x >= 151 && x <= 638 && y >= stripY0 && y <= maxY;
        bool timeBox = x >= 42 && x <= 140 && y >= stripY0 + 23 && y <= stripY0 + 30;  // shows t now
        inside += chart;
        EXPECT_TRUE(chart || timeBox) << "drawn outside the charts at " << x << "," << y;
      }
    EXPECT_GT(inside, 50);
  }
}

TEST(SimulationMenu, FastRunCannotBeStoppedAndEscThenLeaves) {
  ScenarioRun run = runScenario(loadExample + "F7 A-F3 Esc", {}, withPiLoopExample);
  EXPECT_EQ(run.state["results"]["pointCount"], 100);
  EXPECT_EQ(run.state["simulation"]["errorBlock"], 0);
  EXPECT_EQ(run.state["simulation"]["checksEnabled"], true);
  EXPECT_EQ(run.state["simulation"]["menuOpen"], false);
}

TEST(SimulationMenu, FaultsShowTheirMessageAndTheMenuGoesOn) {
  struct FaultCase {
    const char* name;
    std::vector<TestBlock> blocks;
    int message;
    bool rows;  // rows before the fault stay
  };
  const FaultCase cases[] = {
      {"unconnected input", {{BlockKind::Constant, 0, 0, {1}}, {BlockKind::Gain, 0, 0, {2}}}, 17, false},
      {"diverging output", {{BlockKind::Ramp, 0, 0, {100}}, {BlockKind::Exponential, 1, 0, {1}}}, 26, true},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    testBlocks = c.blocks;
    ScenarioRun run = runScenario(loadModel + "F7 F3 wait:100 Enter wait:100 Enter state:fault.json Right state:after.json Esc",
                                  {}, withTestModel);
    nlohmann::json fault = readState(run, "fault.json"), after = readState(run, "after.json");
    EXPECT_EQ(fault["alerts"].back(), c.message);
    EXPECT_EQ(after["simulation"]["menuOpen"], true);
    EXPECT_EQ(after["cursor"]["x"], fault["cursor"]["x"].get<int>() + 10);
    EXPECT_EQ(fault["results"]["exist"], c.rows);
    if (c.rows) {
      EXPECT_LT(fault["results"]["pointCount"], 100);
    }
    EXPECT_EQ(run.state["simulation"]["menuOpen"], false);
  }
}

// The optimization screen end to end: searches on models whose optimum is known, the refusals
// of the set-up, ESC during a search, and blocks deleted while the screen is open.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>
#include "model_writer.h"
#include "platform/png_file.h"
#include "scenario.h"

namespace {
// A model file of the blocks and one short line out of block 1.
void writeModel(const std::string& path, const std::vector<PlacedBlock>& blocks) {
  writeDiagramFile(path, blocks, {{500, 100, 520, 100, 1, 1}});
}

// ONE.ZKM: the mean square of c - 0.3, c = 1 (block 1): the criterion (block 4) is (c - 0.3)^2.
// TWO.ZKM: the sum (block 9) of the mean squares of a - 0.3 and b + 0.2 (blocks 1 and 5).
// GROWS.ZKM: an integrator of gain k fed by 1e19: k above 10 drives it beyond 1e20 by t = 1.
// TF.ZKM: a transfer function 1/(s + 1) between a constant and a mean square.
// TABLE.ZKM: a table function of six points (twelve parameters) and its mean square.
// Block 2 of ONE.ZKM lies under the cursor at the start.
void withModels(const std::string& dir) {
  withZenkIns(dir);
  writeModel(dir + "/ONE.ZKM", {{BlockKind::Constant, 0, 0, 150, 20, {1}},
                                {BlockKind::Constant, 0, 0, 50, 25, {0.3f}},
                                {BlockKind::Difference, 1, 2, 250, 20, {}},
                                {BlockKind::MeanSquare, 3, 0, 350, 20, {0}}});
  writeModel(dir + "/TWO.ZKM", {{BlockKind::Constant, 0, 0, 20, 20, {1}},
                                {BlockKind::Constant, 0, 0, 100, 20, {0.3f}},
                                {BlockKind::Difference, 1, 2, 180, 20, {}},
                                {BlockKind::MeanSquare, 3, 0, 260, 20, {0}},
                                {BlockKind::Constant, 0, 0, 20, 80, {1}},
                                {BlockKind::Constant, 0, 0, 100, 80, {-0.2f}},
                                {BlockKind::Difference, 5, 6, 180, 80, {}},
                                {BlockKind::MeanSquare, 7, 0, 260, 80, {0}},
                                {BlockKind::Sum, 4, 8, 360, 50, {}}});
  writeModel(dir + "/GROWS.ZKM", {{BlockKind::Constant, 0, 0, 20, 20, {1e19f}}, {BlockKind::Integrator, 1, 0, 120, 20, {1, 0}}});
  writeModel(dir + "/TF.ZKM", {{BlockKind::Constant, 0, 0, 20, 20, {1}},
                               {BlockKind::TransferFunctionBlock, 1, 0, 120, 20, {0, 1, 1, 1, 1, 0, 0}},
                               {BlockKind::MeanSquare, 2, 0, 220, 20, {0}}});
  writeModel(dir + "/TABLE.ZKM", {{BlockKind::Ramp, 0, 0, 20, 20, {1}},
                                  {BlockKind::TableFunction, 1, 0, 120, 20, {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}},
                                  {BlockKind::MeanSquare, 2, 0, 220, 20, {0}}});
}

// The lit pixels of a shot in the rectangle.
int litPixels(const RgbImage& image, int x1, int x2, int y1, int y2) {
  return litIn(image, x1, y1, x2, y2);
}

std::string load(const std::string& name) { return "Space F5 Enter \"" + name + "\" Enter F8 "; }

// Bounds for the block under the F6 loop's cursor (one parameter): lower, then upper.
std::string bounds(const std::string& lower, const std::string& upper) {
  return "Enter \"" + lower + "\" Right \"" + upper + "\" Enter ";
}

float param(const nlohmann::json& s, int block, int p = 1) {
  return s["blocks"][block - 1]["params"][p - 1].get<float>();
}

int alertCount(const nlohmann::json& s, int n) {
  int count = 0;
  for (const auto& a : s["alerts"]) count += a.get<int>() == n;
  return count;
}
bool hasAlert(const nlohmann::json& s, int n) { return alertCount(s, n) > 0; }

std::string repeated(int times, const std::string& keys) {
  std::string out;
  for (int i = 0; i < times; ++i) out += keys;
  return out;
}

// The criterion (block 9 of TWO.ZKM: F5 starts on the mean square, block 4) and both parameters.
const std::string twoChosen = "F5 5*Right Enter F6 " + bounds("-1", "2") + "4*Right " + bounds("-1", "2") + "Esc ";
}  // namespace

TEST(Optimization, EachMethodEndsAtTheKnownOptimumAndWritesItIntoTheBlocks) {
  struct Case {
    const char* method;  // keys of F2 with the precision
    const char* model;
    std::string choose;
    float tolerance;
  };
  const std::string oneChosen = "F5 Enter F6 " + bounds("-1", "2") + "Esc ";
  const Case cases[] = {
      {"F2 Enter \"0.001\" Enter ", "one", oneChosen, 0.001f},
      {"F2 Down Enter \"0.001\" Enter ", "one", oneChosen, 0.002f},
      {"F2 Enter \"0.001\" Enter ", "two", twoChosen, 0.001f},
      {"F2 Down Enter \"0.001\" Enter ", "two", twoChosen, 0.002f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + ": " + c.method);
    ScenarioRun run = runScenario(load(c.model) + c.method + c.choose + "F3 state:done.json", {}, withModels);
    ASSERT_EQ(run.exitCode, 3) << run.stderrText;
    nlohmann::json s = readState(run, "done.json");
    const nlohmann::json& o = s["optimization"];
    bool two = std::string(c.model) == "two";
    EXPECT_NEAR(param(s, 1), 0.3f, c.tolerance);
    if (two) {
      EXPECT_NEAR(param(s, 5), -0.2f, c.tolerance);
    }
    EXPECT_LT(o["bestCriterion"].get<float>(), 2 * c.tolerance * c.tolerance);
    EXPECT_GT(o["runCount"].get<int>(), 3);
    EXPECT_GE(o["runCount"].get<int>(), o["improvementCount"].get<int>());
    EXPECT_EQ(s["alerts"].back(), -1);  // the final signal
    EXPECT_EQ(s["modelSaved"], 0);
  }
}

TEST(Optimization, TheRandomSearchRunsUntilEscWithinTheBoundsAndKeepsTheBest) {
  // Ten step checks a run: ESC is read in run 301, which is not counted.
  std::string keys = load("two") + "F2 Down Down Enter " + twoChosen +
                     "state:before.json F3 3000*Space Esc state:done.json";
  ScenarioRun first = runScenario(keys, {}, withModels);
  ScenarioRun again = runScenario(keys, {}, withModels);
  ASSERT_EQ(first.exitCode, 3) << first.stderrText;
  nlohmann::json s = readState(first, "done.json");
  EXPECT_EQ(s["optimization"]["runCount"], 300);
  EXPECT_NEAR(param(s, 1), 0.3f, 0.15f);
  EXPECT_NEAR(param(s, 5), -0.2f, 0.15f);
  EXPECT_EQ(alertCount(s, -1), alertCount(readState(first, "before.json"), -1));  // no final signal
  nlohmann::json t = readState(again, "done.json");
  EXPECT_EQ(t["optimization"]["bestCriterion"], s["optimization"]["bestCriterion"]);  // the same every start
}

TEST(Optimization, EscDuringASearchKeepsTheBestValuesFound) {
  // Two runs of ten step checks; F1 at the sixth check of run 3 shows the run's help, whose
  // wait lets the shot see the log; the next key goes on, ESC stops run 3.
  std::string keys = load("one") + "F5 Enter F6 " + bounds("-1", "2") +
                     "Esc state:before.json F3 25*Space F1 shot:during.png Space Space Esc "
                     "state:stopped.json Esc F8 state:reopened.json";
  ScenarioRun run = runScenario(keys, {}, withModels);
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  nlohmann::json before = readState(run, "before.json");
  EXPECT_EQ(before["modelSaved"], 1);
  nlohmann::json s = readState(run, "stopped.json");
  const nlohmann::json& o = s["optimization"];
  EXPECT_EQ(o["runCount"], 2);
  float c = param(s, 1);
  EXPECT_GE(c, -1.0f);
  EXPECT_LE(c, 2.0f);
  EXPECT_NEAR((c - 0.3f) * (c - 0.3f), o["bestCriterion"].get<float>(), 1e-5f);
  EXPECT_NE(c, 1.0f);
  EXPECT_EQ(s["modelSaved"], 0);
  EXPECT_EQ(alertCount(s, -1), alertCount(before, -1));
  RgbImage during;
  ASSERT_TRUE(readPng(run.dir + "/during.png", during));
  EXPECT_EQ(litPixels(during, 323, 638, 167, 174), 0);  // no third row
  EXPECT_GT(litPixels(during, 323, 638, 175, 181), 0);  // run 1
  EXPECT_GT(litPixels(during, 323, 638, 183, 189), 0);  // run 2, the newest, at the bottom
  nlohmann::json r = readState(run, "reopened.json")["optimization"];
  EXPECT_EQ(r["criterionBlock"], 0);
  EXPECT_EQ(r["variedCount"], 0);
  EXPECT_EQ(r["optimizationMethod"], 1);
}

TEST(Optimization, ADivergingRunStopsTheSearchAndKeepsTheBestValues) {
  // The first trial (k = 7.6) passes, the second (k = 12.4) diverges: message 26, the block
  // blinks; the waits hold the keys back until the box and the blinking block ask for them.
  std::string keys = load("grows") + "F5 Right Enter F6 Right " + bounds("0", "20") +
                     "Esc state:before.json F3 wait:10 Space wait:10 Space state:stopped.json";
  ScenarioRun run = runScenario(keys, {}, withModels);
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  nlohmann::json s = readState(run, "stopped.json");
  EXPECT_EQ(s["optimization"]["runCount"], 1);
  EXPECT_TRUE(hasAlert(s, 26));
  EXPECT_NEAR(param(s, 2), 7.63932f, 1e-4f);
  EXPECT_NEAR(s["optimization"]["bestCriterion"].get<float>(), 7.63932e19f, 1e15f);
  EXPECT_EQ(alertCount(s, -1), alertCount(readState(run, "before.json"), -1));
}

TEST(Optimization, TheSetUpRefusesWhatCannotBeSearched) {
  struct Case {
    const char* what;
    std::string model, keys;
    int alert, variedCount, criterionBlock;
  };
  const Case cases[] = {
      {"no criterion", "one", "F3 Esc", 39, 0, 0},
      {"no parameter", "one", "F5 Enter F3 Esc", 40, 0, 4},
      {"crossed bounds, then mended", "one", "F6 Right Enter \"3\" Enter Right \"4\" Enter Esc", 41, 1, 0},
      {"a bound that is no number", "one", "F6 Right Enter \"1x\" Enter Esc", 33, 0, 0},
      {"a bound beyond a single", "one", "F6 Right Enter \"1e39\" Enter Esc", 33, 0, 0},
      {"an eleventh parameter", "table", "F6 Right Enter Right " + repeated(11, "\"9\" Down ") + "Esc Esc", 38, 10, 0},
      {"the numerator degree of a transfer function", "tf", "F6 Right " + bounds("0", "2") + "Esc", 15, 0, 0},
      {"its gain may be varied", "tf", "F6 Right Enter Down \"0\" Right \"2\" Enter Esc", 0, 1, 0},
      {"equal bounds remove the entry", "one", "F6 Right " + bounds("-1", "2") + bounds("1", "1") + "Esc", 0, 0, 0},
      {"a precision that is no number", "one", "F2 Enter \"abc\" Enter", 33, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScenarioRun run = runScenario(load(c.model) + c.keys + " state:set.json", {}, withModels);
    ASSERT_EQ(run.exitCode, 3) << run.stderrText;
    nlohmann::json s = readState(run, "set.json");
    const nlohmann::json& o = s["optimization"];
    if (c.alert) {
      EXPECT_TRUE(hasAlert(s, c.alert)) << s["alerts"];
    }
    EXPECT_EQ(o["variedCount"], c.variedCount);
    EXPECT_EQ(o["criterionBlock"], c.criterionBlock);
    EXPECT_EQ(o["runCount"], 0);
    EXPECT_FLOAT_EQ(o["precision"].get<float>(), 0.1f);
    EXPECT_EQ(s["modelSaved"], 1);
  }
}

TEST(Optimization, DeletedBlocksLeaveTheChoicesRenumbered) {
  // Block 2 lies under the cursor: Del deletes it; the criterion (4) becomes 3 and the varied
  // constant keeps number 1. Then the block list deletes the criterion, and then block 1.
  std::string keys = load("one") + "F5 Enter F6 " + bounds("-1", "2") +
                     "Esc Del \"y\" state:deleted.json F4 Right Right Del Esc state:listed.json "
                     "F4 Del Esc state:gone.json";
  ScenarioRun run = runScenario(keys, {}, withModels);
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  nlohmann::json o = readState(run, "deleted.json")["optimization"];
  EXPECT_EQ(o["criterionBlock"], 3);
  ASSERT_EQ(o["variedCount"], 1);
  EXPECT_EQ(o["variedParameters"][0]["block"], 1);
  o = readState(run, "listed.json")["optimization"];
  EXPECT_EQ(o["criterionBlock"], 0);
  EXPECT_EQ(o["variedCount"], 1);
  nlohmann::json s = readState(run, "gone.json");
  EXPECT_EQ(s["blocks"].size(), 1u);
  EXPECT_EQ(s["optimization"]["variedCount"], 0);
}

// Scrolling the view away and back draws the diagram anew: the criterion keeps its mark.
TEST(Optimization, TheCriterionMarkSurvivesScrolling) {
  ScenarioRun run = runScenario(load("one") + "F5 Enter shot:marked.png End Home shot:back.png", {},
                                withModels);
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  RgbImage marked, back;
  ASSERT_TRUE(readPng(run.dir + "/marked.png", marked));
  ASSERT_TRUE(readPng(run.dir + "/back.png", back));
  const size_t row = static_cast<size_t>(marked.width) * 3;
  EXPECT_TRUE(std::equal(marked.rgb.begin() + 11 * row, marked.rgb.begin() + 148 * row, back.rgb.begin() + 11 * row));
}

TEST(Optimization, ALineBeingDrawnEndsBeforeTheScreenOpens) {
  // A constant placed from the chooser leaves its output line being drawn. F8 ends it as F3
  // would: its cursor keys then move the cursor only, and the editor comes back with the
  // plain F3 caption and the cross-hair, exactly as after F3.
  const std::string line = "Space F2 Down Right Right Enter Enter Esc Right Right wait:100 ";
  ScenarioRun viaF3 = runScenario(line + "F3 wait:100", {}, withModels);
  ScenarioRun viaF8 = runScenario(line + "F8 state:open.json F4 Esc Esc wait:100", {}, withModels);
  ASSERT_EQ(viaF8.exitCode, 3) << viaF8.stderrText;
  EXPECT_EQ(readState(viaF8, "open.json")["lineMode"], 0);
  EXPECT_EQ(viaF8.state["segments"], viaF3.state["segments"]);
  EXPECT_TRUE(viaF8.shot.rgb == viaF3.shot.rgb);
}

// The key line keeps to its rows: the frame's top line runs whole beneath it, and the line
// names every key of the screen, Alt-F2 (inverted from x 384) and ESC (from x 512) included.
TEST(Optimization, TheKeyLineNamesEveryKeyAndLeavesTheFrame) {
  ScenarioRun run = runScenario(load("one") + "shot:open.png", {}, withModels);
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  RgbImage open = shotOf(run, "open.png");
  EXPECT_EQ(litPixels(open, 1, 639, 10, 10), 639) << "the frame's top line";
  for (int x : {384, 431, 512, 535}) EXPECT_TRUE(lit(open, x, 8)) << "an inverted key at x " << x;
  EXPECT_GT(litPixels(open, 440, 500, 1, 7), 40) << "the settings caption";
}

// The precision window's value and the parameter window's rows lie on the line above their
// frames (and the parameter rows 8 pixels apart): what they draw and type keeps to the rows of
// its glyphs, so the frames stay whole and no row cuts into the next.
TEST(Optimization, TheWindowsTextsLeaveTheirFramesAndTheRowsBelow) {
  ScenarioRun run = runScenario(load("tuning") + "F2 Enter shot:precision.png \"0.05\" shot:typing.png Esc "
                                "F6 6*Right Enter shot:open.png \"0\" Right shot:edited.png Down Down "
                                "\"1\" shot:last.png Esc Esc Esc state:end.json",
                                {}, [](const std::string& dir) {
                                  withZenkIns(dir);
                                  std::filesystem::copy_file(std::string(ZENK_SOURCE_DIR) + "/examples/TUNING.ZKM",
                                                             dir + "/TUNING.ZKM");
                                });
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  for (const char* shot : {"precision.png", "typing.png"})
    EXPECT_EQ(litPixels(shotOf(run, shot), 165, 475, 173, 173), 311) << shot << ": the inner frame under the value";
  // The lag's window (three rows, at x 279): its inner frame's top and bottom are the rows lit
  // from x 284 to 634 but not between the two frames.
  RgbImage open = shotOf(run, "open.png"), edited = shotOf(run, "edited.png"), last = shotOf(run, "last.png");
  std::vector<int> frameRows;
  for (int y = 11; y < 200; ++y)
    if (litPixels(open, 284, 634, y, y) == 351 && !lit(open, 281, y)) frameRows.push_back(y);
  ASSERT_EQ(frameRows.size(), 2u);
  const int top = frameRows[0] - 2, bottom = frameRows[1];
  ASSERT_EQ(bottom, top + 8 * 3 + 12);
  EXPECT_EQ(litPixels(last, 284, 634, bottom, bottom), 351) << "the frame under the last row while it is typed";
  const int row2 = top + 8 * 2 + 4, lowerX = 279 + 104 + 48;
  for (int y = row2; y <= row2 + 7; ++y)
    for (int x = lowerX + 8; x < lowerX + 96; ++x)  // past the cell where row 1's cursor blinks
      ASSERT_EQ(lit(open, x, y), lit(edited, x, y)) << "row 2's lower bound at " << x << "," << y;
  EXPECT_EQ(readState(run, "end.json")["optimization"]["variedCount"], 2);
}

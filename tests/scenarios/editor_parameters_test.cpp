// The parameter dialog end to end, opened with F4 and Enter on loaded blocks: number entry,
// the rule checks with their boxes and the field they make current, and the two screens of
// the transfer function and the table function.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "model_writer.h"
#include "scenario.h"

namespace {
// A first-order lag (k, T, y0) and a running minimum.
void withLagAndMinimum(const std::string& dir) {
  withZenkIns(dir);
  writeDiagramFile(dir + "/M.ZKM", {{BlockKind::FirstOrderLag, 0, 0, 200, 100, {1, 0.2f, 0}}, {BlockKind::RunningMinimum, 1, 0, 300, 100, {5}}},
                 {{247, 110, 300, 110, 1, 1}});
}

// K (s^0 b0) / (a0 s + a1) with m = 0, n = 1: m, K, b0, a0, a1, y0, y1.
void withTransferFunction(const std::string& dir) {
  withZenkIns(dir);
  writeDiagramFile(dir + "/M.ZKM", {{BlockKind::TransferFunctionBlock, 0, 0, 200, 100, {0, 2, 1, 1, 1, 0, 0}}},
                 {{247, 110, 300, 110, 1, 1}});
}

// A table function of 25 points (x = 0..24, y = 10 x): more than the dialog shows.
void withLongTable(const std::string& dir) {
  withZenkIns(dir);
  std::vector<float> p;
  for (int i = 0; i < 25; ++i) p.push_back(static_cast<float>(i));
  for (int i = 0; i < 25; ++i) p.push_back(static_cast<float>(10 * i));
  writeDiagramFile(dir + "/M.ZKM", {{52, 0, 0, 200, 100, p}}, {{247, 110, 300, 110, 1, 1}});
}

const std::string load = "Space F5 Enter \"m\" Enter ";
const std::string dialog = "F4 Enter ";  // the cursor is in free space: block 1 is selected

std::vector<float> paramsOf(const nlohmann::json& state, int block) {
  std::vector<float> p;
  for (const auto& v : state["blocks"][block - 1]["params"]) p.push_back(v.get<float>());
  return p;
}

// The keys typed after the dialog opened on block 1, and that block's parameters afterwards
// (m, K, b0..bm, a0..an, y0..yn for a transfer function; x1..xN, y1..yN for a table).
struct DialogCase {
  const char* keys;
  std::vector<float> params;
};

// Opens the dialog once for every case, each followed by the state dump caseN.json; `more`
// comes after the cases.
ScenarioRun runCases(const std::vector<DialogCase>& cases, void (*setUp)(const std::string&),
                     const std::string& more = "") {
  std::string script = load;
  for (size_t n = 0; n < cases.size(); ++n)
    script += dialog + cases[n].keys + " state:case" + std::to_string(n + 1) + ".json ";
  return runScenario(script + more, {}, setUp);
}

nlohmann::json caseState(const ScenarioRun& run, size_t n) {
  return readState(run, "case" + std::to_string(n + 1) + ".json");
}

bool shows(const ScenarioRun& run, const std::string& file, const std::string& text) {
  return readFileText(run.dir + "/" + file).find(text) != std::string::npos;
}
}  // namespace

TEST(ParameterDialog, TypedNumbersAndIgnoredKeysOnTheOrdinaryScreen) {
  const std::vector<DialogCase> cases = {
      {"\"3\" Esc", {1, 0.2f, 0}},                       // ESC keeps everything
      {"\"5.\" Enter", {5, 0.2f, 0}},                    // a trailing point
      {"\".5\" Enter", {0.5f, 0.2f, 0}},                 // a leading point
      {"\"1e3\" Enter", {1000, 0.2f, 0}},
      {"\"12\" Bksp Enter", {1, 0.2f, 0}},               // Backspace takes the 2 back
      {"\"a\" Left Right F1 Space \"7\" Enter", {7, 0.2f, 0}},  // keys of no meaning
      {"Up \"9\" Enter", {7, 0.2f, 9}},                  // Up from row 1 is the last row
      {"\"1-2\" Enter text:bad.txt Space Esc", {7, 0.2f, 9}},   // no number: the box
      {"Down \"0\" Up Enter text:rule.txt Space \"4\" Enter", {7, 4, 9}},
  };
  ScenarioRun run = runCases(cases, withLagAndMinimum, "F4 Right Enter Enter state:minimum.json");
  EXPECT_EQ(run.exitCode, 3) << run.stderrText;
  for (size_t n = 0; n < cases.size(); ++n) {
    nlohmann::json s = caseState(run, n);
    EXPECT_EQ(paramsOf(s, 1), cases[n].params) << cases[n].keys;
    EXPECT_EQ(s["screen"], "graphics") << cases[n].keys;
  }
  EXPECT_EQ(caseState(run, 0)["modelSaved"], 1);  // a cancelled dialog changes nothing
  EXPECT_EQ(caseState(run, 1)["modelSaved"], 0);
  EXPECT_TRUE(shows(run, "bad.txt", "This is not a valid number"));
  // T = 0 fails its rule; the box makes row 2 current, where the 4 goes.
  EXPECT_TRUE(shows(run, "rule.txt", "The time constant (delay) must not be 0."));
  // The running minimum's value is set by the dialog, whatever it was.
  EXPECT_EQ(paramsOf(readState(run, "minimum.json"), 2), std::vector<float>{1e38f});
}

TEST(ParameterDialog, TransferFunctionDegreesThenCoefficients) {
  const std::vector<DialogCase> cases = {
      // Only K changes: every coefficient and the count stay.
      {"Enter \"5\" Enter", {0, 5, 1, 1, 1, 0, 0}},
      // n = 0 and m = 1: two boxes in turn, then row 1 is current; the new n resets K and the
      // coefficients, which are typed anew.
      {"\"1\" Down \"0\" Enter text:n0.txt Space text:m1.txt Space \"0\" Down \"2\" Enter "
       "\"3\" Down \"1\" Right \"1\" Down \"2\" Down \"1\" Enter",
       {0, 3, 1, 1, 2, 1, 0, 0, 0}},
      // a0 = 0 is refused and makes column 2 current at the same index.
      {"Enter Down Right \"0\" Enter text:a0.txt Space \"2\" Enter", {0, 3, 1, 2, 2, 1, 0, 0, 0}},
      // ESC on the second screen after a new degree: the block keeps its parameters.
      {"Down \"1\" Enter Esc", {0, 3, 1, 2, 2, 1, 0, 0, 0}},
      {"Down \"21\" Enter text:n21.txt Space Esc", {0, 3, 1, 2, 2, 1, 0, 0, 0}},
      // m = 2 > n = 1 makes row 1 current; m = 1 there, then a0 = 4 on the cleared screen.
      {"\"2\" Down \"1\" Enter text:m2.txt Space \"1\" Enter Down Right \"4\" Enter",
       {1, 1, 0, 0, 4, 0, 0, 0}},
      // Up from K is b1 (b_m), Left from b1 goes round to Y1, Right from Y1 back to b1 and
      // on to a1.
      {"Enter Up \"6\" Left \"7\" Right Right \"8\" Enter", {1, 1, 0, 6, 4, 8, 0, 7}},
  };
  ScenarioRun run = runCases(cases, withTransferFunction);
  EXPECT_EQ(run.exitCode, 3) << run.stderrText;
  for (size_t n = 0; n < cases.size(); ++n)
    EXPECT_EQ(paramsOf(caseState(run, n), 1), cases[n].params) << cases[n].keys;
  EXPECT_TRUE(shows(run, "n0.txt", "the denominator degree n must be at"));
  EXPECT_TRUE(shows(run, "m1.txt", "greater than the denominator degree n."));
  EXPECT_TRUE(shows(run, "a0.txt", "The denominator coefficient a0"));
  EXPECT_TRUE(shows(run, "n21.txt", "greater than 20."));
  EXPECT_TRUE(shows(run, "m2.txt", "greater than the denominator degree n."));
}

TEST(ParameterDialog, TableFunctionPointsAndTheirOrder) {
  const std::vector<DialogCase> cases = {  // no params: the 25 loaded points
      // The 25 points open as their first 20; ESC keeps all 25.
      {"text:count.txt Enter text:points.txt Esc", {}},
      // 25 points are refused, row 1 stays current; 4 new points, equal neighbours pass.
      {"\"25\" Enter text:n25.txt Space \"4\" Enter \"0\" Down \"1\" Down \"1\" Down \"2\" "
       "Right \"5\" Enter",
       {0, 1, 1, 2, 0, 0, 0, 5}},
      // x = 0, 2, 1, 2: x3 becomes current; x = 0, 2, 3, 2: x4; then 0, 2, 3, 4 passes.
      {"Enter Down \"2\" Enter text:x3.txt Space \"3\" Enter Space \"4\" Enter",
       {0, 2, 3, 4, 0, 0, 0, 5}},
  };
  ScenarioRun run = runCases(cases, withLongTable);
  EXPECT_EQ(run.exitCode, 3) << run.stderrText;
  for (size_t n = 0; n < cases.size(); ++n) {
    std::vector<float> p = paramsOf(caseState(run, n), 1);
    if (cases[n].params.empty()) {
      ASSERT_EQ(p.size(), 50u) << cases[n].keys;
      EXPECT_EQ(p[24], 24);
      EXPECT_EQ(p[49], 240);
    } else {
      EXPECT_EQ(p, cases[n].params) << cases[n].keys;
    }
  }
  EXPECT_TRUE(shows(run, "count.txt", "= 20"));
  EXPECT_TRUE(shows(run, "points.txt", "x20="));
  EXPECT_FALSE(shows(run, "points.txt", "x21="));
  EXPECT_TRUE(shows(run, "n25.txt", "The number of points N must be 1 to 20."));
  EXPECT_TRUE(shows(run, "x3.txt", "The x values of the table must not"));
}

TEST(ParameterDialog, ANewBlockRefusedAtTheEndOfTheLineIsNotPlaced) {
  // F2 places a lag in free space (its output line is drawn); a constant, which has no input,
  // is refused at the line's end on its first typed character; after Up turns the line, a
  // lag is refused on Enter; turned right again, a lag is placed.
  ScenarioRun run = runScenario("Space F2 Right Right Enter Enter Down Enter \"5\" text:source.txt "
                                "Space state:source.json Esc Up F2 Up Enter Enter "
                                "text:vertical.txt Space state:vertical.json Esc Right F2 Enter "
                                "Enter state:placed.json",
                                {}, withZenkIns);
  EXPECT_EQ(run.exitCode, 3) << run.stderrText;
  EXPECT_TRUE(shows(run, "source.txt", "A block without an input (a source) cannot be placed"));
  EXPECT_TRUE(shows(run, "vertical.txt", "A block can only be placed at the end of a horizontal"));
  nlohmann::json source = readState(run, "source.json");
  EXPECT_EQ(source["screen"], "graphics");  // the refusal ends the dialog
  EXPECT_EQ(source["blocks"].size(), 1u);
  EXPECT_EQ(readState(run, "vertical.json")["blocks"].size(), 1u);
  nlohmann::json placed = readState(run, "placed.json");
  ASSERT_EQ(placed["blocks"].size(), 2u);
  EXPECT_EQ(placed["blocks"][1]["input1"], 1);
}

// The guide's first diagram (docs/getting-started.md), built from an empty screen with the
// keys of examples/first-diagram.keys, run from the simulation menu, saved with F5 and
// simulated by `zenk simulate`.
#include <gtest/gtest.h>
#include <cmath>
#include <fstream>
#include "batch_run.h"
#include "scenario.h"

TEST(FirstDiagram, TheTutorialKeysBuildAFeedbackLoopWhoseRunIsExact) {
  const std::string keys = readFileText(std::string(ZENK_SOURCE_DIR) + "/examples/first-diagram.keys");
  ASSERT_FALSE(keys.empty());
  ScenarioRun built = runScenario(keys, {}, withZenkIns);
  ASSERT_EQ(built.exitCode, 0) << built.stderrText;  // saved, so the last ESC ends at once
  const nlohmann::json& blocks = built.state["blocks"];
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0], nlohmann::json({{"type", BlockKind::Constant}, {"input1", 0}, {"input2", 0}, {"x", 63},
                                       {"y", 23}, {"params", {2.0}}}));
  EXPECT_EQ(blocks[1]["input1"], 1);  // the step minus
  EXPECT_EQ(blocks[1]["input2"], 3);  // the integrator fed back
  EXPECT_EQ(blocks[2]["input1"], 2);
  EXPECT_EQ(blocks[2]["params"], nlohmann::json({0.5, 0.0}));
  EXPECT_EQ(built.state["modelSaved"], 1);
  // The run from the simulation menu: tK set to 10, the charts on the integrator and the step.
  EXPECT_EQ(built.state["settings"]["tK"], 10.0);
  EXPECT_EQ(built.state["simulation"]["plotBlocks"], nlohmann::json({3, 1}));
  EXPECT_EQ(built.state["results"]["exist"], true);
  EXPECT_EQ(built.state["results"]["pointCount"], 100);

  // The guide's command: a row a second, with 0.786938608 at t = 1.
  BatchRun run = runSimulate({built.dir + "/LOOP.ZKM", "--tk", "10", "--points", "11"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  CsvTable t = parseCsv(run.stdoutText);
  const int y = t.column("3 Integrator"), e = t.column("2 Difference");
  ASSERT_GE(y, 0);
  ASSERT_GE(e, 0);
  ASSERT_EQ(t.rows.size(), 11u);
  EXPECT_EQ(t.rows[1][0], 1.0);
  EXPECT_FLOAT_EQ(static_cast<float>(t.rows[1][y]), 0.786938608f);
  for (const std::vector<double>& row : t.rows) {
    const double exact = 2 * (1 - std::exp(-row[0] / 2));
    EXPECT_NEAR(row[y], exact, 1e-6) << "t = " << row[0];
    EXPECT_NEAR(row[e], 2 - exact, 1e-6) << "t = " << row[0];
  }
}

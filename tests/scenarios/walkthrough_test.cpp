// The guide's walk-throughs as their key scripts in examples/, run from the folder above
// examples/ as the guide has the user do; what each promises is checked at its end.
#include <gtest/gtest.h>
#include <filesystem>
#include "scenario.h"

namespace fs = std::filesystem;

namespace {
const std::string examples = std::string(ZENK_SOURCE_DIR) + "/examples";

void withExamplesFolder(const std::string& dir) {
  withZenkIns(dir);
  fs::copy(examples, dir + "/examples");
}

ScenarioRun walkThrough(const std::string& script, const std::string& more = "") {
  return runScenario(readFileText(examples + "/" + script) + "\n" + more, {}, withExamplesFolder);
}

// The walk-through leaves the example files as they were: no key of it saves.
void expectExamplesKept(const ScenarioRun& run) {
  for (const char* name : {"LAG.ZKM", "PILOOP.ZKM", "TUNING.ZKM"})
    EXPECT_EQ(readFileText(run.dir + "/examples/" + name), readFileText(examples + "/" + name))
        << name;
  EXPECT_FALSE(fs::exists(run.dir + "/examples/LAG.BAK"));
}
}  // namespace

TEST(WalkThrough, LoadingOnAnEmptyDiagramAndOverALoadedOne) {
  ScenarioRun run = walkThrough("load-example.keys");
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;  // it ends in the editor, waiting for a key
  EXPECT_EQ(run.state["blocks"].size(), 6u);      // PILOOP's, not LAG's two
  EXPECT_EQ(run.state["blocks"][2]["type"], BlockKind::Gain);
  expectExamplesKept(run);
}

TEST(WalkThrough, TuningFindsTheGainsTheGuideQuotesAndF4ShowsThem) {
  ScenarioRun run = walkThrough("tuning.keys", "F4 Right Right Enter text:kp.txt Esc");
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  const nlohmann::json& o = run.state["optimization"];
  EXPECT_EQ(o["runCount"], 64);
  EXPECT_NEAR(o["bestCriterion"].get<double>(), 0.0814, 5e-5);
  EXPECT_NEAR(run.state["blocks"][2]["params"][0].get<double>(), 3.10, 0.005);  // kp
  EXPECT_NEAR(run.state["blocks"][3]["params"][0].get<double>(), 0.80, 0.005);  // ki
  const std::string kp = readFileText(run.dir + "/kp.txt");
  EXPECT_NE(kp.find("GAIN"), std::string::npos) << kp;
  EXPECT_NE(kp.find("3.10"), std::string::npos) << kp;
  expectExamplesKept(run);
}

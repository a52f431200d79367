// The adapter's test picture, driven end to end through the headless backend.
#include <gtest/gtest.h>
#include "scenario.h"

TEST(TestPicture, EscEndsTheProgram) {
  // The end shot is written on a normal quit too, not only when the keys run out.
  ScenarioRun run = runScenario("Esc");
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(run.shot.width, 640);
  EXPECT_EQ(run.shot.height, 200);
}

TEST(TestPicture, ScriptRunningOutGivesCode3AndTheEndFiles) {
  ScenarioRun run = runScenario("Tab");
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.state["screen"], "text");
  EXPECT_NE(run.text.find("text screen test page"), std::string::npos) << run.text;
  // One newline for each of the 25 text rows.
  EXPECT_EQ(std::count(run.text.begin(), run.text.end(), '\n'), 25);
}

TEST(TestPicture, ShotsAtScriptPoints) {
  // The first Tab leads to the text page and the second back to graphics, so each file captures a
  // different moment.
  ScenarioRun run = runScenario("shot:g.png Tab text:t.txt Tab state:s.json Esc");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(readFileText(run.dir + "/t.txt").find("test page"), std::string::npos);
  EXPECT_NE(readFileText(run.dir + "/s.json").find("\"graphics\""), std::string::npos);
  EXPECT_FALSE(readFileText(run.dir + "/g.png").empty());
}

TEST(TestPicture, BadTokenIsRefusedBeforeTheRun) {
  ScenarioRun run = runScenario("Tab\nEsc F13");
  EXPECT_EQ(run.exitCode, 1);
  // Position is line:column, both from 1: F13 follows "Esc " on the second line, hence 2:5. The
  // valid Tab before it isn't played either, so no end text exists.
  EXPECT_NE(run.stderrText.find("2:5: unknown token 'F13'"), std::string::npos) << run.stderrText;
  EXPECT_TRUE(run.text.empty());
}

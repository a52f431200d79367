// Signal lines end to end: drawing, turning, retracting, branching with F3, connecting into
// free inputs, and the commands that end the line being drawn.
#include <gtest/gtest.h>
#include <fstream>
#include "platform/png_file.h"
#include "scenario.h"

namespace {
ScenarioRun run(const std::string& keys, int exitCode = 3) {
  ScenarioRun r = runScenario("Space " + keys, {}, withZenkIns);
  EXPECT_EQ(r.exitCode, exitCode) << r.stderrText;
  return r;
}

nlohmann::json segment(int x1, int y1, int x2, int y2) {
  return {{"x1", x1}, {"y1", y1}, {"x2", x2}, {"y2", y2}};
}
nlohmann::json stored(int x1, int y1, int x2, int y2, int source, int direction) {
  nlohmann::json s = segment(x1, y1, x2, y2);
  s["source"] = source;
  s["direction"] = direction;
  return s;
}

RgbImage shot(const ScenarioRun& r, const std::string& name) {
  RgbImage image;
  EXPECT_TRUE(readPng(r.dir + "/" + name, image)) << name;
  return image;
}

// Block 1 (kind 3, its parameters accepted as they are) at (63, 23)-(122, 43); ESC leaves
// its output line being drawn from (122, 33), the cursor at its end (157, 33).
const std::string firstBlock = "F2 Right Right Enter Enter Esc ";
// The same with the stub stored by F3 and block 2 placed 80 columns further on in free space,
// of the selected kind after `choose`; its own stub is stored too. The cursor ends back on
// block 1's stub end.
std::string twoBlocks(const std::string& choose, int back) {
  return firstBlock + "F3 8*Right F2 " + choose + " Enter Enter Esc F3 " + std::to_string(back) +
         "*Left ";
}
}  // namespace

TEST(EditorLines, TurningStoresTheSegmentAndRetractingStopsAtItsStart) {
  ScenarioRun r = run(firstBlock + "2*Right Up state:turned.json Up state:up.json Down "
                      "state:back.json Down state:beep.json");
  nlohmann::json turned = readState(r, "turned.json");
  ASSERT_EQ(turned["segments"].size(), 1u);  // the first Up only turns
  EXPECT_EQ(turned["segments"][0], stored(122, 33, 177, 33, 1, 1));
  EXPECT_EQ(turned["cursor"], nlohmann::json({{"x", 177}, {"y", 33}, {"shape", 3}}));
  EXPECT_EQ(turned["alerts"].back(), 0);
  nlohmann::json up = readState(r, "up.json");
  EXPECT_EQ(up["editor"]["segment"], segment(177, 33, 177, 30));
  EXPECT_EQ(up["editor"]["lineDirection"], 3);
  // Down retracts to the start, and then only beeps: no turning back at a corner.
  EXPECT_EQ(readState(r, "back.json")["editor"]["segment"], segment(177, 33, 177, 33));
  nlohmann::json beep = readState(r, "beep.json");
  EXPECT_EQ(beep["editor"]["segment"], segment(177, 33, 177, 33));
  EXPECT_EQ(beep["editor"]["lineDirection"], 3);
  EXPECT_EQ(beep["alerts"].size(), readState(r, "back.json")["alerts"].size() + 1);
  EXPECT_EQ(beep["segments"].size(), 1u);
}

TEST(EditorLines, LeftRetractsTheStubTenColumnsAStepUntilItsStart) {
  ScenarioRun r = run(firstBlock + "3*Right 2*Left state:r1.json 4*Left state:r2.json "
                      "Left state:r3.json shot:r3.png Left state:r4.json");
  EXPECT_EQ(readState(r, "r1.json")["editor"]["segment"], segment(122, 33, 167, 33));
  EXPECT_EQ(readState(r, "r2.json")["editor"]["segment"], segment(122, 33, 127, 33));
  EXPECT_EQ(readState(r, "r3.json")["editor"]["segment"], segment(122, 33, 122, 33));
  nlohmann::json r4 = readState(r, "r4.json");
  EXPECT_EQ(r4["editor"]["segment"], segment(122, 33, 122, 33));
  EXPECT_EQ(r4["alerts"].back(), 0);
  EXPECT_EQ(r4["editor"]["lineDirection"], 1);
  EXPECT_EQ(r4["segments"].size(), 0u);
  const RgbImage r3 = shot(r, "r3.png");
  EXPECT_FALSE(lit(r3, 150, 33));  // the retracted line is gone from the screen
  EXPECT_FALSE(lit(r3, 185, 33));
}

TEST(EditorLines, F3BranchesFromAStoredLineAndEndsTheLine) {
  // F3 with no stored line does nothing; off the line it gives alert 10; on the middle of
  // the stub one row below the cursor it moves the cursor down onto it.
  ScenarioRun r = run("F3 state:none.json " + firstBlock + "F3 state:ended.json shot:ended.png "
                      "10*Down F3 state:off.json Space 10*Up 2*Left chr:56 F3 "
                      "state:branch.json shot:branch.png Down 5*Down F3 state:done.json");
  EXPECT_EQ(readState(r, "none.json")["alerts"], nlohmann::json::array({-1}));
  nlohmann::json ended = readState(r, "ended.json");
  EXPECT_EQ(ended["lineMode"], 0);
  EXPECT_EQ(ended["segments"][0], stored(122, 33, 157, 33, 1, 1));
  EXPECT_EQ(readState(r, "off.json")["alerts"].back(), 10);
  nlohmann::json branch = readState(r, "branch.json");
  EXPECT_EQ(branch["lineMode"], 1);
  EXPECT_EQ(branch["cursor"], nlohmann::json({{"x", 137}, {"y", 33}, {"shape", 1}}));
  EXPECT_EQ(branch["editor"]["lineSource"], 1);
  EXPECT_EQ(branch["editor"]["segment"], segment(137, 33, 137, 33));
  // The F3 caption (columns 150 to 184 of the bar) shows inverted while the line is drawn.
  int normal = 0, inverted = 0;
  const RgbImage endedShot = shot(r, "ended.png"), branchShot = shot(r, "branch.png");
  for (int y = 0; y <= 8; ++y)
    for (int x = 152; x <= 182; ++x) {
      normal += lit(endedShot, x, y);
      inverted += lit(branchShot, x, y);
    }
  EXPECT_EQ(inverted, 31 * 9 - normal);
  // The branch carries block 1's output downwards.
  nlohmann::json done = readState(r, "done.json");
  EXPECT_EQ(done["lineMode"], 0);
  ASSERT_EQ(done["segments"].size(), 2u);
  EXPECT_EQ(done["segments"][1], stored(137, 33, 137, 48, 1, 4));
  EXPECT_EQ(done["editor"]["lineSource"], 0);
}

TEST(EditorLines, AOneInputBlockTakesOneLineAndRefusesTheNext) {
  // Block 2 (kind 3) at (237, 23)-(296, 43). The first line runs straight into its left edge;
  // the second runs below it and turns up into its bottom edge.
  ScenarioRun r = run(twoBlocks("", 17) + "F3 8*Right state:one.json 8*Left F3 Down 9*Down "
                      "Right 10*Right Up 6*Up state:refused.json Space shot:open.png "
                      "state:open.json");
  nlohmann::json one = readState(r, "one.json");
  EXPECT_EQ(one["blocks"][1]["input1"], 1);
  EXPECT_EQ(one["lineMode"], 0);
  EXPECT_EQ(one["segments"].back(), stored(157, 33, 237, 33, 1, 1));
  EXPECT_EQ(one["alerts"].back(), 0);
  nlohmann::json refused = readState(r, "refused.json");
  EXPECT_EQ(refused["alerts"].back(), 12);
  nlohmann::json open = readState(r, "open.json");
  EXPECT_EQ(open["blocks"][1]["input1"], 1);
  EXPECT_EQ(open["blocks"][1]["input2"], 0);
  EXPECT_EQ(open["lineMode"], 1);  // the line stays open without its last piece
  EXPECT_EQ(open["editor"]["segment"], segment(257, 60, 257, 60));
  EXPECT_EQ(open["cursor"]["y"], 60);
  EXPECT_EQ(open["segments"].size(), one["segments"].size() + 2);  // down, then right
  const RgbImage shotRefused = shot(r, "open.png");
  EXPECT_TRUE(lit(shotRefused, 200, 60));   // stored pieces stay drawn
  EXPECT_FALSE(lit(shotRefused, 257, 50));  // the refused piece is gone
}

TEST(EditorLines, ATwoInputBlockTakesTwoLinesAndRefusesAThird) {
  // Block 2 is a sum (kind 24, the fourth of chooser row 4) at (237, 23)-(284, 43).
  ScenarioRun r = run(twoBlocks("Down Down Down Right", 16) +
                      "F3 8*Right state:first.json 8*Left F3 Down 5*Down Right 10*Right Up 2*Up "
                      "state:second.json 10*Left 3*Up F3 Up 5*Up Right 10*Right Down 2*Down "
                      "state:third.json Space state:open.json");
  nlohmann::json first = readState(r, "first.json");
  EXPECT_EQ(first["blocks"][1]["type"], BlockKind::Sum);
  EXPECT_EQ(first["blocks"][1]["input1"], 1);
  EXPECT_EQ(first["blocks"][1]["input2"], 0);
  nlohmann::json second = readState(r, "second.json");
  EXPECT_EQ(second["blocks"][1]["input2"], 1);
  EXPECT_EQ(second["segments"].back(), stored(257, 48, 257, 43, 1, 3));  // to the bottom edge
  EXPECT_EQ(second["lineMode"], 0);
  EXPECT_EQ(readState(r, "third.json")["alerts"].back(), 12);
  nlohmann::json open = readState(r, "open.json");
  EXPECT_EQ(open["blocks"][1]["input1"], 1);
  EXPECT_EQ(open["blocks"][1]["input2"], 1);
  EXPECT_EQ(open["lineMode"], 1);
  EXPECT_EQ(open["editor"]["segment"], segment(257, 18, 257, 18));
}

TEST(EditorLines, RedrawingScrollingFilesAndQuittingEndTheLineFirst) {
  // The line is drawn 30 columns past block 1's stub, then each command stores it.
  const std::string drawn = firstBlock + "3*Right ";
  for (const char* command : {"F6", "End", "F5 Esc"}) {
    ScenarioRun r = run(drawn + command);
    EXPECT_EQ(r.state["lineMode"], 0) << command;
    EXPECT_EQ(r.state["cursor"]["shape"], 0) << command;
    ASSERT_EQ(r.state["segments"].size(), 1u) << command;
    EXPECT_EQ(r.state["segments"][0], stored(122, 33, 187, 33, 1, 1)) << command;
  }
  // Saved from the quit menu, the file holds the line: a file without one cannot be loaded.
  ScenarioRun quit = run(drawn + "Esc Up Enter \"q\" Enter", 0);
  const std::string file = readFileText(quit.dir + "/Q.ZKM");
  ASSERT_GE(file.size(), 4u);
  EXPECT_EQ(file[0], 1);  // one block
  EXPECT_EQ(file[2], 1);  // one segment
}

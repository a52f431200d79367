// Placing blocks end to end: the chooser in the strip, the room test, chains built with
// repeated Enter, and blocks placed at the end of a branch.
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include "platform/png_file.h"
#include "scenario.h"

namespace {
ScenarioRun run(const std::string& keys) {
  ScenarioRun r = runScenario("Space " + keys, {}, withZenkIns);
  EXPECT_EQ(r.exitCode, 3) << r.stderrText;
  return r;
}

// The chooser's selection in a state dump: row, column, strip position, first row.
std::vector<int> selection(const nlohmann::json& s) {
  const nlohmann::json& e = s["editor"];
  return {e["chooserRow"].get<int>(), e["chooserColumn"].get<int>(),
          e["chooserPosition"].get<int>(), e["chooserFirstRow"].get<int>()};
}

}  // namespace

TEST(EditorPlacing, ThreeEntersBuildAChainEachFedByTheOneBefore) {
  // Kind 3 is the third of chooser row 1; the cursor starts at (63, 33). Each Enter places a
  // block, the next one accepts its parameters.
  ScenarioRun r = run("F2 Right Right 6*Enter state:chain.json Esc state:left.json F3");
  nlohmann::json s = readState(r, "chain.json");
  ASSERT_EQ(s["blocks"].size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s["blocks"][i]["type"], BlockKind::FirstOrderLag);
    EXPECT_EQ(s["blocks"][i]["input1"], i);  // 0, then the block before
    EXPECT_EQ(s["blocks"][i]["x"], 63 + 94 * i);  // picture 59 wide, then 35 of line
    EXPECT_EQ(s["blocks"][i]["y"], 23);
  }
  ASSERT_EQ(s["segments"].size(), 2u);  // the stubs that reached the next block
  EXPECT_EQ(s["segments"][1], nlohmann::json({{"x1", 216}, {"y1", 33}, {"x2", 251}, {"y2", 33},
                                               {"source", 2}, {"direction", 1}}));
  EXPECT_EQ(s["editor"]["lineSource"], 3);
  EXPECT_EQ(s["editor"]["segment"], nlohmann::json({{"x1", 310}, {"y1", 33}, {"x2", 345}, {"y2", 33}}));
  EXPECT_EQ(s["cursor"]["x"], 345);
  EXPECT_EQ(s["modelSaved"], 0);
  // ESC leaves the last block's output line being drawn; F3 stores it and ends it.
  nlohmann::json left = readState(r, "left.json");
  EXPECT_EQ(left["lineMode"], 1);
  EXPECT_EQ(left["cursor"]["shape"], 1);
  EXPECT_EQ(r.state["lineMode"], 0);
  EXPECT_EQ(r.state["cursor"]["shape"], 0);
  EXPECT_EQ(r.state["segments"].size(), 3u);
  EXPECT_EQ(r.state["editor"]["lineSource"], 0);
}

TEST(EditorPlacing, ChooserKeysMoveTheSelectionAndScrollTheStripRows) {
  struct Case {
    const char* keys;
    std::vector<int> selection;  // row, column, position, first row
  };
  const Case cases[] = {
      {"", {1, 1, 1, 1}},
      {"Up", {1, 1, 1, 1}},                  // nothing above row 1
      {"Left", {1, 10, 1, 1}},               // wraps to the row's last kind
      {"Left Right", {1, 1, 1, 1}},
      {"Down Left", {2, 11, 2, 1}},          // the last kind of row 2 (49)
      {"Down Down", {3, 1, 2, 2}},           // the strip scrolls by one row
      {"Down Down Up", {2, 1, 1, 2}},
      {"End", {5, 10, 2, 4}},                // kind 42
      {"End Down", {5, 10, 2, 4}},           // nothing below row 5
      {"End Home", {1, 1, 1, 1}},            // kind 1
      {"PgDn", {3, 1, 1, 3}},
      {"PgDn PgDn", {5, 1, 1, 5}},           // rows 5 and 6: only row 5 is seen
      {"PgDn PgDn PgDn", {5, 1, 1, 5}},      // from first row 5 as Down: nothing
      {"PgDn PgDn PgUp", {3, 1, 1, 3}},
      {"PgDn PgUp", {1, 1, 1, 1}},
      {"Down Down PgUp", {2, 1, 1, 2}},      // from first row 2 as Up
      {"Down Down Down 11*Right Up", {3, 9, 1, 3}},  // row 4's 12th kind, limited to row 3's 9
      {"Ins Del Bksp Tab chr:120 F5 F10", {1, 1, 1, 1}},  // keys that mean nothing here
  };
  auto stateFile = [](size_t i) { return std::to_string(i).append(".json"); };
  std::string keys;
  for (size_t i = 0; i < std::size(cases); ++i)
    keys.append("F2 ").append(cases[i].keys).append(" state:").append(stateFile(i)).append(" Home Esc ");
  ScenarioRun r = run(keys);
  for (size_t i = 0; i < std::size(cases); ++i) {
    nlohmann::json s = readState(r, stateFile(i));
    EXPECT_EQ(selection(s), cases[i].selection) << cases[i].keys;
    EXPECT_EQ(s["blocks"].size(), 0u) << cases[i].keys;
  }
  // ESC without placing anything leaves line drawing off and the diagram untouched.
  EXPECT_EQ(r.state["lineMode"], 0);
  EXPECT_EQ(r.state["cursor"]["shape"], 0);
  EXPECT_EQ(r.state["modelSaved"], 1);
  EXPECT_EQ(r.state["alerts"], nlohmann::json::array({-1}));
}

TEST(EditorPlacing, F2ShowsTheStripRowsThatHoldTheRememberedSelection) {
  // Kind 42, the tenth of row 5, sits in the lower strip row at column 3 + 9 * 49 = 444.
  ScenarioRun r = run("F2 End Esc shot:closed.png F2 shot:open.png Esc shot:main.png F6 F2 "
                      "state:hidden.json shot:hiddenOpen.png Esc state:rehidden.json");
  RgbImage closed, open, main, hiddenOpen;
  ASSERT_TRUE(readPng(r.dir + "/closed.png", closed));
  ASSERT_TRUE(readPng(r.dir + "/open.png", open));
  ASSERT_TRUE(readPng(r.dir + "/main.png", main));
  ASSERT_TRUE(readPng(r.dir + "/hiddenOpen.png", hiddenOpen));
  const int x1 = 444, y1 = 176, x2 = 491, y2 = 196;
  const int normal = litIn(closed, x1, y1, x2, y2);
  const int area = (x2 - x1 + 1) * (y2 - y1 + 1);
  EXPECT_GT(normal, 0);                                     // row 5 stays shown after ESC
  EXPECT_EQ(litIn(open, x1, y1, x2, y2), area - normal);    // highlighted: inverted
  EXPECT_EQ(litIn(hiddenOpen, x1, y1, x2, y2), area - normal);
  EXPECT_EQ(main.rgb, closed.rgb);
  // The chooser's key help replaces the menu bar while it is open.
  EXPECT_NE(litIn(open, 0, 0, 639, 9), litIn(main, 0, 0, 639, 9));
  // F2 shows a hidden strip for its duration only.
  EXPECT_EQ(readState(r, "hidden.json")["stripShown"], 0);
  EXPECT_EQ(readState(r, "rehidden.json")["stripShown"], 0);
  EXPECT_EQ(r.state["stripShown"], 0);
}

TEST(EditorPlacing, NoRoomAtTheCursorGivesAlert2AndPlacesNothing) {
  // 33 + 35 rows puts the cursor at 138: a picture 20 rows high reaches below the area (147).
  // 56 columns to the right (623) leaves no room for the picture and its line.
  ScenarioRun r = run("35*Down F2 Enter state:low.json Space Esc 35*Up 56*Right F2 Enter "
                      "state:right.json Space Esc");
  nlohmann::json low = readState(r, "low.json"), right = readState(r, "right.json");
  EXPECT_EQ(low["cursor"]["y"], 138);
  EXPECT_EQ(low["alerts"].back(), 2);
  EXPECT_EQ(right["cursor"]["x"], 623);
  EXPECT_EQ(right["alerts"].back(), 2);
  EXPECT_EQ(r.state["blocks"].size(), 0u);
  EXPECT_EQ(r.state["lineMode"], 0);
  EXPECT_EQ(r.state["modelSaved"], 1);
}

TEST(EditorPlacing, F1ShowsTheHelpOfTheSelectedKindAndTheChooserStaysOpen) {
  ScenarioRun r =
      run("F2 Right Right shot:before.png F1 shot:help.png Space shot:after.png Enter Enter");
  RgbImage before, help, after;
  ASSERT_TRUE(readPng(r.dir + "/before.png", before));
  ASSERT_TRUE(readPng(r.dir + "/help.png", help));
  ASSERT_TRUE(readPng(r.dir + "/after.png", after));
  EXPECT_NE(help.rgb, before.rgb);
  EXPECT_EQ(after.rgb, before.rgb);
  EXPECT_EQ(r.state["blocks"].size(), 1u);  // Enter still places: the chooser was open
  EXPECT_EQ(r.state["blocks"][0]["type"], BlockKind::FirstOrderLag);
}

TEST(EditorPlacing, F2OnAStoredLineBranchesItAndTheBlockTakesItsSource) {
  // Block 1's stub (122..157 on row 33) is stored by F3; the cursor goes 2 rows below its
  // middle, then F2 moves it onto the line and Enter places the block there.
  ScenarioRun r = run("F2 Right Right Enter Enter Esc F3 2*Left 2*chr:50 F2 state:branch.json "
                      "Enter Enter state:placed.json");
  nlohmann::json branch = readState(r, "branch.json"), placed = readState(r, "placed.json");
  EXPECT_EQ(branch["editor"]["lineSource"], 1);
  EXPECT_EQ(branch["cursor"], nlohmann::json({{"x", 137}, {"y", 33}, {"shape", 1}}));
  ASSERT_EQ(placed["blocks"].size(), 2u);
  EXPECT_EQ(placed["blocks"][1]["input1"], 1);
  EXPECT_EQ(placed["blocks"][1]["x"], branch["cursor"]["x"]);
  EXPECT_EQ(placed["editor"]["lineSource"], 2);
}

TEST(EditorPlacing, ABlockTheDialogRefusesOrCancelsIsNotPlaced) {
  // A constant (no input) at the end of block 1's line, any block at the end of a vertical
  // line, and ESC in the dialog: each leaves the diagram and the line as they were.
  // Down keeps the column: the constant is the third of row 2.
  ScenarioRun r = run("F2 Right Right Enter Enter Down Enter Enter Space state:source.json Up "
                      "Enter Esc state:cancelled.json Esc Up F2 Enter Enter Space "
                      "state:vertical.json Esc F3");
  for (const char* file : {"source.json", "cancelled.json", "vertical.json"}) {
    nlohmann::json s = readState(r, file);
    EXPECT_EQ(s["blocks"].size(), 1u) << file;
    EXPECT_EQ(s["lineMode"], 1) << file;
    EXPECT_EQ(s["editor"]["lineSource"], 1) << file;
    EXPECT_EQ(s["screen"], "graphics") << file;
  }
  EXPECT_EQ(readState(r, "cancelled.json")["cursor"]["shape"], 1);
  nlohmann::json vertical = readState(r, "vertical.json");
  EXPECT_EQ(vertical["cursor"]["shape"], 3);
  EXPECT_EQ(vertical["editor"]["lineDirection"], 3);
  EXPECT_EQ(r.state["segments"].size(), 1u);  // the stub; the turn stored nothing new
}

TEST(EditorPlacing, F2DoesNotBringTheStripOverTheCursor) {
  ScenarioRun r = run("F6 40*Down F2 state:refused.json Space 40*Up F2 state:open.json Esc");
  nlohmann::json refused = readState(r, "refused.json"), open = readState(r, "open.json");
  EXPECT_EQ(refused["alerts"].back(), 11);
  EXPECT_EQ(refused["lineMode"], 0);
  EXPECT_EQ(refused["stripShown"], 0);
  EXPECT_EQ(open["lineMode"], 1);
  EXPECT_EQ(r.state["lineMode"], 0);
  EXPECT_EQ(r.state["stripShown"], 0);
}

TEST(EditorPlacing, TheCursorNearTheHiddenStripLeavesNoTraceInIt) {
  // With the strip hidden, F2 on a line at row 147: the cursor's arrow reaches into the strip
  // rows while the chooser is open; ESC and F3 end the branch, F6 shows the strip again.
  ScenarioRun r = run("shot:start.png F6 F2 Right Right 2*Enter Esc Down 38*Down Right 3*Right F3 "
                      "Left chr:56 chr:56 F2 state:open.json Esc F3 3*Up F6 shot:shown.png");
  nlohmann::json open = readState(r, "open.json");
  EXPECT_EQ(open["cursor"], nlohmann::json({{"x", 177}, {"y", 147}, {"shape", 1}}));
  EXPECT_EQ(r.state["stripShown"], 1);
  RgbImage start, shown;
  ASSERT_TRUE(readPng(r.dir + "/start.png", start));
  ASSERT_TRUE(readPng(r.dir + "/shown.png", shown));
  const size_t stripStart = static_cast<size_t>(148) * start.width * 3;  // rows 148 to 199
  EXPECT_TRUE(std::equal(start.rgb.begin() + stripStart, start.rgb.end(),
                         shown.rgb.begin() + stripStart));
}

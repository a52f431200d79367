// The diagram editor end to end: loading an example with F5, scrolling, the strip, Del,
// saving with the backup, and quitting with and without changes.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include "platform/png_file.h"
#include "scenario.h"

namespace {
// zenk.ins (no first-run question) and the PI loop example as PILOOP.ZKM.
void withExample(const std::string& dir) {
  std::ofstream(dir + "/zenk.ins", std::ios::binary) << '\0';
  std::filesystem::copy_file(std::string(ZENK_SOURCE_DIR) + "/examples/PILOOP.ZKM",
                             dir + "/PILOOP.ZKM");
}

// A hostile file: a block of kind 99.
void withDamagedFile(const std::string& dir) {
  withExample(dir);
  const unsigned char bad[] = {1, 0, 1, 0, 99, 0, 0, 0, 0, 0, 0, 0, 10, 0, 10, 0,
                               0, 0, 0, 0, 9, 0, 0, 0, 1, 0, 1, 0};
  std::ofstream(dir + "/BAD.ZKM", std::ios::binary).write(reinterpret_cast<const char*>(bad), sizeof bad);
}

// A file of one block and no segment (N = 1, M = 0), which cannot be loaded.
void withNoLineFile(const std::string& dir) {
  withExample(dir);
  const unsigned char noLine[] = {1, 0, 0, 0, 13, 0, 0, 0, 0, 0, 1, 0, 10, 0, 10, 0, 0, 0, 128, 63};
  std::ofstream(dir + "/NOLINE.ZKM", std::ios::binary)
      .write(reinterpret_cast<const char*>(noLine), sizeof noLine);
}

// A shot written during a run.
// The drawn pixels of row y from column x1 to x2.
int litInRow(const RgbImage& image, int y, int x1, int x2) { return litIn(image, x1, y, x2, y); }

// Leaves the start screen and loads PILOOP.ZKM into the empty diagram.
const std::string load = "Space F5 Enter \"piloop\" Enter ";
// The cursor from (63, 33) onto the set-point block at (20, 50)-(67, 70).
const std::string ontoFirstBlock = "7*Down ";
}  // namespace

TEST(EditorModelFiles, F5LoadsAnExampleAndEscEndsWithoutAQuestion) {
  ScenarioRun run = runScenario(load + "state:loaded.json Esc", {}, withExample);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  nlohmann::json s = readState(run, "loaded.json");
  ASSERT_EQ(s["blocks"].size(), 6u);
  EXPECT_EQ(s["segments"].size(), 15u);
  EXPECT_EQ(s["blocks"][1]["type"], BlockKind::Difference);
  EXPECT_EQ(s["blocks"][1]["input2"], 6);
  EXPECT_EQ(s["blocks"][5]["params"][1], 2.0);
  EXPECT_EQ(s["diagramEdited"], 1);
  EXPECT_EQ(s["modelSaved"], 1);
  EXPECT_EQ(s["origin"]["x"], 0);
}

TEST(EditorModelFiles, HomeEndPgUpPgDnScrollByHalfScreensWhileABlockStaysInView) {
  ScenarioRun run = runScenario(load +
                                    "End state:right.json Home Home state:left.json Home "
                                    "state:refused.json End PgDn state:down.json PgDn "
                                    "state:down2.json PgUp state:up.json",
                                {}, withExample);
  EXPECT_EQ(run.exitCode, 3) << run.stderrText;
  auto origin = [&](const char* f) {
    nlohmann::json s = readState(run, f);
    return std::make_pair(s["origin"]["x"].get<int>(), s["origin"]["y"].get<int>());
  };
  EXPECT_EQ(origin("right.json"), std::make_pair(318, 0));
  EXPECT_EQ(origin("left.json"), std::make_pair(-318, 0));
  EXPECT_EQ(origin("refused.json"), std::make_pair(-318, 0));  // no block at -636
  EXPECT_EQ(origin("down.json"), std::make_pair(0, 68));
  EXPECT_EQ(origin("down2.json"), std::make_pair(0, 68));      // only lines below
  EXPECT_EQ(origin("up.json"), std::make_pair(0, 0));
}

TEST(EditorModelFiles, F6SwitchesTheStripAndRefusesWhereTheCursorStands) {
  ScenarioRun run = runScenario(load +
                                    "F6 state:hidden.json shot:hidden.png 40*Down F6 Enter "
                                    "state:refused.json 40*Up F6 state:shown.json",
                                {}, withExample);
  EXPECT_EQ(run.exitCode, 3) << run.stderrText;
  nlohmann::json hidden = readState(run, "hidden.json");
  nlohmann::json refused = readState(run, "refused.json");
  nlohmann::json shown = readState(run, "shown.json");
  EXPECT_EQ(hidden["stripShown"], 0);
  EXPECT_EQ(refused["stripShown"], 0);
  EXPECT_EQ(refused["cursor"]["y"], 153);
  EXPECT_EQ(refused["alerts"].back(), 11);
  EXPECT_EQ(shown["stripShown"], 1);
  EXPECT_EQ(run.state["stripShown"], 1);
}

TEST(EditorModelFiles, DelAsksAndOnlyYesDeletes) {
  ScenarioRun run = runScenario(load + ontoFirstBlock + "Del \"n\" state:kept.json Del Esc " +
                                    "state:kept2.json Del \"y\" state:deleted.json",
                                {}, withExample);
  EXPECT_EQ(run.exitCode, 3) << run.stderrText;
  nlohmann::json kept = readState(run, "kept.json");
  nlohmann::json kept2 = readState(run, "kept2.json");
  nlohmann::json deleted = readState(run, "deleted.json");
  EXPECT_EQ(kept["blocks"].size(), 6u);
  EXPECT_EQ(kept["modelSaved"], 1);
  EXPECT_EQ(kept2["blocks"].size(), 6u);
  ASSERT_EQ(deleted["blocks"].size(), 5u);
  EXPECT_EQ(deleted["blocks"][0]["type"], BlockKind::Difference);
  EXPECT_EQ(deleted["blocks"][0]["input1"], 0);  // its set point went
  EXPECT_EQ(deleted["blocks"][0]["input2"], 5);  // the plant moved down from 6
  EXPECT_EQ(deleted["segments"].size(), 14u);
  EXPECT_EQ(deleted["modelSaved"], 0);
}

TEST(EditorModelFiles, SavingTwiceLeavesTheFirstFileAsTheBackup) {
  const std::string save = "F5 Enter \"model\" Enter ";
  ScenarioRun run = runScenario(load + ontoFirstBlock + "Del \"y\" " + save +
                                    "state:saved.json " + save + "Esc",
                                {}, withExample);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;  // saved: ESC asks nothing
  nlohmann::json saved = readState(run, "saved.json");
  EXPECT_EQ(saved["modelSaved"], 1);
  const std::string first = readFileText(run.dir + "/MODEL.ZKM");
  EXPECT_EQ(first.size(), readFileText(run.dir + "/PILOOP.ZKM").size() - 2 * (6 + 2) - 2 * 6);
  EXPECT_EQ(readFileText(run.dir + "/MODEL.BAK"), first);
}

TEST(EditorModelFiles, QuittingAChangedDiagramAsksFirst) {
  const std::string changed = load + ontoFirstBlock + "Del \"y\" ";
  ScenarioRun back = runScenario(changed + "Esc Esc state:back.json", {}, withExample);
  EXPECT_EQ(back.exitCode, 3) << back.stderrText;  // ESC in the menu goes back
  EXPECT_EQ(back.state["blocks"].size(), 5u);

  ScenarioRun without = runScenario(changed + "Esc Enter", {}, withExample);
  EXPECT_EQ(without.exitCode, 0);  // choice 2, highlighted at first, ends without saving
  EXPECT_FALSE(std::filesystem::exists(without.dir + "/MODEL.ZKM"));

  ScenarioRun saving = runScenario(changed + "Esc Up Enter \"kept\" Enter", {}, withExample);
  EXPECT_EQ(saving.exitCode, 0) << saving.stderrText;
  EXPECT_EQ(readFileText(saving.dir + "/KEPT.ZKM").size(),
            readFileText(saving.dir + "/PILOOP.ZKM").size() - 2 * (6 + 2) - 2 * 6);

  ScenarioRun noName = runScenario(changed + "Esc Up Enter Enter", {}, withExample);
  EXPECT_EQ(noName.exitCode, 0);  // an empty name ends without saving
}

TEST(EditorModelFiles, ADamagedFileIsRefusedAndTheProgramGoesOn) {
  ScenarioRun run = runScenario(load + "F5 Down Enter shot:question.png \"x\" shot:again.png \"n\" " +
                                    "state:kept.json " +
                                    "F5 Down Enter \"y\" \"bad\" Enter Space state:after.json " +
                                    "F5 Enter \"piloop\" Enter",
                                {}, withDamagedFile);
  EXPECT_EQ(run.exitCode, 3) << run.stderrText;
  nlohmann::json kept = readState(run, "kept.json");
  EXPECT_EQ(kept["blocks"].size(), 6u);  // N to the question keeps the diagram
  nlohmann::json after = readState(run, "after.json");
  EXPECT_EQ(after["blocks"].size(), 0u);  // the user agreed to clear it
  EXPECT_EQ(after["segments"].size(), 0u);
  EXPECT_EQ(run.state["blocks"].size(), 6u);
  // The question's second line lies on the inner frame (165-491, row 126), which stays whole.
  for (const char* shot : {"question.png", "again.png"})
    EXPECT_EQ(litInRow(shotOf(run, shot), 126, 165, 491), 327) << shot;
}

TEST(EditorModelFiles, F1InTheF5MenuShowsTheHelpOfTheHighlightedChoice) {
  ScenarioRun run = runScenario("Space F5 shot:menu.png F1 shot:load.png Space shot:again.png "
                                "Up F1 shot:save.png Space Esc",
                                {}, withExample);
  EXPECT_EQ(run.exitCode, 3) << run.stderrText;
  const RgbImage menu = shotOf(run, "menu.png"), again = shotOf(run, "again.png");
  const RgbImage load = shotOf(run, "load.png"), save = shotOf(run, "save.png");
  ASSERT_EQ(again.width, 640);
  EXPECT_EQ(again.rgb, menu.rgb) << "the menu comes back after the help";
  // The empty diagram highlights the load: its help has 7 lines (bottom edge at row 96),
  // the save's help 6 (row 88).
  EXPECT_EQ(litInRow(load, 96, 10, 100), 91);
  EXPECT_EQ(litInRow(save, 88, 10, 100), 91);
  EXPECT_EQ(litInRow(save, 96, 10, 100), 0);
  EXPECT_EQ(run.state["blocks"].size(), 0u);
}

TEST(EditorModelFiles, RefusedLoadsAndAnEmptySaveChangeNothing) {
  ScenarioRun run = runScenario("Space shot:start.png F5 Enter \"nosuch\" Enter shot:missing.png "
                                "Space state:missing.json F5 Enter \"noline\" Enter Space "
                                "state:noline.json Space F5 Up Enter shot:empty.png Space "
                                "shot:end.png",
                                {}, withNoLineFile);
  EXPECT_EQ(run.exitCode, 3) << run.stderrText;
  nlohmann::json missing = readState(run, "missing.json");
  EXPECT_EQ(missing["blocks"].size(), 0u);
  EXPECT_EQ(missing["alerts"], nlohmann::json::array({-1}));  // only the start screen's
  nlohmann::json noLine = readState(run, "noline.json");
  EXPECT_EQ(noLine["alerts"], nlohmann::json::array({-1, 1}));  // the alert box, then the key
  EXPECT_EQ(run.state["blocks"].size(), 0u);
  EXPECT_EQ(run.state["modelSaved"], 1);
  // The missing file's box is centred on row 104 to 128; the empty model's box is the
  // window (160, 104)-(496, 128).
  const RgbImage missingShot = shotOf(run, "missing.png"), emptyShot = shotOf(run, "empty.png");
  EXPECT_EQ(litInRow(missingShot, 104, 300, 340), 41);
  EXPECT_EQ(litInRow(emptyShot, 104, 160, 496), 337);
  EXPECT_EQ(litInRow(emptyShot, 103, 160, 496), 0);
  EXPECT_EQ(shotOf(run, "end.png").rgb, shotOf(run, "start.png").rgb);
  EXPECT_FALSE(std::filesystem::exists(run.dir + "/NOSUCH.ZKM"));
  EXPECT_EQ(readFileText(run.dir + "/NOLINE.ZKM").size(), 20u);
}

TEST(EditorModelFiles, TheNoLineBoxWidensForALongName) {
  ScenarioRun run = runScenario(
      "Space F5 Enter \"nolineslongname\" Enter Space shot:box.png Space", {},
      [](const std::string& dir) {
        withNoLineFile(dir);
        std::filesystem::copy_file(dir + "/NOLINE.ZKM", dir + "/NOLINESLONGNAME.ZKM");
      });
  EXPECT_EQ(run.exitCode, 3) << run.stderrText;
  // The text row lies between the left and the right frame of the box (its top row, inside
  // the screen's frame).
  const RgbImage box = shotOf(run, "box.png");
  int left = 0, right = 0;
  for (int x = 2; x <= 638; ++x)
    if (litInRow(box, 104, x, x)) (left ? right : left) = x, right = x;
  ASSERT_GT(right, left);
  EXPECT_GT(litInRow(box, 112, left + 6, right - 6), 0);
  EXPECT_EQ(litInRow(box, 112, 2, left - 1) + litInRow(box, 112, right + 1, 638), 0);
}

TEST(EditorModelFiles, ASaveThatFailsInTheQuitMenuReturnsToTheEditor) {
  ScenarioRun run = runScenario(load + ontoFirstBlock + "Del \"y\" Esc Up Enter \"x.bak\" Enter "
                                    "Space state:back.json",
                                {}, withExample);
  EXPECT_EQ(run.exitCode, 3) << run.stderrText;  // the program still runs
  nlohmann::json back = readState(run, "back.json");
  EXPECT_EQ(back["blocks"].size(), 5u);
  EXPECT_EQ(back["modelSaved"], 0);
  EXPECT_FALSE(std::filesystem::exists(run.dir + "/X.BAK"));
}

// A save that the system refuses: the box in the program's words, and on stderr the same
// words followed by the step that failed and the system's reason.
TEST(EditorModelFiles, AFailedSaveSaysWhyOnStderr) {
  ScenarioRun run = runScenario(load + "F5 Enter \"sub/loop\" Enter Space state:after.json", {},
                                [](const std::string& dir) {
                                  withExample(dir);
                                  std::ofstream(dir + "/sub") << "a file, not a folder";
                                });
  EXPECT_EQ(run.exitCode, 3) << run.stderrText;
  EXPECT_EQ(run.stderrText,
            "zenk: The diagram could not be saved in \"sub/LOOP.ZKM\": cannot write ./sub/LOOP.ZKM: Not a directory\n");
  EXPECT_EQ(readState(run, "after.json")["blocks"].size(), 6u);
}

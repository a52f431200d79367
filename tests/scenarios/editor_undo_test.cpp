// Undo and redo in the diagram editor end to end: after each kind of change, Ctrl-Z gives back
// the diagram of the step before (its state and the bytes it saves to) and Ctrl-Y the one of
// the step after; a long history goes back and forth to the same bytes and ends where the
// ring ends; undoing back to the last save leaves nothing to save.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "model_writer.h"
#include "scenario.h"

namespace {
// M.ZKM: a chain constant -> gain -> integrator in the lower row; above it a constant whose
// line ends at column 100 and a gain with a free input in its way. ONE.ZKM: the mean square of
// c - 0.3 with c = 1 (block 1), for a search. RUN.ZKM: the running maximum of a ramp, which a
// run writes into its parameter. LAG.ZKM: the example lag.
void withModels(const std::string& dir) {
  withZenkIns(dir);
  writeDiagramFile(dir + "/M.ZKM",
                   {{BlockKind::Constant, 0, 0, 20, 100, {1}},
                    {BlockKind::Gain, 1, 0, 100, 100, {2}},
                    {BlockKind::Integrator, 2, 0, 180, 100, {1, 0}},
                    {BlockKind::Constant, 0, 0, 20, 40, {3}},
                    {BlockKind::Gain, 0, 0, 260, 40, {4}}},
                   {{60, 110, 100, 110, 1, 1}, {140, 110, 180, 110, 2, 1}, {60, 50, 100, 50, 4, 1}});
  writeDiagramFile(dir + "/ONE.ZKM",
                   {{BlockKind::Constant, 0, 0, 150, 20, {1}}, {BlockKind::Constant, 0, 0, 50, 25, {0.3f}},
                    {BlockKind::Difference, 1, 2, 250, 20, {}}, {BlockKind::MeanSquare, 3, 0, 350, 20, {0}}},
                   {{500, 100, 520, 100, 1, 1}});
  writeDiagramFile(dir + "/RUN.ZKM",
                   {{BlockKind::Ramp, 0, 0, 20, 20, {1}}, {BlockKind::RunningMaximum, 1, 0, 120, 20, {0}}},
                   {{60, 30, 120, 30, 1, 1}});
  std::filesystem::copy_file(std::string(ZENK_SOURCE_DIR) + "/examples/LAG.ZKM", dir + "/LAG.ZKM");
}

const std::string load = "Space F5 Enter \"m\" Enter ";
const std::string ontoGain = "5*Right 23*Down ";  // from (63, 33) onto block 2 at (100, 100)
const std::string save = "F5 Enter \"saved\" Enter ";
const std::string undo = "chr:26 ", redo = "chr:25 ";

// What an undo gives back of a state dump: the diagram, its view and flags.
nlohmann::json diagramOf(const nlohmann::json& s) {
  return {{"blocks", s["blocks"]}, {"segments", s["segments"]}, {"origin", s["origin"]},
          {"modelSaved", s["modelSaved"]}, {"plotBlocks", s["simulation"]["plotBlocks"]},
          {"lineMode", s["lineMode"]}};
}

// The diagram after `keys`, whether results exist, and the bytes it then saves to.
struct Point {
  nlohmann::json diagram;
  bool results;
  std::string bytes;
};
Point pointAfter(const std::string& keys) {
  ScenarioRun run = runScenario(keys + "state:point.json " + save, {}, withModels);
  EXPECT_EQ(run.exitCode, 3) << run.stderrText;
  const nlohmann::json s = readState(run, "point.json");
  return {diagramOf(s), s["results"]["exist"].get<bool>(), readFileText(run.dir + "/SAVED.ZKM")};
}
}  // namespace

TEST(EditorUndo, EachChangeIsUndoneToTheStepBeforeAndRedoneToTheStepAfter) {
  struct Case {
    const char* name;
    std::string before, change;
  };
  const Case cases[] = {
      {"placing a block", load + "30*Right ", "F2 Down Right Right Enter \"7\" Enter Esc F3 "},
      {"a branch into a free input", load + "4*Right 6*Down ", "F3 16*Right "},
      {"a deletion", load + ontoGain, "Del \"y\" "},
      {"a deletion in a view scrolled back after it", load + "PgDn 4*Right ", "Del \"y\" PgUp "},
      {"a parameter", load + ontoGain, "F4 Enter \"5\" Enter "},
      {"a load over an edited diagram", load + ontoGain + "Del \"y\" ",
       "F5 Down Enter \"y\" \"lag\" Enter "},
      {"a search", "Space F5 Enter \"one\" Enter ",
       "F8 F2 Enter \"0.001\" Enter F5 Enter F6 Enter \"-1\" Right \"2\" Enter Esc F3 state:searched.json Esc "},
      {"clearing for a load given no name", load + ontoGain, "F5 Down Enter \"y\" Enter "},
      {"a run's memory values", "Space F5 Enter \"run\" Enter ", "F7 F3 state:ran.json Esc "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Point before = pointAfter(c.before), after = pointAfter(c.before + c.change);
    EXPECT_NE(before.diagram["blocks"].dump() + before.diagram["segments"].dump(),
              after.diagram["blocks"].dump() + after.diagram["segments"].dump());
    const Point undone = pointAfter(c.before + c.change + undo);
    EXPECT_EQ(undone.diagram, before.diagram);
    EXPECT_EQ(undone.bytes, before.bytes);
    EXPECT_FALSE(undone.results);  // discarded, as after any change
    const Point redone = pointAfter(c.before + c.change + undo + redo);
    EXPECT_EQ(redone.diagram, after.diagram);
    EXPECT_EQ(redone.bytes, after.bytes);
    EXPECT_FALSE(redone.results);
  }
}

TEST(EditorUndo, TheTopLineNamesTheChangeAndNothingToUndoBeeps) {
  ScenarioRun run = runScenario("Space " + undo + "state:empty.json F5 Enter \"m\" Enter " +
                                    ontoGain + "Del \"y\" " + undo +
                                    "state:undone.json shot:undone.png Left "
                                    "shot:next.png " + redo + "state:redone.json " + redo +
                                    "state:nothing.json",
                                {}, withModels);
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  nlohmann::json undone = readState(run, "undone.json");
  EXPECT_EQ(undone["undo"]["message"], "Undone: deleting a block    (Ctrl-Y redoes it)");
  EXPECT_EQ(undone["undo"]["redoSteps"], 1);
  EXPECT_EQ(readState(run, "redone.json")["undo"]["message"], "Redone: deleting a block");
  // The message stands on the top line until the next key brings the menu bar back.
  const RgbImage shown = shotOf(run, "undone.png"), next = shotOf(run, "next.png");
  EXPECT_NE(litIn(shown, 0, 0, 639, 9), litIn(next, 0, 0, 639, 9));
  nlohmann::json nothing = readState(run, "nothing.json");
  EXPECT_EQ(nothing["alerts"].back(), 0);  // the short beep: nothing left to redo
  EXPECT_EQ(nothing["undo"]["message"], "");
  // Undoing at the very start only beeps: no message, nothing drawn.
  nlohmann::json empty = readState(run, "empty.json");
  EXPECT_EQ(empty["alerts"].back(), 0);
  EXPECT_EQ(empty["undo"]["message"], "");
}

TEST(EditorUndo, UndoingBackToTheLastSaveLeavesNothingToSave) {
  // Saved, changed, undone: ESC ends at once. Saved again after the change: the step before it
  // is no longer the file's, and ESC asks.
  ScenarioRun back = runScenario(load + ontoGain + save + "Del \"y\" " + undo + "state:back.json Esc",
                                 {}, withModels);
  ASSERT_EQ(back.exitCode, 0) << back.stderrText;
  EXPECT_EQ(readState(back, "back.json")["modelSaved"], 1);
  ScenarioRun resaved = runScenario(load + ontoGain + save + "Del \"y\" " + save + undo +
                                        "state:back.json Esc Esc",
                                    {}, withModels);
  EXPECT_EQ(resaved.exitCode, 3) << resaved.stderrText;  // the quit menu, and ESC there goes back
  EXPECT_EQ(readState(resaved, "back.json")["modelSaved"], 0);
  EXPECT_EQ(resaved.state["blocks"].size(), 5u);
}

TEST(EditorUndo, AHundredChangesGoBackAndForthToTheSameBytesAndTheRingHasAnEnd) {
  // 130 parameter edits of the gain (values 1 ... 130), after a load from the empty diagram.
  std::string edits[2];
  for (int v = 1; v <= 130; ++v) edits[v > 30] += "F4 Enter \"" + std::to_string(v) + "\" Enter ";
  auto times = [](int n, const std::string& key) {
    return std::to_string(n) + "*" + key;
  };
  auto saveAs = [](const char* name) { return std::string("F5 Enter \"") + name + "\" Enter "; };
  ScenarioRun run = runScenario(load + ontoGain + edits[0] + saveAs("mid") + edits[1] + saveAs("last") +
                                    times(100, undo) + saveAs("back") + times(100, redo) +
                                    saveAs("again") + times(130, undo) + "state:oldest.json",
                                {}, withModels);
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  const std::string mid = readFileText(run.dir + "/MID.ZKM"), last = readFileText(run.dir + "/LAST.ZKM");
  ASSERT_FALSE(mid.empty());
  EXPECT_NE(mid, last);
  EXPECT_EQ(readFileText(run.dir + "/BACK.ZKM"), mid);
  EXPECT_EQ(readFileText(run.dir + "/AGAIN.ZKM"), last);
  // 127 changes back the ring ends: the gain holds the value of the third edit, and the last
  // three keys only beep.
  nlohmann::json oldest = readState(run, "oldest.json");
  EXPECT_EQ(oldest["blocks"][1]["params"][0], 3.0);
  EXPECT_EQ(oldest["undo"]["undoSteps"], 0);
  EXPECT_EQ(oldest["undo"]["redoSteps"], 127);
  int beeps = 0;
  for (const auto& a : oldest["alerts"]) beeps += a.get<int>() == 0;
  EXPECT_EQ(beeps, 3);
}

TEST(EditorUndo, EachPlacementAndTheLoadAfterThemAreChangesOfTheirOwn) {
  // Three blocks of one chooser visit (the last one's line still being drawn), then a load.
  const std::string chain = "Space F2 Down Right Right Enter \"2\" Enter Right Enter Enter Up Left Left "
                            "Enter \"0.5\" Enter Esc ";
  std::string keys = chain + "F5 Down Enter \"y\" \"lag\" Enter ";
  for (int k = 1; k <= 5; ++k) keys += undo + "state:u" + std::to_string(k) + ".json ";
  ScenarioRun run = runScenario(keys, {}, withModels);
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  const struct {
    size_t blocks, segments;
    const char* message;
  } expected[] = {{3, 3, "Undone: loading a diagram    (Ctrl-Y redoes it)"},
                  {2, 2, "Undone: placing a block    (Ctrl-Y redoes it)"},
                  {1, 1, "Undone: placing a block    (Ctrl-Y redoes it)"},
                  {0, 0, "Undone: placing a block    (Ctrl-Y redoes it)"},
                  {0, 0, ""}};
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    nlohmann::json s = readState(run, "u" + std::to_string(k) + ".json");
    EXPECT_EQ(s["blocks"].size(), expected[k - 1].blocks);
    EXPECT_EQ(s["segments"].size(), expected[k - 1].segments);
    EXPECT_EQ(s["undo"]["message"], expected[k - 1].message);
  }
  EXPECT_EQ(readState(run, "u5.json")["alerts"].back(), 0);  // nothing left: the short beep
  EXPECT_EQ(readState(run, "u4.json")["modelSaved"], 1);     // the empty start, nothing to save
}

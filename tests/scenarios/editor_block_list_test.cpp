// The block list (F4) end to end: stepping by number with wrapping, the selection kept
// between commands or taken from the cursor, Del with the renumbering, Enter into the
// parameter dialog, the inverted F4 caption and the empty model.
#include <gtest/gtest.h>
#include <string>
#include "model_writer.h"
#include "platform/png_file.h"
#include "scenario.h"

namespace {
// A chain of four blocks in a row: a constant, a gain, a lag and an integrator, each line
// carried by its source.
void withChain(const std::string& dir) {
  withZenkIns(dir);
  writeDiagramFile(dir + "/M.ZKM",
                 {{BlockKind::Constant, 0, 0, 20, 100, {1}}, {BlockKind::Gain, 1, 0, 100, 100, {2}},
                  {BlockKind::FirstOrderLag, 2, 0, 180, 100, {1, 1, 0}}, {BlockKind::Integrator, 3, 0, 260, 100, {1, 0}}},
                 {{60, 110, 100, 110, 1, 1}, {140, 110, 180, 110, 2, 1},
                  {220, 110, 260, 110, 3, 1}, {300, 110, 330, 110, 4, 1}});
}

void withOneBlock(const std::string& dir) {
  withZenkIns(dir);
  writeDiagramFile(dir + "/M.ZKM", {{BlockKind::Gain, 0, 0, 100, 100, {2}}}, {{140, 110, 180, 110, 1, 1}});
}

const std::string load = "Space F5 Enter \"m\" Enter ";
const std::string ontoBlock3 = "12*Right 23*Down ";  // from (63, 33) to (183, 102)

// The pixels of the menu bar's F4 caption that differ between two shots.
int captionDifference(const RgbImage& a, const RgbImage& b) {
  int n = 0;
  for (int y = 0; y <= 8; ++y)
    for (int x = 200; x <= 260; ++x) {
      const size_t i = (static_cast<size_t>(y) * a.width + x) * 3;
      n += a.rgb[i] != b.rgb[i];
    }
  return n;
}

int selection(const nlohmann::json& s) { return s["editor"]["listSelection"].get<int>(); }
}  // namespace

TEST(BlockList, StepsWrapsAndDeletesWithTheRenumbering) {
  ScenarioRun run = runScenario(load + "shot:before.png F4 state:first.json shot:in.png Left "
                                       "state:left.json Right state:wrapped.json Right Del "
                                       "state:deleted.json Esc shot:after.png F4 "
                                       "state:again.json Esc",
                                {}, withChain);
  EXPECT_EQ(run.exitCode, 3) << run.stderrText;
  EXPECT_EQ(selection(readState(run, "first.json")), 1);  // 1 at the first use
  EXPECT_EQ(selection(readState(run, "left.json")), 4);   // Left on block 1: the last one
  EXPECT_EQ(selection(readState(run, "wrapped.json")), 1);  // Right on the last: block 1
  nlohmann::json d = readState(run, "deleted.json");
  ASSERT_EQ(d["blocks"].size(), 3u);
  EXPECT_EQ(selection(d), 2);                // the same number: the block that followed
  EXPECT_EQ(d["blocks"][1]["type"], BlockKind::FirstOrderLag);      // the lag moved up from 3
  EXPECT_EQ(d["blocks"][1]["input1"], 0);    // it was fed by the deleted gain
  EXPECT_EQ(d["blocks"][2]["input1"], 2);    // the integrator follows the lag's new number
  ASSERT_EQ(d["segments"].size(), 3u);       // the gain's line went with it
  EXPECT_EQ(d["segments"][1]["source"], 2);
  EXPECT_EQ(d["segments"][2]["source"], 3);
  EXPECT_EQ(d["modelSaved"], 0);
  EXPECT_EQ(selection(readState(run, "again.json")), 2);  // kept between commands
  // The F4 caption shows inverted while the list is active, normal after it.
  const RgbImage before = shotOf(run, "before.png"), in = shotOf(run, "in.png");
  const RgbImage after = shotOf(run, "after.png");
  ASSERT_EQ(before.width, 640);
  EXPECT_GT(captionDifference(before, in), 100);
  EXPECT_EQ(captionDifference(before, after), 0);
}

TEST(BlockList, CursorOnABlockSelectsItAndEnterEditsIt) {
  ScenarioRun run = runScenario(load + ontoBlock3 + "F4 state:on3.json Enter \"5\" Enter "
                                       "state:edited.json F4 Enter Esc state:cancelled.json",
                                {}, withChain);
  EXPECT_EQ(run.exitCode, 3) << run.stderrText;
  EXPECT_EQ(selection(readState(run, "on3.json")), 3);
  nlohmann::json edited = readState(run, "edited.json");
  EXPECT_EQ(edited["blocks"][2]["params"], nlohmann::json::array({5.0, 1.0, 0.0}));
  EXPECT_EQ(edited["screen"], "graphics");  // Enter ends the list
  EXPECT_EQ(edited["modelSaved"], 0);
  nlohmann::json cancelled = readState(run, "cancelled.json");
  EXPECT_EQ(cancelled["blocks"][2]["params"], nlohmann::json::array({5.0, 1.0, 0.0}));
}

TEST(BlockList, DeletingTheOnlyBlockEndsTheListAndAnEmptyModelIsRefused) {
  ScenarioRun run = runScenario(load + "shot:before.png F4 Del state:empty.json shot:after.png "
                                       "F4 state:refused.json Space",
                                {}, withOneBlock);
  EXPECT_EQ(run.exitCode, 3) << run.stderrText;
  nlohmann::json empty = readState(run, "empty.json");
  EXPECT_EQ(empty["blocks"].size(), 0u);
  EXPECT_EQ(empty["segments"].size(), 0u);
  EXPECT_EQ(captionDifference(shotOf(run, "before.png"), shotOf(run, "after.png")), 0);
  nlohmann::json refused = readState(run, "refused.json");
  EXPECT_EQ(refused["alerts"].back(), 28);
}

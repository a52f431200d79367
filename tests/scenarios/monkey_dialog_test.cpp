// Random keys into the block list and the parameter dialog, over blocks of the two-screen
// kinds and of kinds with rules: no crash, no hang.
#include <gtest/gtest.h>
#include <string>
#include "model_writer.h"
#include "scenario.h"

namespace {
// Mostly what the dialog reads: number characters, arrows, Enter, Del, Backspace, ESC, F10.
const std::vector<std::string> tokens = {
    "F4", "F4", "Enter", "Enter", "Enter", "F10", "Up", "Down", "Left", "Right", "Del",
    "Bksp", "chr:127", "\"0\"", "\"1\"", "\"2\"", "\"5\"", "\"9\"", "\"25\"", "\"-\"", "\"+\"",
    "\".\"", "\"e\"", "\"E\"", "\"1e39\"", "\"x\"", "Space", "F1", "Home", "Ins", "wait:300"};

void withDialogKinds(const std::string& dir) {
  withZenkIns(dir);
  writeDiagramFile(dir + "/M.ZKM",
                 {{BlockKind::TransferFunctionBlock, 0, 0, 20, 60, {1, 2, 1, 1, 1, 3, 2, 0, 0, 0}},
                  {BlockKind::TableFunction, 1, 0, 100, 60, {0, 1, 2, 0, 5, 3}},
                  {BlockKind::FirstOrderLag, 2, 0, 180, 60, {1, 0.2f, 0}},
                  {BlockKind::RunningMinimum, 3, 0, 260, 60, {1e38f}},
                  {BlockKind::Difference, 3, 4, 340, 60, {}},
                  {BlockKind::TwoLags, 5, 0, 20, 110, {1, 1, 2, 0, 0}},
                  {BlockKind::ForcedOscillatoryLink, 6, 0, 100, 110, {1, 1, 1, 0.5f, 0, 0}}},
                 {{67, 70, 100, 70, 1, 1}, {147, 70, 180, 70, 2, 1}});
}

// The diagram is changed first, so that ESC in the main loop opens the quit menu. ESC comes
// as "Esc F4 Esc", which ends in the main loop from the dialog, the list and the main loop
// alike (F4 means nothing in the quit menu), so that a run goes on until its blocks are gone.
std::string randomScript(unsigned seed, int length) {
  return "Space F5 Enter \"m\" Enter F4 Enter Enter Enter " +
         randomTokens(seed, length, tokens, 15, "Esc F4 Esc");
}
}  // namespace

TEST(MonkeyDialog, RandomKeysInTheBlockListAndTheDialogNeverCrash) {
  for (unsigned seed = 1; seed <= 40; ++seed) {  // a run ends once its blocks are deleted
    ScenarioRun run = expectMonkeyRun(seed, randomScript(seed, 1500), withDialogKinds);
    EXPECT_FALSE(run.state.is_discarded()) << "seed " << seed;
  }
}

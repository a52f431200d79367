// Random key streams aimed at placing blocks and drawing lines: the chooser, the parameter
// dialog with typed numbers, turning, retracting, branching and connecting, undo and redo. The
// program must never crash or hang.
#include <gtest/gtest.h>
#include "scenario.h"

namespace {
// Cursor keys come often, so that lines grow, turn and run into blocks.
const std::vector<std::string> tokens = {
    "F2", "F2", "F3", "F3", "Enter", "Enter", "Enter", "Up", "Down", "Left", "Right", "Up",
    "Down", "Left", "Right", "3*Right", "3*Down", "chr:56", "chr:50", "chr:52", "chr:54", "Home",
    "End", "PgUp", "PgDn", "F1", "Space", "Bksp", "Del", "Ins", "F6", "F10", "\"0.5\"", "\"-2\"",
    "\"1e3\"", "\"3\"", "\".\"", "\"1-2\"", "\"y\"", "chr:26", "chr:26", "chr:25"};

// Every run starts from a loop of three blocks with its lines, not yet saved, so that F3 and
// F2 find stored lines, lines run into full blocks, and ESC in the main loop asks first.
std::string randomScript(unsigned seed, int length) {
  const std::string loop =
      "Enter F2 Down Right Right Enter Enter Right Enter Enter Up Left Left Enter Enter Esc "
      "Right 10*Down 17*Left 7*Up ";
  return loop + randomTokens(seed, length, tokens, 25, "Esc");
}

}  // namespace

TEST(MonkeyEditor, RandomPlacingAndDrawingNeverCrash) {
  for (unsigned seed = 1; seed <= 60; ++seed) {  // many runs: a quit ends one early
    expectMonkeyRun(seed, randomScript(seed, 600), withZenkIns);
  }
}

// Random key streams aimed at placing blocks and drawing lines: the chooser, the parameter
// dialog with typed numbers, turning, retracting, branching and connecting. The program must
// never crash or hang.
#include <gtest/gtest.h>
#include <fstream>
#include <random>
#include "scenario.h"

namespace {
// Cursor keys come often, so that lines grow, turn and run into blocks.
const char* const tokens[] = {
    "F2", "F2", "F3", "F3", "Enter", "Enter", "Enter", "Up", "Down", "Left", "Right", "Up",
    "Down", "Left", "Right", "3*Right", "3*Down", "chr:56", "chr:50", "chr:52", "chr:54", "Home",
    "End", "PgUp", "PgDn", "F1", "Space", "Bksp", "Del", "Ins", "F6", "F10", "\"0.5\"", "\"-2\"",
    "\"1e3\"", "\"3\"", "\".\"", "\"1-2\"", "\"y\""};

// Every run starts from a loop of three blocks with its lines, not yet saved, so that F3 and
// F2 find stored lines, lines run into full blocks, and ESC in the main loop asks first.
std::string randomScript(unsigned seed, int length) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<size_t> pick(0, std::size(tokens) - 1);
  std::uniform_int_distribution<int> escape(0, 24);
  std::string script =
      "Enter F2 Down Right Right Enter Enter Right Enter Enter Up Left Left Enter Enter Esc "
      "Right 10*Down 17*Left 7*Up ";
  for (int i = 0; i < length; ++i) {
    script += escape(gen) == 0 ? "Esc" : tokens[pick(gen)];
    script += ' ';
  }
  return script;
}

}  // namespace

TEST(MonkeyEditor, RandomPlacingAndDrawingNeverCrash) {
  for (unsigned seed = 1; seed <= 60; ++seed) {  // many runs: a quit ends one early
    ScenarioOptions options;
    options.timeoutSeconds = 240;
    ScenarioRun run = runScenario(randomScript(seed, 600), options, withZenkIns);
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 3)
        << "seed " << seed << " exit " << run.exitCode << "\n" << run.stderrText;
  }
}

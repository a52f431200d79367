// Random key streams through the help browser: F1 often (also in the simulation menu), then
// the browser's own keys; the program must never crash or hang, and every stream ends on a
// screen that waits for a key.
#include <gtest/gtest.h>
#include <fstream>
#include <random>
#include "scenario.h"

namespace {
const char* const tokens[] = {"F1", "F1", "F10", "F10 F1", "Enter", "Enter", "Enter", "Left",
                              "Right", "Up", "Down", "Left", "Right", "Up", "Down", "Space",
                              "Home", "PgDn", "Del", "Ins", "A-F3", "chr:97", "chr:56", "F7 F1",
                              "Bksp", "Tab"};

// Streams start on the main screen, where ESC would end the program: ESC and F10 mostly come
// with an F1 after them, so that a stream goes on in the browser.
std::string randomScript(unsigned seed, int length) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<size_t> pick(0, std::size(tokens) - 1);
  std::uniform_int_distribution<int> escape(0, 29);
  std::string script = "Enter F1 ";
  for (int i = 0; i < length; ++i) {
    int e = escape(gen);
    script += e == 0 ? "Esc" : e <= 2 ? "Esc F1" : tokens[pick(gen)];
    script += ' ';
  }
  return script;
}
}  // namespace

TEST(MonkeyHelp, RandomKeysInTheHelpBrowserNeverCrash) {
  for (unsigned seed = 1; seed <= 60; ++seed) {  // many runs: an ESC on the main screen quits
    ScenarioOptions options;
    options.timeoutSeconds = 120;
    ScenarioRun run = runScenario(randomScript(seed, 800), options, withZenkIns);
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 3)
        << "seed " << seed << " exit " << run.exitCode << "\n" << run.stderrText;
  }
}

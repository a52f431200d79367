// Random key streams into the simulation menu, from the PI loop example: runs, fast runs,
// continuing, the chart commands, the settings dialog, deleting blocks and leaving and
// entering the menu again. The program must never crash or hang.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <random>
#include "scenario.h"

namespace {
const char* const tokens[] = {
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "A-F3", "A-F5", "A-F8",
    "A-F9", "A-F1", "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins",
    "Del", "Enter", "Enter", "Bksp", "chr:89", "chr:78", "chr:49", "chr:46", "chr:45",
    "chr:50", "wait:100", "wait:400"};

std::string randomScript(unsigned seed, int length) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<size_t> pick(0, std::size(tokens) - 1);
  std::uniform_int_distribution<int> escape(0, 24);
  std::string script = "Enter F5 Enter \"piloop\" Enter F7 ";
  for (int i = 0; i < length; ++i) {
    script += escape(gen) == 0 ? "Esc F7" : tokens[pick(gen)];
    script += ' ';
  }
  return script;
}

void withExample(const std::string& dir) {
  std::ofstream(dir + "/zenk.ins", std::ios::binary) << '\0';
  std::filesystem::copy_file(std::string(ZENK_SOURCE_DIR) + "/examples/PILOOP.ZKM",
                             dir + "/PILOOP.ZKM");
}
}  // namespace

TEST(MonkeySimulation, RandomKeysInTheSimulationMenuNeverCrash) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    ScenarioOptions options;
    options.timeoutSeconds = 240;
    ScenarioRun run = runScenario(randomScript(seed, 800), options, withExample);
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 3)
        << "seed " << seed << " exit " << run.exitCode << "\n" << run.stderrText;
  }
}

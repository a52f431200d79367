// Long random key streams into the optimization screen (F8) of the tuning example: choices,
// bounds, methods, searches and their stops in any order never crash or hang the program.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <random>
#include "scenario.h"

namespace {
const char* const tokens[] = {
    "F1", "F2", "F3", "F3", "F4", "F5", "F6", "F6", "F8", "F8", "A-F2", "Up", "Down", "Left", "Right",
    "Right", "Enter", "Enter", "Enter", "Home", "PgDn", "Ins", "Del", "Bksp", "Space",
    "chr:48", "chr:49", "chr:50", "chr:53", "chr:46", "chr:45", "chr:101", "chr:121", "\"x\"",
    "\"10\"", "\"0.01\"", "\"-1e3\"", "wait:300"};

std::string randomScript(unsigned seed, int length) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<size_t> pick(0, std::size(tokens) - 1);
  std::uniform_int_distribution<int> escape(0, 79);
  std::string script = "Enter F5 Enter \"tuning\" Enter F8 ";
  for (int i = 0; i < length; ++i) {
    script += escape(gen) == 0 ? "Esc" : tokens[pick(gen)];
    script += ' ';
  }
  return script;
}

void withExample(const std::string& dir) {
  std::ofstream(dir + "/zenk.ins", std::ios::binary) << '\0';
  std::filesystem::copy_file(std::string(ZENK_SOURCE_DIR) + "/examples/TUNING.ZKM",
                             dir + "/TUNING.ZKM");
}
}  // namespace

TEST(MonkeyOptimization, RandomKeysInTheOptimizationScreenNeverCrashOrHang) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    ScenarioOptions options;
    options.timeoutSeconds = 240;
    ScenarioRun run = runScenario(randomScript(seed, 1200), options, withExample);
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 3)
        << "seed " << seed << " exit " << run.exitCode << "\n" << run.stderrText;
  }
}

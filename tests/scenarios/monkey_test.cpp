// Long random key streams into the headless program: it must never crash or hang.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <random>
#include "scenario.h"

namespace {
const char* const tokens[] = {
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "A-F1", "S-F2", "C-F3",
    "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del", "Enter",
    "Bksp", "Tab", "Space", "chr:56", "chr:50", "chr:52", "chr:54", "chr:97", "chr:89",
    "chr:78", "chr:49", "chr:46", "chr:45", "\"x1\"", "wait:700"};

// Odd seeds start from the PI loop example, even ones from an empty diagram.
std::string randomScript(unsigned seed, int length) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<size_t> pick(0, std::size(tokens) - 1);
  std::uniform_int_distribution<int> escape(0, 39);
  std::string script = seed % 2 ? "Enter F5 Enter \"piloop\" Enter " : "Enter ";
  for (int i = 0; i < length; ++i) {
    script += escape(gen) == 0 ? "Esc" : tokens[pick(gen)];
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

TEST(Monkey, RandomKeyStreamsNeverCrash) {
  for (unsigned seed = 1; seed <= 40; ++seed) {  // many runs: a quit ends one early
    ScenarioOptions options;
    options.timeoutSeconds = 240;
    ScenarioRun run = runScenario(randomScript(seed, 1500), options, withExample);
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 3)
        << "seed " << seed << " exit " << run.exitCode << "\n" << run.stderrText;
  }
}

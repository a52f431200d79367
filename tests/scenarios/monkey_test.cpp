// Long random key streams into the headless program: it must never crash or hang.
#include <gtest/gtest.h>
#include <fstream>
#include <random>
#include "scenario.h"

namespace {
const char* const tokens[] = {
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "A-F1", "S-F2", "C-F3",
    "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del", "Enter",
    "Bksp", "Tab", "Space", "chr:56", "chr:50", "chr:52", "chr:54", "chr:97", "chr:89",
    "chr:78", "chr:49", "chr:46", "chr:45", "\"x1\"", "wait:700"};

std::string randomScript(unsigned seed, int length) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<size_t> pick(0, std::size(tokens) - 1);
  std::uniform_int_distribution<int> escape(0, 199);
  std::string script = "Enter ";
  for (int i = 0; i < length; ++i) {
    script += escape(gen) == 0 ? "Esc" : tokens[pick(gen)];
    script += ' ';
  }
  return script;
}

void withZenkIns(const std::string& dir) { std::ofstream(dir + "/zenk.ins", std::ios::binary) << '\0'; }
}  // namespace

TEST(Monkey, RandomKeyStreamsNeverCrash) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    ScenarioOptions options;
    options.timeoutSeconds = 240;
    ScenarioRun run = runScenario(randomScript(seed, 3000), options, withZenkIns);
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 3)
        << "seed " << seed << " exit " << run.exitCode << "\n" << run.stderrText;
  }
}

// Random keys into the results menu, the tables and the plots after a run: no crash, no hang,
// and the printing goes to a file of the working directory.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include "scenario.h"

namespace {
const char* const tokens[] = {"F1", "F2", "F4", "F5", "F6", "F6", "F7", "F7", "Up", "Down", "Left", "Right",
                              "Home", "End", "PgUp", "PgDn", "Ins", "Ins", "Enter", "Enter", "Space",
                              "chr:120", "chr:121", "chr:88", "\"-1\"", "\"12\"", "\"7x\"", "Bksp"};

std::string randomScript(unsigned seed, int length) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<size_t> pick(0, std::size(tokens) - 1);
  std::uniform_int_distribution<int> escape(0, 59);
  std::string script = "Space F5 Enter \"oscill\" Enter F7 F3 state:ran.json ";
  for (int i = 0; i < length; ++i) script += std::string(escape(gen) == 0 ? "Esc" : tokens[pick(gen)]) + " ";
  return script;
}

void withExample(const std::string& dir) {
  std::ofstream(dir + "/zenk.ins", std::ios::binary) << '\0';
  std::filesystem::copy_file(std::string(ZENK_SOURCE_DIR) + "/examples/OSCILL.ZKM", dir + "/OSCILL.ZKM");
}
}  // namespace

TEST(MonkeyResults, RandomKeysInTablesAndPlotsNeverCrash) {
  setenv("ZENK_PRINTER", "printed.txt", 1);  // relative: inside each run's own directory
  for (unsigned seed = 1; seed <= 30; ++seed) {
    ScenarioOptions options;
    options.timeoutSeconds = 240;
    ScenarioRun run = runScenario(randomScript(seed, 800), options, withExample);
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 3)
        << "seed " << seed << " exit " << run.exitCode << "\n" << run.stderrText;
  }
  unsetenv("ZENK_PRINTER");
}

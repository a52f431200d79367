// Random keys into the results menu, the tables and the plots after a run: no crash, no hang,
// and the printing goes to a file of the working directory.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "scenario.h"

namespace {
const std::vector<std::string> tokens = {"F1", "F2", "F4", "F5", "F6", "F6", "F7", "F7", "Up", "Down", "Left", "Right",
                              "Home", "End", "PgUp", "PgDn", "Ins", "Ins", "Enter", "Enter", "Space",
                              "chr:120", "chr:121", "chr:88", "\"-1\"", "\"12\"", "\"7x\"", "Bksp"};

std::string randomScript(unsigned seed, int length) {
  return "Space F5 Enter \"oscill\" Enter F7 F3 state:ran.json " +
         randomTokens(seed, length, tokens, 60, "Esc");
}

void withExample(const std::string& dir) {
  std::ofstream(dir + "/zenk.ins", std::ios::binary) << '\0';
  std::filesystem::copy_file(std::string(ZENK_SOURCE_DIR) + "/examples/OSCILL.ZKM", dir + "/OSCILL.ZKM");
}
}  // namespace

TEST(MonkeyResults, RandomKeysInTablesAndPlotsNeverCrash) {
  setenv("ZENK_PRINTER", "printed.txt", 1);  // relative: inside each run's own directory
  for (unsigned seed = 1; seed <= 30; ++seed) {
    expectMonkeyRun(seed, randomScript(seed, 800), withExample);
  }
  unsetenv("ZENK_PRINTER");
}

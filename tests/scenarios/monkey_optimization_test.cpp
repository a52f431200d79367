// Long random key streams into the optimization screen (F8) of the tuning example: choices,
// bounds, methods, searches and their stops in any order never crash or hang the program.
#include <gtest/gtest.h>
#include <filesystem>
#include "scenario.h"

namespace {
const std::vector<std::string> tokens = {
    "F1", "F2", "F3", "F3", "F4", "F5", "F6", "F6", "F8", "F8", "A-F2", "Up", "Down", "Left",
    "Right", "Right", "Enter", "Enter", "Enter", "Home", "PgDn", "Ins", "Del", "Bksp", "Space",
    "chr:48", "chr:49", "chr:50", "chr:53", "chr:46", "chr:45", "chr:101", "chr:121", "\"x\"",
    "\"10\"", "\"0.01\"", "\"-1e3\"", "wait:300"};

void withExample(const std::string& dir) {
  withZenkIns(dir);
  std::filesystem::copy_file(std::string(ZENK_SOURCE_DIR) + "/examples/TUNING.ZKM", dir + "/TUNING.ZKM");
}
}  // namespace

TEST(MonkeyOptimization, RandomKeysInTheOptimizationScreenNeverCrashOrHang) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    const std::string start = "Enter F5 Enter \"tuning\" Enter F8 ";
    expectMonkeyRun(seed, start + randomTokens(seed, 1200, tokens, 80, "Esc"), withExample);
  }
}

// Long random key streams into the headless program: it must never crash or hang.
#include <gtest/gtest.h>
#include "scenario.h"

namespace {
const std::vector<std::string> tokens = {
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "A-F1", "S-F2", "C-F3",
    "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del", "Enter",
    "Bksp", "Tab", "Space", "chr:56", "chr:50", "chr:52", "chr:54", "chr:97", "chr:89",
    "chr:78", "chr:49", "chr:46", "chr:45", "\"x1\"", "wait:700"};

// Odd seeds start from the PI loop example, even ones from an empty diagram.
std::string randomScript(unsigned seed, int length) {
  std::string start = seed % 2 ? "Enter F5 Enter \"piloop\" Enter " : "Enter ";
  return start + randomTokens(seed, length, tokens, 40, "Esc");
}
}  // namespace

TEST(Monkey, RandomKeyStreamsNeverCrash) {
  for (unsigned seed = 1; seed <= 40; ++seed) {  // many runs: a quit ends one early
    expectMonkeyRun(seed, randomScript(seed, 1500), withPiLoopExample);
  }
}

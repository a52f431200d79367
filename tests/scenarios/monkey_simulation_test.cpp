// Random key streams into the simulation menu, from the PI loop example: runs, fast runs,
// continuing, the chart commands, the settings dialog, deleting blocks and leaving and
// entering the menu again. The program must never crash or hang.
#include <gtest/gtest.h>
#include "scenario.h"

namespace {
const std::vector<std::string> tokens = {
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "A-F3", "A-F5", "A-F8",
    "A-F9", "A-F1", "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins",
    "Del", "Enter", "Enter", "Bksp", "chr:89", "chr:78", "chr:49", "chr:46", "chr:45",
    "chr:50", "wait:100", "wait:400"};
}  // namespace

TEST(MonkeySimulation, RandomKeysInTheSimulationMenuNeverCrash) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    const std::string start = "Enter F5 Enter \"piloop\" Enter F7 ";
    expectMonkeyRun(seed, start + randomTokens(seed, 800, tokens, 25, "Esc F7"), withPiLoopExample);
  }
}

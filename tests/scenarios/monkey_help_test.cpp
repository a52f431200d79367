// Random key streams through the help browser: F1 often (also in the simulation menu), then
// the browser's own keys; the program must never crash or hang, and every stream ends on a
// screen that waits for a key.
#include <gtest/gtest.h>
#include "scenario.h"

namespace {
const std::vector<std::string> tokens = {"F1", "F1", "F10", "F10 F1", "Enter", "Enter", "Enter", "Left",
                              "Right", "Up", "Down", "Left", "Right", "Up", "Down", "Space",
                              "Home", "PgDn", "Del", "Ins", "A-F3", "chr:97", "chr:56", "F7 F1",
                              "Bksp", "Tab", "Esc F1", "Esc F1"};

// Streams start on the main screen, where ESC would end the program: ESC and F10 mostly come
// with an F1 after them, so that a stream goes on in the browser.
std::string randomScript(unsigned seed, int length) {
  return "Enter F1 " + randomTokens(seed, length, tokens, 30, "Esc");
}
}  // namespace

TEST(MonkeyHelp, RandomKeysInTheHelpBrowserNeverCrash) {
  for (unsigned seed = 1; seed <= 60; ++seed) {  // many runs: an ESC on the main screen quits
    expectMonkeyRun(seed, randomScript(seed, 800), withZenkIns);
  }
}

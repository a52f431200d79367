// Long random streams of calculator lines and view keys: it must never crash or hang.
#include <gtest/gtest.h>
#include "scenario.h"

namespace {
const std::vector<std::string> tokens = {
    "\"m1=a*b\" Enter", "\"m2=m1/c\" Enter", "\"m3=m2+1\" Enter", "\"m1=m1*m1\" Enter",
    "\"m4=m3-m3\" Enter", "\"m5=1/m4\" Enter", "\"a=?\" Enter", "\"m2=?\" Enter",
    "\"l=a\" Enter", "\"l=m1\" Enter", "\"l=m4\" Enter", "\"l=0\" Enter", "\"l=b\" Enter",
    "\"l=m2\" Enter", "\"m\" Enter", "\"x=\" Enter", "\"lx\" Enter", "F1", "F2", "F3", "F4",
    "A-F4", "F9", "Enter", "Bksp", "Up", "Down", "Left", "Right", "Home", "End", "PgUp",
    "PgDn", "Del", "Space", "chr:48", "chr:49", "chr:46", "chr:45", "chr:61", "chr:63",
    "chr:43", "chr:42", "chr:47", "chr:69", "chr:77", "chr:9", "scan:133", "\"1e30\"",
    "\"-5\"", "wait:700"};

// A random stream that starts in the calculator over the PI loop example; an ESC that closes
// the calculator is followed by F9, which opens it again (and is ignored inside it).
std::string randomScript(unsigned seed, int length) {
  return "Enter F5 Enter \"piloop\" Enter F9 " + randomTokens(seed, length, tokens, 60, "Esc F9");
}
}  // namespace

TEST(MonkeyCalculator, RandomLinesAndViewKeysNeverCrash) {
  for (unsigned seed = 1; seed <= 24; ++seed) {
    expectMonkeyRun(seed, randomScript(seed, 800), withPiLoopExample, false);
  }
}

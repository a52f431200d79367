// The key bars of every screen: each inverted key name and each inverted command word covers
// exactly the cells of its own text, and no inverted box cuts through a character.
#include <gtest/gtest.h>
#include "scenario.h"
#include "screen_cells.h"

namespace {
struct BarCase {
  const char* name;
  const char* keys;    // after the start screen, with the PI loop example loaded
  int textY;           // the top of the bar's glyphs
  const char* active;  // the key whose command word shows inverted, or ""
};

// Every blank-separated caption "KEY-Word" of the bar gives its key name (the text up to its
// last '-'), and the active caption its word after it too.
std::vector<std::string> expectedRuns(const std::string& bar, const std::string& active) {
  std::vector<std::string> runs;
  size_t start = 0;
  while (start < bar.size()) {
    size_t end = bar.find(' ', start);
    if (end == std::string::npos) end = bar.size();
    std::string token = bar.substr(start, end - start);
    size_t dash = token.rfind('-');
    if (dash != std::string::npos && dash > 0) {
      runs.push_back(token.substr(0, dash));
      if (token.substr(0, dash) == active) runs.push_back(token.substr(dash + 1));
    }
    start = end + 1;
  }
  return runs;
}

const BarCase bars[] = {
    {"main menu", "", 1, ""},
    {"main menu drawing a line", "F2 Down Right Right Enter \"2\" Enter Esc", 1, "F3"},
    {"main menu in the block list", "F4", 1, "F4"},
    {"simulation menu", "F7", 1, ""},
    {"simulation menu choosing charts", "F7 F5", 1, "F5"},
    {"optimization", "F8", 1, ""},
    {"optimization choosing the method", "F8 F2", 1, "F2"},
    {"optimization choosing the criterion", "F8 F5", 1, "F5"},
    {"optimization in the block list", "F8 F4", 1, "F4"},
    {"calculator", "F9", 0, ""},
    {"block chooser", "F2", 1, ""},
};
}  // namespace

TEST(KeyBars, EveryInvertedBoxCoversItsOwnText) {
  ScenarioOptions options;
  options.extraArgs = {"PILOOP.ZKM"};
  for (const BarCase& b : bars) {
    SCOPED_TRACE(b.name);
    ScenarioRun run = runScenario(std::string("Enter ") + b.keys, options, withPiLoopExample);
    std::vector<ScreenCell> cells = readCells(run.shot, b.textY);
    std::string text = cellText(cells);
    EXPECT_EQ(text.find('~'), std::string::npos) << "a box cuts through a character: " << text;
    EXPECT_EQ(invertedRuns(cells), expectedRuns(text, b.active)) << text;
  }
}

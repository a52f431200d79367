// The current value field of the parameter screen while a number is typed: the row's bar stays
// whole in the field's colours (yellow on black), and the cursor stands after the typed text,
// moving with typing and Backspace.
#include <gtest/gtest.h>
#include "scenario.h"

namespace {
constexpr uint32_t black = 0x000000, yellow = 0xFFFF55;
constexpr int barRow = 18, barFirst = 21, barLast = 57;  // the first parameter's row, 1-based

uint32_t pixel(const RgbImage& shot, int x, int y) {
  const uint8_t* p = &shot.rgb[3 * (static_cast<size_t>(y) * shot.width + x)];
  return static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
}

// The cells of the bar whose two lowest rows are wholly yellow: where the cursor stands.
std::vector<int> underlinedColumns(const RgbImage& shot) {
  std::vector<int> columns;
  for (int col = barFirst; col <= barLast; ++col) {
    bool full = true;
    for (int y = 8 * (barRow - 1) + 6; y < 8 * barRow; ++y)
      for (int x = 8 * (col - 1); x < 8 * col; ++x) full = full && pixel(shot, x, y) == yellow;
    if (full) columns.push_back(col);
  }
  return columns;
}
}  // namespace

TEST(ParameterField, TheBarStaysWholeAndTheCursorFollowsTheTypedText) {
  ScenarioRun run = runScenario("Enter F2 Up Left Left Enter shot:opened.png text:opened.txt \"0.5\" "
                                "shot:typed.png text:typed.txt Bksp shot:erased.png",
                                {}, withZenkIns);
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  struct Step { const char* shot; int cursorColumn; };
  for (Step s : {Step{"opened.png", 45}, Step{"typed.png", 48}, Step{"erased.png", 47}}) {
    SCOPED_TRACE(s.shot);
    RgbImage shot = shotOf(run, s.shot);
    int other = 0;
    for (int y = 8 * (barRow - 1); y < 8 * barRow; ++y)
      for (int x = 8 * (barFirst - 1); x < 8 * barLast; ++x)
        other += pixel(shot, x, y) != black && pixel(shot, x, y) != yellow;
    EXPECT_EQ(other, 0) << "pixels of the current row's bar in neither of its colours";
    EXPECT_EQ(underlinedColumns(shot), std::vector<int>{s.cursorColumn});
  }
  std::string typed = readFileText(run.dir + "/typed.txt");
  EXPECT_NE(typed.find("= 0.5 "), std::string::npos) << typed;
}

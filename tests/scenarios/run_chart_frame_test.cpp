// The run-time charts inside the simulation menu's strip: the strip's frame stays whole around
// them and their value labels read back as whole texts, before and after a run.
#include <gtest/gtest.h>
#include "scenario.h"
#include "screen_cells.h"

namespace {
constexpr int stripY0 = 150, maxY = 199;
}

TEST(RunChartFrame, TheStripsFrameStaysWholeAndTheLabelsRead) {
  ScenarioOptions options;
  options.extraArgs = {"PILOOP.ZKM"};
  ScenarioRun run = runScenario("Enter F7 F5 2*Right Enter 2*Right Enter shot:chosen.png F3 shot:run.png",
                                options, withPiLoopExample);
  ASSERT_EQ(run.exitCode, 3) << run.stderrText;
  for (const char* name : {"chosen.png", "run.png"}) {
    SCOPED_TRACE(name);
    RgbImage shot = shotOf(run, name);
    EXPECT_EQ(litIn(shot, 151, stripY0, 639, stripY0), 639 - 151 + 1) << "the frame's top line over the charts";
    EXPECT_EQ(litIn(shot, 639, stripY0, 639, maxY), maxY - stripY0 + 1) << "the frame's right line";
    for (int left : {151, 395}) {
      // The labels (four characters from left + 3): the top one two rows under the frame line,
      // the others ending on their grid lines.
      for (int y : {stripY0 + 2, stripY0 + 10, stripY0 + 20, stripY0 + 30, stripY0 + 40}) {
        std::string label = cellText(readCells(shot, y, left + 3)).substr(0, 4);
        EXPECT_EQ(label.find('~'), std::string::npos) << "the label at x " << left + 3 << ", y " << y << ": " << label;
      }
    }
  }
}

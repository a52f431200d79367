// zenk simulate --plot FILE.png --blocks N,M: the program's own time plot in a PNG.
#include <gtest/gtest.h>
#include <cstdlib>
#include "batch_run.h"
#include "platform/png_file.h"

namespace {
const std::string examples = std::string(ZENK_SOURCE_DIR) + "/examples/";

TEST(BatchPlot, TheTimePlotOfTheOscillatorMatchesItsPicture) {
  BatchRun run = runSimulate({examples + "OSCILL.ZKM", "--tk", "12.566", "--points", "250", "--csv",
                              "osc.csv", "--plot", "osc.png", "--blocks", "1,2"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  RgbImage shot;
  ASSERT_TRUE(readPng(run.dir + "/osc.png", shot));
  std::string golden = std::string(ZENK_SOURCE_DIR) + "/tests/golden/time_plot.png";
  if (std::getenv("ZENK_UPDATE_GOLDEN")) {
    ASSERT_TRUE(writePng(golden, shot));
  }
  RgbImage expected;
  ASSERT_TRUE(readPng(golden, expected)) << golden;
  EXPECT_EQ(shot.width, 640);
  EXPECT_EQ(shot.height, 200);
  EXPECT_TRUE(expected.rgb == shot.rgb) << "the time plot differs from " << golden;
}

TEST(BatchPlot, WrongBlockListsAreRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--plot", "p.png", "--blocks", "1,2,3,1,2"}, "one to four"},
      {{"--plot", "p.png", "--blocks", "4"}, "no block 4"},
      {{"--plot", "p.png", "--blocks", "1,x"}, "bad value for --blocks"},
      {{"--plot", "p.png"}, "go together"},
      {{"--blocks", "1"}, "go together"},
      {{"--plot", "no/such/folder/p.png", "--blocks", "1"}, "cannot write"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {examples + "OSCILL.ZKM", "--csv", "out.csv"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    BatchRun run = runSimulate(args);
    EXPECT_EQ(run.exitCode, 1) << c.says;
    EXPECT_NE(run.stderrText.find(c.says), std::string::npos) << run.stderrText;
  }
}
}  // namespace

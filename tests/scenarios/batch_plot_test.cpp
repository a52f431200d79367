// zenk simulate --plot FILE.png --blocks N,M: the program's own time plot in a PNG.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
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
  // With ZENK_UPDATE_GOLDEN set, the fresh picture replaces the golden one before it is read back,
  // so the comparison below then checks only the PNG round trip.
  if (std::getenv("ZENK_UPDATE_GOLDEN")) {
    ASSERT_TRUE(writePng(golden, shot));
  }
  RgbImage expected;
  ASSERT_TRUE(readPng(golden, expected)) << golden;
  // The size is checked on its own, as equal pixel bytes alone would not tell 640 x 200 from 200 x
  // 640.
  EXPECT_EQ(shot.width, 640);
  EXPECT_EQ(shot.height, 200);
  // Compared inside EXPECT_TRUE so that a mismatch prints the message and not the whole pixel
  // buffer.
  EXPECT_TRUE(expected.rgb == shot.rgb) << "the time plot differs from " << golden;
}

TEST(BatchPlot, WrongBlockListsAreRefused) {
  // The model has three blocks, so 4 is the first number too high, while "1,2,3,1,2" names only
  // existing blocks and can be refused for its count alone.
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--plot", "p.png", "--blocks", "1,2,3,1,2"}, "one to four"},
      {{"--plot", "p.png", "--blocks", "4"}, "no block 4"},
      {{"--plot", "p.png", "--blocks", "1,x"}, "bad value for --blocks"},
      {{"--plot", "p.png"}, "go together"},
      {{"--blocks", "1"}, "go together"},
      {{"--plot", "no/such/folder/p.png", "--blocks", "1"}, "cannot write no/such/folder/p.png"},
      {{"--plot", "p.png", "--blocks", "0"}, "no block 0"},
      {{"--plot", "p.jpg", "--blocks", "1"}, "ending in .png"},
      {{"--plot=p.PNG", "--blocks=4"}, "no block 4 in the model (it has 3)"},
  };
  // Every option is checked against the model before the run: no CSV is written, on stdout or
  // in the file.
  for (const Case& c : cases) {
    // Without --csv the rows would go to stdout, with it to out.csv; running each case both ways
    // shows that neither receives anything before the refusal.
    for (bool toFile : {true, false}) {
      SCOPED_TRACE(std::string(c.says) + (toFile ? " --csv out.csv" : " stdout"));
      std::vector<std::string> args = {examples + "OSCILL.ZKM"};
      if (toFile) args.insert(args.end(), {"--csv", "out.csv"});
      args.insert(args.end(), c.args.begin(), c.args.end());
      BatchRun run = runSimulate(args);
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_NE(run.stderrText.find(c.says), std::string::npos) << run.stderrText;
      EXPECT_EQ(run.stdoutText, "");
      EXPECT_FALSE(std::filesystem::exists(run.dir + "/out.csv"));
      EXPECT_FALSE(std::filesystem::exists(run.dir + "/p.png"));
    }
  }
}
}  // namespace

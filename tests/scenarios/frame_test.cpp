// The program's frame end to end: the first run's question, the start screen, the main screen
// and the missing data files.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include "platform/png_file.h"
#include "scenario.h"

namespace fs = std::filesystem;

namespace {
// The flag of a settings file; -1 when it is missing or not one byte.
int zenkIns(const std::string& path) {
  std::string s = readFileText(path);
  return s.size() == 1 ? s[0] : -1;
}

bool lit(const ScenarioRun& run, int x, int y) {
  return lit(run.shot, x, y);
}

// A data folder holding only some of the built files; `picture` replaces zenk.pic's bytes.
std::string partialData(const std::vector<std::string>& files, const std::string& picture = "") {
  static int count = 0;
  fs::path dir = fs::temp_directory_path() / ("zenk_data_" + std::to_string(::getpid()) + "_" +
                                              std::to_string(++count));
  fs::create_directories(dir);
  for (const std::string& f : files) fs::copy_file(fs::path(ZENK_TEST_DATA_DIR) / f, dir / f);
  if (!picture.empty()) std::ofstream(dir / "zenk.pic", std::ios::binary) << picture;
  return dir.string();
}
}  // namespace

TEST(Frame, FirstRunAsksForTheDisplayAndKeepsTheAnswer) {
  ScenarioRun run = runScenario("text:ask.txt Enter chr:97 F1 Enter");
  EXPECT_EQ(run.exitCode, 3) << run.stderrText;
  std::string ask = readFileText(run.dir + "/ask.txt");
  EXPECT_NE(ask.find("press \"F1\""), std::string::npos) << ask;
  EXPECT_NE(ask.find("press \"F10\""), std::string::npos);
  EXPECT_EQ(zenkIns(configFile(run.dir, "zenk.ins")), 1);  // in the configuration folder
  EXPECT_FALSE(fs::exists(run.dir + "/zenk.ins"));
  EXPECT_EQ(run.state["screen"], "graphics");
  run = runScenario("F10 Enter");
  EXPECT_EQ(zenkIns(configFile(run.dir, "zenk.ins")), 0);
}

TEST(Frame, EscOnTheStartScreenSwitchesTheConversion) {
  ScenarioRun run = runScenario("Esc Esc Esc text:start.txt Enter", {}, withZenkIns);
  EXPECT_EQ(zenkIns(run.dir + "/zenk.ins"), 1);  // three switches from 0, kept where it was
  std::string start = readFileText(run.dir + "/start.txt");
  EXPECT_NE(start.find("Press \"\u25C4\u2500\u2518\""), std::string::npos) << start;
  run = runScenario("Esc Esc Enter", {}, withZenkIns);
  EXPECT_EQ(zenkIns(run.dir + "/zenk.ins"), 0);
  EXPECT_FALSE(fs::exists(configFile(run.dir, "zenk.ins")));
  // The banner's falling signal sounds once the start screen is reached.
  ASSERT_GE(run.state["speaker"].size(), 4u);
  EXPECT_EQ(run.state["speaker"][0]["hz"], 800);
  EXPECT_EQ(run.state["alerts"][0], -1);
}

TEST(Frame, MainScreenShowsTheBarAndTheCursor) {
  ScenarioRun run = runScenario("Enter", {}, withZenkIns);
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.state["cursor"]["x"], 63);
  EXPECT_EQ(run.state["cursor"]["y"], 33);
  ASSERT_EQ(run.shot.width, 640);
  for (int n = 0; n < 9; ++n) EXPECT_TRUE(lit(run, 64 * n + 7, 8)) << "F" << n + 1 << " inverted";
  EXPECT_TRUE(lit(run, 575, 8)) << "ESC inverted";
  EXPECT_FALSE(lit(run, 64 * 1 + 40, 8));  // the caption words are not
  EXPECT_TRUE(lit(run, 63, 33) || lit(run, 60, 33)) << "the cursor";
}

// A blank stands before every inverted key of the main bar and of the simulation menu's bar
// (whose ESC inversion begins at x 564), so that no caption word runs into the next key.
TEST(Frame, MenuBarsKeepABlankBeforeEveryKey) {
  ScenarioRun run = runScenario("Enter shot:main.png F7 shot:simulation.png", {}, withZenkIns);
  ASSERT_EQ(run.exitCode, 3);
  for (auto [shot, escX] : {std::pair{"main.png", 568}, {"simulation.png", 564}}) {
    RgbImage bar = shotOf(run, shot);
    std::vector<int> keys = {64, 128, 192, 256, 320, 384, 448, 512, escX};
    for (int x : keys) EXPECT_EQ(litIn(bar, x - 4, 1, x - 1, 8), 0) << shot << ": before the key at x " << x;
  }
}

TEST(Frame, CommandKeysWithoutCommandsChangeNothing) {
  ScenarioRun run = runScenario("Enter F10 A-F1 A-F10 Enter Bksp chr:120 shot:a.png", {}, withZenkIns);
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.state["alerts"].size(), 1u);  // only the start screen's signal
}

TEST(Frame, MissingDataFilesEndWithTheirText) {
  struct Case { std::vector<std::string> files; const char* text; int row; const char* file; };
  const std::vector<Case> cases = {
      {{}, "LITT.CHR ??", 22, "litt.chr"},
      {{"litt.chr"}, "3.FNT ??", 22, "3.fnt"},
      {{"litt.chr", "3.fnt"}, "ZENK.HLP ??", 22, "zenk.hlp"},
      {{"litt.chr", "3.fnt", "zenk.hlp"}, "ZENK-x.BLC ??", 22, "zenk-s.blc"},
      {{"litt.chr", "3.fnt", "zenk.hlp", "zenk-s.blc"}, "ZENK.PIC ??", 1, "zenk.pic"},
  };
  for (const Case& c : cases) {
    ScenarioOptions options;
    options.dataDir = partialData(c.files);
    ScenarioRun run = runScenario("Enter", options, withZenkIns);
    EXPECT_EQ(run.exitCode, 4) << c.text;  // a start that fails is no success
    EXPECT_NE(run.stderrText.find(std::string("data file ") + c.file + "; searched: " +
                                  options.dataDir), std::string::npos) << run.stderrText;
    std::string line;
    std::istringstream lines(run.text);
    for (int i = 0; i < c.row; ++i) std::getline(lines, line);
    EXPECT_EQ(line.substr(0, std::string(c.text).size()), c.text) << run.text;
    fs::remove_all(options.dataDir);
  }
}

TEST(Frame, DataFilesAreFoundIgnoringCase) {
  ScenarioOptions options;
  options.dataDir = partialData({});
  for (const char* f : {"litt.chr", "3.fnt", "zenk.hlp", "zenk-s.blc", "zenk.pic"}) {
    std::string upper = f;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    fs::copy_file(fs::path(ZENK_TEST_DATA_DIR) / f, fs::path(options.dataDir) / upper);
  }
  ScenarioRun run = runScenario("Enter", options, withZenkIns);
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.state["screen"], "graphics");
  fs::remove_all(options.dataDir);
}

// The main screen after start-up is compared with its reference picture
// (ZENK_UPDATE_GOLDEN=1 writes the reference anew).
TEST(Frame, MainScreenMatchesItsGoldenPicture) {
  ScenarioRun run = runScenario("Enter", {}, withZenkIns);
  ASSERT_EQ(run.shot.width, 640);
  std::string golden = std::string(ZENK_SOURCE_DIR) + "/tests/golden/main_screen.png";
  if (std::getenv("ZENK_UPDATE_GOLDEN")) {
    ASSERT_TRUE(writePng(golden, run.shot));
  }
  RgbImage expected;
  ASSERT_TRUE(readPng(golden, expected)) << golden;
  EXPECT_EQ(expected.width, run.shot.width);
  EXPECT_EQ(expected.height, run.shot.height);
  EXPECT_TRUE(expected.rgb == run.shot.rgb) << "the main screen differs from " << golden;
}

// A message box end to end: the 29th character of a file name is refused with box 29.
TEST(Frame, MessageBoxShowsFlashesAndConsumesItsKey) {
  std::string typed = "\"" + std::string(28, 'a') + "\" ";
  ScenarioRun run = runScenario("Enter F5 Enter " + typed + "chr:98 shot:box1.png wait:600 "
                                "shot:box2.png chr:99 state:after.json Esc Esc",
                                {}, withZenkIns);
  RgbImage box1, box2;
  ASSERT_TRUE(readPng(run.dir + "/box1.png", box1));
  ASSERT_TRUE(readPng(run.dir + "/box2.png", box2));
  auto at = [](const RgbImage& img, int x, int y) { return img.rgb[(static_cast<size_t>(y) * 640 + x) * 3] != 0; };
  EXPECT_TRUE(at(box1, 88, 72) && at(box1, 560, 98) && at(box1, 93, 96));  // both frames
  EXPECT_FALSE(at(box1, 560, 99));
  EXPECT_FALSE(at(box1, 87, 80));
  int differ = 0;  // the prompt at (218, 90) flashes between normal and inverse
  for (int y = 90; y <= 97; ++y)
    for (int x = 218; x < 330; ++x) differ += at(box1, x, y) != at(box2, x, y);
  EXPECT_GT(differ, 300);
  nlohmann::json after = readState(run, "after.json");
  // 'c' closed the box and was consumed: typed into the full field it would raise box 29 again.
  EXPECT_EQ(std::count(after["alerts"].begin(), after["alerts"].end(), 29), 1);
  const auto& speaker = after["speaker"];
  int warbles = 0;
  for (const auto& e : speaker) warbles += e["hz"] == 400;
  EXPECT_EQ(warbles, 6);
}

// A run that ends inside a command, with pop-ups still holding heap blocks, ends cleanly
// (under the sanitizers: no leak report).
TEST(Frame, ScriptEndingInsideAMenuEndsCleanly) {
  ScenarioRun run = runScenario("Enter F5 Enter", {}, withZenkIns);
  EXPECT_EQ(run.exitCode, 3) << run.stderrText;
  EXPECT_EQ(run.stderrText, "");
}

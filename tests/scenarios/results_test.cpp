// The result tables and plots end to end: an example is loaded and run from the simulation
// menu, then shown as a table (F7), printed, and plotted (F6).
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include "batch_run.h"
#include "platform/png_file.h"
#include "scenario.h"

namespace {
const std::string examples = std::string(ZENK_SOURCE_DIR) + "/examples/";

void withExamples(const std::string& dir) {
  std::ofstream(dir + "/zenk.ins", std::ios::binary) << '\0';
  for (const char* name : {"PILOOP.ZKM", "OSCILL.ZKM"})
    std::filesystem::copy_file(examples + name, dir + "/" + name);
}

// Leaves the start screen, loads the model, runs it from the simulation menu; the key that
// follows closes the time box and becomes the menu's command. (The state dump holds the keys
// back until the run waits, so that the run does not take them.)
std::string loadAndRun(const std::string& model, const std::string& settings = "") {
  return "Space F5 Enter \"" + model + "\" Enter F7 " + settings + "F3 state:ran.json ";
}
// Leaves the simulation menu and ends the program without saving.
const std::string leave = "Esc Esc Enter";

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// A text dump's line with each character as one byte (the frame's letters as '#').
std::string cells(const std::string& utf8) {
  std::string out;
  for (unsigned char c : utf8)
    if (c < 0x80) out += static_cast<char>(c);
    else if (c >= 0xC0) out += '#';
  return out;
}

// A table cell (12 characters, six significant digits) shows the value v.
void expectCell(const std::string& cell, double v) {
  ASSERT_EQ(cell.size(), 12u);
  char* end = nullptr;
  double shownValue = std::strtod(cell.c_str(), &end);
  EXPECT_TRUE(end != cell.c_str()) << cell;
  EXPECT_NEAR(shownValue, v, 5e-6 * std::max(1e-30, std::fabs(v))) << cell;
}

bool coloured(const RgbImage& image, int x, int y) {
  size_t k = (static_cast<size_t>(y) * image.width + x) * 3;
  return image.rgb[k] || image.rgb[k + 1] || image.rgb[k + 2];
}

struct PrinterSetting {  // ZENK_PRINTER for one scenario
  explicit PrinterSetting(const std::string& value) { setenv("ZENK_PRINTER", value.c_str(), 1); }
  ~PrinterSetting() { unsetenv("ZENK_PRINTER"); }
};

// The pages of the table of blocks 1, 3 and 6 against the batch run's CSV, value for value.
void expectTableOfBatch(const ScenarioRun& run, const CsvTable& csv) {
  const int columns[] = {1, 3, 6};
  int rows = static_cast<int>(csv.rows.size());
  int starts[] = {1, 21, rows - 19};  // the first pages and the last (End)
  for (int p = 0; p < 3; ++p) {
    auto page = lines(readFileText(run.dir + "/page" + std::to_string(p) + ".txt"));
    ASSERT_EQ(page.size(), 25u);
    for (int i = 0; i < 20; ++i) {
      std::string line = cells(page[3 + i]);
      const std::vector<double>& row = csv.rows[static_cast<size_t>(starts[p] - 1 + i)];
      SCOPED_TRACE("row " + std::to_string(starts[p] + i));
      for (int j = 0; j < 3; ++j) expectCell(line.substr(14 + 13 * j, 12), row[static_cast<size_t>(columns[j])]);
      expectCell(line.substr(1, 12), row[0]);
    }
  }
}

const std::string tableKeys =
    "F7 Down Enter Ins Right Ins Right Right Ins Enter text:page0.txt PgDn text:page1.txt "
    "End text:page2.txt Esc state:after.json ";
}  // namespace

TEST(Results, TheTableShowsTheBatchRunsValuesPageByPage) {
  ScenarioRun run = runScenario(loadAndRun("piloop") + tableKeys + leave, {}, withExamples);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  BatchRun batch = runSimulate({examples + "PILOOP.ZKM"});
  ASSERT_EQ(batch.exitCode, 0) << batch.stderrText;
  expectTableOfBatch(run, parseCsv(batch.stdoutText));
  nlohmann::json after = readState(run, "after.json");
  EXPECT_EQ(after["screen"], "graphics");
  EXPECT_EQ(after["simulation"]["menuOpen"], true);  // the viewer closed the results menu only
}

// The results menu's top edge lies in the menu bar: the bar's rows above the menu are hidden
// while it is open (no caption shows cut in half), and the whole bar comes back with Esc;
// choosing the points window and leaving it keeps both.
TEST(Results, TheResultsMenuHidesTheBarAboveItAndPutsItBack) {
  ScenarioRun run = runScenario(loadAndRun("piloop") + "F2 Esc shot:before.png F7 shot:menu.png Enter Esc "
                                "shot:points.png Esc shot:closed.png " + leave, {}, withExamples);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  RgbImage before = shotOf(run, "before.png"), closed = shotOf(run, "closed.png");
  for (const char* shot : {"menu.png", "points.png"}) {
    RgbImage open = shotOf(run, shot);
    EXPECT_EQ(litIn(open, 400, 0, 600, 4), 0) << shot << ": the bar above the menu";
    EXPECT_EQ(litIn(open, 0, 0, 399, 9), litIn(before, 0, 0, 399, 9)) << shot << ": the bar left of it";
  }
  EXPECT_TRUE(std::equal(before.rgb.begin(), before.rgb.begin() + 640 * 10 * 3, closed.rgb.begin()));
}

// With a heap too small for the results, the run puts them into ZENK.TMP (in the program's
// temporary folder, which goes when it ends): the same table. (The
// settings dialog takes the text screen's image first, while the heap still holds it.)
TEST(Results, ResultsFromTheResultFileGiveTheSameTable) {
  ScenarioOptions small;
  small.heapKb = "60";
  std::string points = "F2 Esc F7 Enter \"500\" Enter Esc ";
  std::string offer = "Space \"y\" state:disk.json ";  // the box of the offer, then its answer
  ScenarioRun run = runScenario(loadAndRun("piloop", points) + offer + tableKeys + leave, small, withExamples);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_TRUE(std::filesystem::is_empty(run.dir + "/tmp"));  // the result file went at the end
  BatchRun batch = runSimulate({examples + "PILOOP.ZKM", "--points", "500"});
  ASSERT_EQ(batch.exitCode, 0) << batch.stderrText;
  expectTableOfBatch(run, parseCsv(batch.stdoutText));
}

TEST(Results, PrintingWritesHeaderRowsAndFormFeedsToThePrinterFile) {
  std::string dir = newScenarioDirectory("zenk_printer");
  std::string out = dir + "/printed.txt";
  PrinterSetting printer(out);
  ScenarioRun run = runScenario(loadAndRun("piloop") + "F7 Down Down Enter Right Right Enter Space Space state:printed.json " + leave,
                                {}, withExamples);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  std::string text = readFileText(out);
  ASSERT_EQ(std::count(text.begin(), text.end(), '\f'), 2);
  EXPECT_EQ(text.back(), '\f');
  auto printed = lines(text);
  ASSERT_EQ(printed.size(), 66u + 46u + 1u);
  EXPECT_EQ(printed[0], "     18-Mar-1991, Monday              ZENK - result table  1. pg.");
  EXPECT_EQ(printed[66], "\f     18-Mar-1991, Monday              ZENK - result table  2. pg.");
  EXPECT_EQ(printed[4], "        t             1 ");
  BatchRun batch = runSimulate({examples + "PILOOP.ZKM"});
  CsvTable csv = parseCsv(batch.stdoutText);
  for (int r : {1, 60, 61, 100}) {  // the rows at both ends of both pages
    std::string line = printed[static_cast<size_t>(r <= 60 ? 5 + r : 5 + 6 + r)];
    SCOPED_TRACE(line);
    expectCell(line.substr(2, 12), csv.rows[static_cast<size_t>(r - 1)][0]);
    expectCell(line.substr(15, 12), csv.rows[static_cast<size_t>(r - 1)][3]);
  }
  nlohmann::json state = readState(run, "printed.json");
  EXPECT_EQ(state["printer"]["pages"], 2);
  EXPECT_EQ(state["printer"]["path"], out);
  std::filesystem::remove_all(dir);
}

// A command that fails: message box 13 when the printing ends; the results, the diagram and
// the simulation menu go on as before.
TEST(Results, AFailingPrinterCommandGivesItsMessageAndLosesNothing) {
  PrinterSetting printer("|exit 1");
  ScenarioRun run = runScenario(loadAndRun("piloop") + "F7 Down Down Enter Enter Space Space state:failed.json "
                                "Space F7 Up Enter Enter text:table.txt Esc " + leave,  // the bar starts on the last choice
                                {}, withExamples);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  nlohmann::json state = readState(run, "failed.json");
  EXPECT_EQ(state["alerts"].back(), 13);
  EXPECT_EQ(state["results"]["exist"], true);
  EXPECT_EQ(state["results"]["pointCount"], 100);
  EXPECT_EQ(state["blocks"].size(), 6u);
  EXPECT_EQ(state["simulation"]["menuOpen"], true);
  auto table = lines(readFileText(run.dir + "/table.txt"));
  ASSERT_EQ(table.size(), 25u);
  EXPECT_EQ(cells(table[3]).substr(1, 25), " 0.0          1.000000000");  // the table still shows
}

// F6, then Enter on the fourth block: its curve lies where the recorded values map.
TEST(Results, ATimePlotsLitPixelsFollowTheRecordedCurve) {
  ScenarioRun run = runScenario(loadAndRun("piloop") + "F6 Right Right Right Enter shot:plot.png state:plot.json Esc " + leave,
                                {}, withExamples);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  RgbImage shot = shotOf(run, "plot.png");
  ASSERT_EQ(shot.width, 640);
  CsvTable csv = parseCsv(runSimulate({examples + "PILOOP.ZKM"}).stdoutText);
  double lo = 1e38, hi = -1e38;
  for (const auto& row : csv.rows) lo = std::min(lo, row[4]), hi = std::max(hi, row[4]);
  for (size_t i = 0; i < csv.rows.size(); ++i) {
    int x = 122 + static_cast<int>(i) * 5;
    int y = 12 + static_cast<int>(std::lround(150 * (hi - csv.rows[i][4]) / (hi - lo)));
    EXPECT_TRUE(coloured(shot, x, y)) << "row " << i + 1 << " at " << x << "," << y;
  }
  EXPECT_EQ(readState(run, "plot.json")["plot"]["colourMode"], false);
}

// The oscillator over one period: X the first integrator, Y the second; the curve closes.
TEST(Results, APhasePlotOfTheOscillatorIsAClosedCurve) {
  std::string period = "F2 Down Down \"6.2832\" Enter ";
  ScenarioRun run = runScenario(loadAndRun("oscill", period) + "F6 \"x\" \"y\" shot:phase.png Esc " + leave, {},
                                withExamples);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  RgbImage shot = shotOf(run, "phase.png");
  CsvTable csv = parseCsv(runSimulate({examples + "OSCILL.ZKM", "--tk", "6.2832"}).stdoutText);
  double xlo = 1e38, xhi = -1e38, ylo = 1e38, yhi = -1e38;
  for (const auto& row : csv.rows) {
    xlo = std::min(xlo, row[1]), xhi = std::max(xhi, row[1]);
    ylo = std::min(ylo, row[2]), yhi = std::max(yhi, row[2]);
  }
  auto at = [&](const std::vector<double>& row, int& x, int& y) {
    x = 222 + static_cast<int>(std::lround(400 * (row[1] - xlo) / (xhi - xlo)));
    y = 12 + static_cast<int>(std::lround(150 * (yhi - row[2]) / (yhi - ylo)));
  };
  int x1, y1, xn, yn;
  at(csv.rows.front(), x1, y1);
  at(csv.rows.back(), xn, yn);
  EXPECT_LE(std::abs(x1 - xn) + std::abs(y1 - yn), 2);  // it ends where it began
  for (const auto& row : csv.rows) {
    int x, y;
    at(row, x, y);
    EXPECT_TRUE(coloured(shot, x, y)) << x << "," << y;
  }
  int inside = 0;  // nothing inside the ring but the axes and the grid
  for (int y = 40; y <= 134; ++y)
    for (int x = 300; x <= 544; ++x) inside += coloured(shot, x, y) && x != 422 && y != 87 && (x - 222) % 40 && (y - 12) % 15;
  EXPECT_EQ(inside, 0);
}

// F5 the colour mode, F4 palette 1, F1 background 1: a 320 x 200 shot in those colours only.
TEST(Results, TheColourModeGivesAShotInTheChosenPalette) {
  ScenarioRun run = runScenario(loadAndRun("oscill") + "F6 Enter F5 F4 F1 shot:colour.png state:colour.json Esc state:back.json " + leave,
                                {}, withExamples);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  RgbImage shot = shotOf(run, "colour.png");
  ASSERT_EQ(shot.width, 320);
  ASSERT_EQ(shot.height, 200);
  // Palette 1 shows 11 light cyan, 13 light magenta and 15 white; background 1 is blue.
  const std::set<uint32_t> allowed = {0x0000AA, 0x55FFFF, 0xFF55FF, 0xFFFFFF};
  std::set<uint32_t> seen;
  for (size_t k = 0; k < shot.rgb.size(); k += 3)
    seen.insert((uint32_t{shot.rgb[k]} << 16) | (uint32_t{shot.rgb[k + 1]} << 8) | shot.rgb[k + 2]);
  EXPECT_EQ(seen, std::set<uint32_t>({0x0000AA, 0xFF55FF, 0xFFFFFF}));  // background, grid, curve and labels
  for (uint32_t c : seen) EXPECT_TRUE(allowed.count(c)) << std::hex << c;
  // The value axis (x 80) ends in its arrowhead below the key line, clear of the F2 caption.
  EXPECT_LE(litIn(shot, 80, 0, 80, 8), 2) << "only the caption's own strokes";
  EXPECT_TRUE(lit(shot, 80, 10) && lit(shot, 76, 18) && lit(shot, 84, 18)) << "the arrowhead";
  nlohmann::json colour = readState(run, "colour.json");
  EXPECT_EQ(colour["plot"], nlohmann::json({{"colourMode", true}, {"palette", 1}, {"backgroundColour", 1},
                                            {"axisColour", 2}, {"lineColour", 3}, {"drawDelay", 0}}));
  EXPECT_EQ(readState(run, "back.json")["screen"], "graphics");
}

// A delay outside 0..500 follows the run's span: tK = 1e30 gives the longest delay, no
// overflow (the sanitizer build reported one here).
TEST(Results, ADelayOverAHugeSpanIsTheLongest) {
  ScenarioRun run = runScenario("Enter F5 Enter \"oscill\" Enter F7 F2 Down Down \"1e30\" Enter F3 Esc wait:1 "
                                "F6 Enter F6 \"-1\" Enter state:delay.json wait:1",
                                {}, withExamples);
  EXPECT_EQ(run.exitCode, 3) << run.stderrText;
  EXPECT_EQ(readState(run, "delay.json")["plot"]["drawDelay"], 60000);
}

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

bool lit(const RgbImage& image, int x, int y) {
  size_t k = (static_cast<size_t>(y) * image.width + x) * 3;
  return image.rgb[k] || image.rgb[k + 1] || image.rgb[k + 2];
}

RgbImage shotOf(const ScenarioRun& run, const std::string& name) {
  RgbImage image;
  EXPECT_TRUE(readPng(run.dir + "/" + name, image)) << name;
  return image;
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

// With a heap too small for the results, the run puts them into ZENK.TMP: the same table. (The
// settings dialog takes the text screen's image first, while the heap still holds it.)
TEST(Results, ResultsFromTheResultFileGiveTheSameTable) {
  ScenarioOptions small;
  small.heapKb = "60";
  std::string points = "F2 Esc F7 Enter \"500\" Enter Esc ";
  std::string offer = "Space \"y\" state:disk.json ";  // the box of the offer, then its answer
  ScenarioRun run = runScenario(loadAndRun("piloop", points) + offer + tableKeys + leave, small, withExamples);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_TRUE(std::filesystem::exists(run.dir + "/ZENK.TMP"));
  BatchRun batch = runSimulate({examples + "PILOOP.ZKM", "--points", "500"});
  ASSERT_EQ(batch.exitCode, 0) << batch.stderrText;
  expectTableOfBatch(run, parseCsv(batch.stdoutText));
}

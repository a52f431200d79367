// The result tables (screen and printer) and the result plots, driven by their keys after a run
// of an example model.
#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "editor/diagram_view.h"
#include "editor/model_file.h"
#include "model/diagram.h"
#include "platform/png_file.h"
#include "platform/render.h"
#include "platform/state_dump.h"
#include "engine/evaluation_order.h"
#include "sim/result_plots.h"
#include "sim/run_charts.h"
#include "engine/results.h"
#include "sim/results_menu.h"
#include "engine/run.h"
#include "sim/settings.h"
#include "engine/run_faults.h"
#include "sim/simulation.h"
#include "sim/simulation_menu.h"
#include "ui/number_format.h"
#include "sim/result_table.h"
#include "ui_fixture.h"
#include "working_directory.h"

namespace {
namespace fs = std::filesystem;

class ResultsViewTest : public UiTest {
 public:
  void SetUp() override {
    resetSimulation();
    resetDiagram();
    UiTest::SetUp();
    initSimulation();  // the state dump's parts, as the program's start-up registers them
    work.enter("view");
    registerStrokedFont();
    unsetenv("ZENK_PRINTER");
  }
  void TearDown() override {
    resetSimulation();
    resetDiagram();
    resetSimulationMenu();
    resetView();
    UiTest::TearDown();
    work.leave();
    unsetenv("ZENK_PRINTER");
  }

  // Loads an example and runs it as the simulation menu does.
  static void runExample(const std::string& name) {
    std::string error;
    ASSERT_TRUE(readModelFile(std::string(ZENK_SOURCE_DIR) + "/examples/" + name, error)) << error;
    redrawDiagram();
    ASSERT_TRUE(compileModel());
    ASSERT_TRUE(startRun(true));
    runLoop();
    ASSERT_TRUE(results.resultsExist);
  }

  // A text dump's line with every character as one byte (non-ASCII as '#'), so that columns count.
  static std::string cells(const std::string& utf8) {
    std::string out;
    for (unsigned char c : utf8)
      if (c < 0x80) out += static_cast<char>(c);
      else if (c >= 0xC0) out += '#';
    return out;
  }
  static std::vector<std::string> lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  static std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static int16_t* columns(std::initializer_list<int16_t> blocks) {
    static int16_t list[maxTableColumns];
    int i = 0;
    for (int16_t b : blocks) list[i++] = b;
    return list;
  }

  WorkingDirectory work;
};

TEST_F(ResultsViewTest, TableRowsAreTheRecordedValuesInTwelveCharacters) {
  runExample("PILOOP.ZKM");
  ShortText first = resultTableRow(0, 2, columns({1, 6}));
  EXPECT_EQ(first.substr(0, 12), " 0.0        ");
  ShortText row = resultTableRow(37, 5, columns({1, 2, 3, 4, 6}));
  ASSERT_EQ(row.size(), 77u);
  EXPECT_EQ(row.substr(0, 12), formatReal(static_cast<Single>(37 * static_cast<Extended>(run.outputInterval))));
  const int blocks[] = {1, 2, 3, 4, 6};
  for (int j = 0; j < 5; ++j) {
    std::string cell = row.substr(13 + 13 * j, 12);
    std::string expected = formatReal(resultValue(blocks[j], 38));
    expected.resize(12, ' ');
    EXPECT_EQ(cell, expected) << "column " << j + 1;
  }
  EXPECT_EQ(printedPageCount(100), 2);
  EXPECT_EQ(printedPageCount(60), 1);
}

// The last row (0 .. 3 in 100 points: row 100) shows tK, forwards and backwards; the row
// before it lies on the grid.
TEST_F(ResultsViewTest, TheLastRowShowsTk) {
  struct Case { float t0, tK; const char* last; } cases[] = {{0, 3, " 3.000000000"}, {2, 1, " 1.000000000"}};
  for (const Case& c : cases) {
    simSettings.t0 = c.t0;
    simSettings.tK = c.tK;
    runExample("PILOOP.ZKM");
    ASSERT_EQ(results.pointCount, 100);
    EXPECT_EQ(resultTableRow(99, 1, columns({1})).substr(0, 12), c.last) << c.tK;
    EXPECT_EQ(resultTableRow(98, 1, columns({1})).substr(0, 12),
              formatReal(static_cast<Single>(c.t0 + 98 * static_cast<Extended>(run.outputInterval))));
    resetSimulation();
    resetDiagram();
  }
}

TEST_F(ResultsViewTest, PagesOfTwentyRows) {
  struct Case { int s, code, next; } cases[] = {
      {1, cmdPgDn, 21}, {21, cmdEnter, 41}, {81, cmdPgDn, 81}, {81, cmdEnd, 81}, {41, cmdEnd, 81},
      {41, cmdPgUp, 21}, {11, cmdPgUp, 1}, {61, cmdHome, 1}, {21, cmdEsc, 0}, {21, cmdOther, 0}};
  for (const Case& c : cases) EXPECT_EQ(nextPageStart(c.s, 100, c.code), c.next) << c.s << " " << int(c.code);
  EXPECT_EQ(nextPageStart(1, 12, cmdEnd), 1);
}

// The viewer through the results menu: two columns chosen with Ins, pages turned, ESC back.
TEST_F(ResultsViewTest, TheViewerShowsThePagesOfTheChosenBlocks) {
  runExample("PILOOP.ZKM");
  std::string p1 = (work.dir / "p1.txt").string(), p2 = (work.dir / "p2.txt").string(), p5 = (work.dir / "p5.txt").string();
  typeKeys("Down Enter Ins Right Right Ins Enter text:" + p1 + " PgDn text:" + p2 + " End PgDn text:" + p5 + " Esc");
  resultsMenu();
  EXPECT_FALSE(simMenu.leaveMenu);  // cleared again for the simulation menu
  EXPECT_EQ(screen.mode, DisplayMode::graphics);
  EXPECT_EQ(tables.columnCount, 0);
  auto page1 = lines(p1), page2 = lines(p2), page5 = lines(p5);
  for (auto* page : {&page1, &page2, &page5})
    for (std::string& line : *page) line = cells(line);
  ASSERT_EQ(page1.size(), 25u);
  EXPECT_EQ(page1[0].substr(5, 1), "t");
  EXPECT_EQ(page1[0].substr(18, 1), "1");
  EXPECT_EQ(page1[0].substr(31, 1), "2");
  auto shown = [](const std::string& line) { return line.substr(1, 38); };  // two columns
  const int16_t* list = columns({1, 4});
  EXPECT_EQ(shown(page1[3]), resultTableRow(0, 2, list));
  EXPECT_EQ(shown(page1[22]), resultTableRow(19, 2, list));
  EXPECT_EQ(shown(page2[3]), resultTableRow(20, 2, list));
  EXPECT_EQ(shown(page5[3]), resultTableRow(80, 2, list));
  EXPECT_EQ(shown(page5[22]), resultTableRow(99, 2, list));
  EXPECT_NE(page1[23].find("PgDn  End"), std::string::npos);
  EXPECT_EQ(page1[23].find("PgUp  Home"), std::string::npos);  // the first page has no way up
  EXPECT_EQ(page5[23].find("PgDn  End"), std::string::npos);
  EXPECT_NE(page5[23].find("PgUp  Home"), std::string::npos);
  EXPECT_EQ(simMenu.pickedBlock, 5);  // where the choice ended
  // The next visit: the bar on the last choice, the choice on block 5.
  std::string again = (work.dir / "again.txt").string();
  typeKeys("Enter Enter text:" + again + " Esc");
  resultsMenu();
  EXPECT_EQ(cells(lines(again)[3]).substr(1, 25), resultTableRow(0, 1, columns({5})));
}

TEST_F(ResultsViewTest, PrintingWritesHeaderRowsAndAFormFeedAfterEveryPage) {
  runExample("PILOOP.ZKM");
  std::string out = (work.dir / "printed.txt").string();
  setenv("ZENK_PRINTER", out.c_str(), 1);
  typeKeys("Down Down Enter Right Enter Space Space");
  resultsMenu();
  std::string text = fileText(out);
  ASSERT_EQ(std::count(text.begin(), text.end(), '\f'), 2);
  EXPECT_EQ(text.back(), '\f');
  auto pages = lines(out);
  EXPECT_EQ(pages[0], "     18-Mar-1991, Monday              ZENK - result table  1. pg.");
  EXPECT_EQ(pages[4], "        t             1 ");
  EXPECT_EQ(pages[6], "  " + resultTableRow(0, 1, columns({2})));
  EXPECT_EQ(pages[65], "  " + resultTableRow(59, 1, columns({2})));
  EXPECT_EQ(pages[66].substr(0, 1), "\f");
  EXPECT_NE(pages[66].find("2. pg."), std::string::npos);
  EXPECT_EQ(pages.size(), 66u + 46u + 1u);  // the last form feed ends the text
  nlohmann::json state = stateDump();
  EXPECT_EQ(state["printer"]["pages"], 2);
  EXPECT_EQ(state["printer"]["path"], out);
}

TEST_F(ResultsViewTest, EscBeforeTheFirstPagePrintsNothing) {
  runExample("PILOOP.ZKM");
  std::string out = (work.dir / "never.txt").string();
  setenv("ZENK_PRINTER", out.c_str(), 1);
  typeKeys("Down Down Enter Enter Esc");
  resultsMenu();
  EXPECT_FALSE(fs::exists(out));
  EXPECT_TRUE(messages.alerts.empty());
}

// A printer that cannot be written: message box 13, the results and the diagram stay.
TEST_F(ResultsViewTest, APrinterThatFailsGivesItsMessageAndLosesNothing) {
  runExample("PILOOP.ZKM");
  for (std::string target : {(work.dir / "no/such/folder/x.txt").string(), std::string("|exit 3"),
                             std::string("|no-such-printer-command-zenk 2>/dev/null")}) {
    setenv("ZENK_PRINTER", target.c_str(), 1);
    messages.alerts.clear();
    resetTables();
    int blocks = diagram.blockCount;
    typeKeys("Down Down Enter Enter Space Space Space Esc");
    resultsMenu();
    EXPECT_EQ(messages.alerts, std::vector<int>{13}) << target;
    EXPECT_TRUE(results.resultsExist);
    EXPECT_EQ(results.pointCount, 100);
    EXPECT_EQ(diagram.blockCount, blocks);
    EXPECT_EQ(screen.mode, DisplayMode::graphics);
  }
}

// Results on the disk read back the same table as results in memory.
TEST_F(ResultsViewTest, ResultsFromTheResultFileGiveTheSameTable) {
  runExample("OSCILL.ZKM");
  std::vector<ShortText> memory;
  for (int r = 0; r < results.pointCount; ++r) memory.push_back(resultTableRow(r, 3, columns({1, 2, 3})));
  resetSimulation();
  resetDiagram();
  std::string error;
  ASSERT_TRUE(readModelFile(std::string(ZENK_SOURCE_DIR) + "/examples/OSCILL.ZKM", error));
  ASSERT_TRUE(compileModel());
  setHeapBudget(heapHeld() + 1000);  // the run storage fits, 101 rows of 3 blocks do not
  ASSERT_TRUE(startRun(true));
  runLoop();
  ASSERT_TRUE(results.onDisk);
  for (int r = 0; r < results.pointCount; ++r) EXPECT_EQ(resultTableRow(r, 3, columns({1, 2, 3})), memory[r]);
}

TEST_F(ResultsViewTest, ScalesAreSafeForConstantHugeTinyAndBrokenValues) {
  struct Case { Single lo, hi; Single v; int size, offset; } cases[] = {
      {0, 10, 5, 150, 75},          {0, 10, 10, 150, 150},     {0, 10, 0, 400, 0},
      {1e20f, 1e20f, 1e20f, 150, 75}, {-3e38f, 3e38f, 3e38f, 150, 150},
      {1e-30f, 3e-30f, 2e-30f, 150, 75}, {0, 10, 1e30f, 150, 150}, {0, 10, -INFINITY, 150, 0},
      {INFINITY, INFINITY, 1, 150, 0}};
  for (const Case& c : cases) {
    PlotScale s = plotScale(c.lo, c.hi);
    EXPECT_LT(s.lo, s.hi);
    EXPECT_EQ(scaleOffset(c.v, s, c.size), c.offset) << c.lo << ".." << c.hi << " " << c.v;
  }
  EXPECT_EQ(scaleOffset(NAN, plotScale(0, 1), 150), -1);
  EXPECT_EQ(timePlotX(99, 100, 122, 500), 122 + 495);
  EXPECT_EQ(timePlotX(298, 300, 122, 500), 122 + 298);
  EXPECT_EQ(timePlotX(300, 300, 80, 200), 280);  // more points than pixels: spread, not piled up
}

// Every point of the curve is lit where the mapping puts it; nothing of the curve leaves the area.
TEST_F(ResultsViewTest, ATimePlotFollowsTheRecordedCurve) {
  runExample("OSCILL.ZKM");
  typeKeys("Right Enter state:" + (work.dir / "plot.json").string() + " Esc");  // block 2, under no cursor
  plotCommand();
  nlohmann::json state = nlohmann::json::parse(fileText((work.dir / "plot.json").string()));
  EXPECT_EQ(state["plot"]["colourMode"], false);
  drawTimePlot(1, columns({2}));
  Single lo, hi;
  resultRange(2, lo, hi);
  PlotScale s = plotScale(lo, hi);
  for (int i = 0; i < results.pointCount; ++i) {
    int x = 122 + i * 5, y = 12 + 150 - scaleOffset(resultValue(2, i + 1), s, 150);
    EXPECT_NE(screen.pixels[y][x], 0) << "row " << i + 1;
  }
  for (int y = 13; y < 162; ++y)
    for (int x = 124; x < 622; ++x)
      if (screen.pixels[y][x] && (x - 122) % 50 && (y - 12) % 15) {  // off the grid: the curve
        int i = (x - 122) / 5;
        int ya = 162 - scaleOffset(resultValue(2, i + 1), s, 150), yb = 162 - scaleOffset(resultValue(2, i + 2), s, 150);
        EXPECT_TRUE(y >= std::min(ya, yb) - 1 && y <= std::max(ya, yb) + 1) << x << "," << y;
      }
}

// The fourth Ins opens the time plot at once; after it the choice goes on until ESC.
TEST_F(ResultsViewTest, TheFourthInsOpensTheTimePlot) {
  runExample("PILOOP.ZKM");
  std::string shot = (work.dir / "four.png").string();
  typeKeys("Ins Ins Ins Ins shot:" + shot + " Esc Right Esc");
  plotCommand();
  RgbImage four;
  ASSERT_TRUE(readPng(shot, four));
  auto at = [&](int x, int y) { return four.rgb[(static_cast<size_t>(y) * 640 + x) * 3] != 0; };
  EXPECT_TRUE(at(122, 100) && at(123, 100));  // the doubled value axis of the plot
  EXPECT_EQ(simMenu.pickedBlock, 6);           // four Ins and one Right from block 1
  EXPECT_EQ(screen.mode, DisplayMode::graphics);
}

TEST_F(ResultsViewTest, APhasePlotOfTheOscillatorIsClosed) {
  simSettings.tK = 6.2832f;
  runExample("OSCILL.ZKM");
  drawPhasePlot(1, 2);
  Single xlo, xhi, ylo, yhi;
  resultRange(1, xlo, xhi);
  resultRange(2, ylo, yhi);
  PlotScale sx = plotScale(xlo, xhi), sy = plotScale(ylo, yhi);
  auto at = [&](int row, int& x, int& y) {
    x = 222 + scaleOffset(resultValue(1, row), sx, 400);
    y = 162 - scaleOffset(resultValue(2, row), sy, 150);
  };
  int x1, y1, xn, yn;
  at(1, x1, y1);
  at(results.pointCount, xn, yn);
  EXPECT_LE(std::abs(x1 - xn) + std::abs(y1 - yn), 2);
  for (int r = 1; r <= results.pointCount; ++r) {
    int x, y;
    at(r, x, y);
    EXPECT_NE(screen.pixels[y][x], 0) << r;
  }
  // The ring: lit in all four quadrants around the centre, the centre itself left dark.
  EXPECT_GT(pixels(222, 12, 421, 86), 0);
  EXPECT_GT(pixels(423, 12, 622, 86), 0);
  EXPECT_GT(pixels(222, 88, 421, 162), 0);
  EXPECT_GT(pixels(423, 88, 622, 162), 0);
  EXPECT_EQ(pixels(384, 74, 420, 86), 0);
}

// The phase plot of the oscillator over one period, against its reference picture.
TEST_F(ResultsViewTest, PhasePlotPicture) {
  simSettings.tK = 6.2832f;
  runExample("OSCILL.ZKM");
  drawPhasePlot(1, 2);
  RgbImage shot = renderScreen();
  std::string golden = std::string(ZENK_SOURCE_DIR) + "/tests/golden/phase_plot.png";
  if (std::getenv("ZENK_UPDATE_GOLDEN")) {
    ASSERT_TRUE(writePng(golden, shot));
  }
  RgbImage expected;
  ASSERT_TRUE(readPng(golden, expected)) << golden;
  EXPECT_TRUE(expected.width == shot.width && expected.rgb == shot.rgb) << "the phase plot differs from " << golden;
}

TEST_F(ResultsViewTest, TheColourModeDrawsInTheChosenPaletteAndComesBack) {
  runExample("OSCILL.ZKM");
  redrawDiagram();
  RgbImage before = renderScreen();
  std::string shot = (work.dir / "colour.png").string();
  typeKeys("Enter F5 F4 F4 F3 shot:" + shot + " Esc");
  plotCommand();
  RgbImage colour;
  ASSERT_TRUE(readPng(shot, colour));
  if (const char* keep = std::getenv("ZENK_KEEP_SHOT")) writePng(keep, colour);
  EXPECT_EQ(colour.width, 320);
  EXPECT_EQ(colour.height, 200);
  EXPECT_EQ(plot.palette, 2);
  EXPECT_EQ(plot.lineColour, 1);
  EXPECT_TRUE(plot.colourMode);
  EXPECT_EQ(screen.mode, DisplayMode::graphics);
  EXPECT_EQ(getMaxX(), 639);
  RgbImage after = renderScreen();
  EXPECT_TRUE(after.rgb == before.rgb);  // the screen is put back
  // The pixels of the curve (a row of the area away from the grid) are in colour 1 of palette 2.
  setGraphMode(cgaC2);
  putPixel(0, 0, 1);
  RgbImage probe = renderScreen();
  uint32_t expected = (probe.rgb[0] << 16) | (probe.rgb[1] << 8) | probe.rgb[2];
  int curvePixels = 0;
  for (int y = 15; y < 164; ++y)
    for (int x = 81; x < 280; ++x) {
      if ((x - 80) % 40 == 0 || (y - 14) % 15 == 0) continue;
      size_t k = (static_cast<size_t>(y) * 320 + x) * 3;
      uint32_t c = (colour.rgb[k] << 16) | (colour.rgb[k + 1] << 8) | colour.rgb[k + 2];
      if (c == expected) ++curvePixels;
    }
  EXPECT_GT(curvePixels, 90);
  setGraphMode(cgaHi);
}

TEST_F(ResultsViewTest, TheDelayDialogSetsTheDelay) {
  simSettings.tK = 10;
  runExample("OSCILL.ZKM");
  struct Case { std::string typed; int delay; std::vector<int> alerts; } cases[] = {
      {"\"120\"", 120, {}}, {"\"-1\"", 98, {}}, {"\"800\"", 98, {}}, {"\"1x\" Enter", 0, {33}}, {"", 0, {}}};
  for (const Case& c : cases) {
    messages.alerts.clear();
    typeKeys("Enter F6 " + c.typed + " Enter Esc");
    plotCommand();
    EXPECT_EQ(plot.drawDelay, c.delay) << c.typed;
    EXPECT_EQ(messages.alerts, c.alerts) << c.typed;
  }
  EXPECT_EQ(delayFor(500), 500);
  for (Single tK : {1e30f, 3.4e38f, -3.4e38f}) {  // a span no integer holds
    simSettings.t0 = tK > 0 ? -3.4e38f : 3.4e38f;
    simSettings.tK = tK;
    EXPECT_EQ(delayFor(-1), 60000) << tK;
    EXPECT_EQ(delayFor(2147483647), 60000) << tK;
  }
}

TEST_F(ResultsViewTest, NoResultsNoPlotAndNoTable) {
  std::string error;
  ASSERT_TRUE(readModelFile(std::string(ZENK_SOURCE_DIR) + "/examples/OSCILL.ZKM", error));
  typeKeys("Down Enter Esc Space");
  resultsMenu();
  plotCommand();
  EXPECT_EQ(messages.alerts, std::vector<int>{27});
}
}  // namespace

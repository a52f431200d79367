// The simulation menu's runs record what `zenk simulate` records for the same model and
// settings, value for value, also when a run is continued after ESC; continuing a complete run
// doubles tK and keeps every second row.
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>
#include "app/batch.h"
#include "editor/diagram_view.h"
#include "editor/editor_start.h"
#include "editor/model_file.h"
#include "model/diagram.h"
#include "engine/integration.h"
#include "engine/results.h"
#include "engine/run.h"
#include "sim/settings.h"
#include "sim/simulation.h"
#include "sim/simulation_menu.h"
#include "platform/backend.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "ui/frame.h"
#include "ui/popups.h"
#include "ui_fixture.h"

namespace {
const std::string piLoop = std::string(ZENK_SOURCE_DIR) + "/examples/PILOOP.ZKM";

class SimMenuTest : public UiTest {
 protected:
  void SetUp() override {
    resetEverything();
    UiTest::SetUp();
  }
  void TearDown() override {
    resetEverything();
    UiTest::TearDown();
  }
  static void resetEverything() {
    resetSimulationMenu();
    resetSimulation();
    resetDiagram();
    resetView();
  }

  // The columns `zenk simulate` writes for the PI loop with these options (time first).
  static std::vector<std::vector<float>> batchColumns(const std::vector<std::string>& options) {
    // One file a process: test processes of this and other builds run side by side.
    std::string name = "zenk_sim_menu_test_" + std::to_string(getpid()) + ".csv";
    std::string csv = (std::filesystem::temp_directory_path() / name).string();
    std::vector<std::string> args = {piLoop, "--csv", csv};
    args.insert(args.end(), options.begin(), options.end());
    EXPECT_EQ(runBatchCommand("simulate", args), 0);
    std::ifstream in(csv);
    std::string line;
    std::getline(in, line);
    std::vector<std::vector<float>> columns;
    while (std::getline(in, line)) {
      std::istringstream cells(line);
      std::string cell;
      for (size_t c = 0; std::getline(cells, cell, ','); ++c) {
        if (columns.size() <= c) columns.resize(c + 1);
        columns[c].push_back(std::stof(cell));
      }
    }
    std::remove(csv.c_str());
    resetEverything();  // the batch run leaves its model and its settings behind
    return columns;
  }

  // The main screen with the PI loop, as the program shows it after loading.
  static void openPiLoop() {
    std::string error;
    ASSERT_TRUE(readModelFile(piLoop, error)) << error;
    setUpMainScreen();
    startEditor();
    toggleCursor();
  }

  // The menu with a key script that ends by leaving it.
  static void menuWithKeys(const std::string& script) {
    typeKeys(script);
    simulationMenu();
    EXPECT_FALSE(simMenu.menuOpen);
  }

  static std::vector<float> column(int block) {
    int16_t rows = 0;
    const Single* c = resultColumn(block, rows);
    return c ? std::vector<float>(c, c + rows) : std::vector<float>{};
  }
};

TEST_F(SimMenuTest, F3RecordsWhatTheBatchRunRecords) {
  struct SettingsCase {
    std::vector<std::string> options;
    int method;
    float tK;
  };
  const SettingsCase cases[] = {{{}, 3, 1}, {{"--method", "1"}, 1, 1}, {{"--method", "2", "--tk", "4"}, 2, 4}};
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.method);
    std::vector<std::vector<float>> batch = batchColumns(c.options);
    openPiLoop();
    simSettings.integrationMethod = static_cast<uint8_t>(c.method);
    simSettings.tK = c.tK;
    menuWithKeys("F3 wait:100 Enter Esc");
    ASSERT_EQ(batch.size(), 7u);
    for (int b = 1; b <= 6; ++b) EXPECT_EQ(column(b), batch[b]) << "block " << b;
    resetEverything();
  }
}

// ESC stops at the end of the first output interval (one step covers it) or inside it (steps
// of 0.001); either way the continued run keeps its rows on the output grid.
TEST_F(SimMenuTest, F9AfterEscContinuesToTheBatchRunsValues) {
  for (const char* step : {"0.1", "0.001"}) {
    SCOPED_TRACE(step);
    std::vector<std::vector<float>> batch = batchColumns({"--step", step});
    openPiLoop();
    simSettings.fixedStep = std::stof(step);
    menuWithKeys("F3 Esc Enter Esc");
    EXPECT_EQ(integration.errorBlock, -1);
    EXPECT_LT(results.pointCount, 3);
    EXPECT_TRUE(results.resultsExist);
    menuWithKeys("F9 wait:100 Enter Esc");
    EXPECT_EQ(integration.errorBlock, 0);
    EXPECT_EQ(simSettings.tK, 1.0f);
    for (int b = 1; b <= 6; ++b) EXPECT_EQ(column(b), batch[b]) << "block " << b;
    resetEverything();
  }
}

// The menu takes the text screens' picture when it opens, so that a heap filled later (by the
// results of a large model) still leaves the settings dialog, help and tables their screen.
TEST_F(SimMenuTest, TextScreensStillOpenWhenTheHeapIsFull) {
  openPiLoop();
  resetPopups();
  menuWithKeys("Esc");
  setHeapBudget(heapHeld() + 100);
  menuWithKeys("F2 Esc Esc");
  EXPECT_EQ(screen.mode, DisplayMode::graphics);
  resetPopups();
  setHeapBudget(heapHeld());  // nothing left: the menu does not open
  typeKeys("Enter");
  simulationMenu();
  EXPECT_EQ(messages.alerts, std::vector<int>{20});
  EXPECT_FALSE(simMenu.menuOpen);
}

// The panel's boxes as the menu shows them when it waits for its first key (ESC then leaves).
static std::string panelSeenInTheMenu() {
  static std::string seen;
  seen.clear();
  backend.pollInput = [] {
    if (!seen.empty()) return;
    for (int y = frame.maxY - 42; y <= frame.maxY - 9; ++y)
      for (int x = 10; x <= 145; ++x) seen += screen.pixels[y][x] ? '#' : '.';
    pushKey(27);
  };
  simulationMenu();
  backend.pollInput = nullptr;
  return seen;
}

// Entering again shows the strip as it was left, unless the model or the settings changed
// meanwhile (the optimization screen has a settings dialog): then the panel is drawn anew.
TEST_F(SimMenuTest, TheStripIsDrawnAnewAfterAModelOrSettingsChange) {
  openPiLoop();
  menuWithKeys("F3 wait:100 Enter Esc");  // the t box now shows the end time
  std::string kept = panelSeenInTheMenu();
  markModelChanged();
  std::string afterEdit = panelSeenInTheMenu();
  simSettings.tK = 5;
  std::string afterSettings = panelSeenInTheMenu();
  drawSettingsPanel();
  std::string fresh;
  for (int y = frame.maxY - 42; y <= frame.maxY - 9; ++y)
    for (int x = 10; x <= 145; ++x) fresh += screen.pixels[y][x] ? '#' : '.';
  EXPECT_TRUE(kept != afterEdit);  // the t box shows t0 again, not the end time
  EXPECT_TRUE(afterSettings == fresh);
}

TEST_F(SimMenuTest, F9AfterACompleteRunDoublesTkAndKeepsEverySecondRow) {
  openPiLoop();
  menuWithKeys("F9 wait:100 Enter Esc");  // without results F9 is a fresh run
  ASSERT_EQ(results.pointCount, 100);
  std::vector<float> first = column(6);
  menuWithKeys("F9 wait:100 Enter Esc");
  EXPECT_EQ(simSettings.tK, 2.0f);
  EXPECT_EQ(results.pointCount, 100);
  EXPECT_EQ(run.t, 2.0f);
  std::vector<float> after = column(6);
  ASSERT_EQ(after.size(), 100u);
  for (int r = 1; r <= 50; ++r) EXPECT_EQ(after[r - 1], first[2 * r - 2]) << "row " << r;
  EXPECT_GT(after[99], first[99]);  // the lag goes on rising towards 1
}
}  // namespace

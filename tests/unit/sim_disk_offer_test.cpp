// The offer of the result file on the text screen when the results do not fit in the heap.
#include <unistd.h>
#include <filesystem>
#include "model/diagram.h"
#include "engine/evaluation_order.h"
#include "engine/results.h"
#include "engine/run.h"
#include "sim/run_screen.h"
#include "sim/simulation.h"
#include "ui/popups.h"
#include "ui_fixture.h"
#include "working_directory.h"

namespace {
namespace fs = std::filesystem;

class DiskOfferTest : public UiTest {
 public:
  void SetUp() override {
    resetSimulation();
    resetDiagram();
    UiTest::SetUp();
    work.enter("offer");
    for (int k = 0; k < 3; ++k) {
      Block b;
      b.type = BlockKind::Clock;  // clocks: 3 blocks, no states
      appendBlock(b);
    }
    ASSERT_TRUE(compileModel());
    enterTextScreen();  // the screen image is taken once, as the program has done long before
    leaveTextScreen();
    setHeapBudget(heapHeld() + 1000);  // 101 rows of 3 blocks need 1212 bytes
  }
  void TearDown() override {
    resetSimulation();
    resetDiagram();
    UiTest::TearDown();
    work.leave();
  }
  WorkingDirectory work;
};

TEST_F(DiskOfferTest, RefusalMeansNoRun) {
  typeKeys("Enter \"n\"");  // the key for message 1's box, then the answer
  EXPECT_FALSE(startRun(true, simulationScreenWatcher));
  EXPECT_EQ(results.recordedCount, 0);
  EXPECT_FALSE(fs::exists(tempPath("ZENK.TMP")));
  EXPECT_EQ(messages.alerts, std::vector<int>{1});
  EXPECT_EQ(screen.mode, DisplayMode::graphics);
}

TEST_F(DiskOfferTest, YesPutsTheResultsOnTheDisk) {
  typeKeys("Enter \"y\"");
  ASSERT_TRUE(startRun(true, simulationScreenWatcher));
  EXPECT_TRUE(results.onDisk);
  EXPECT_EQ(results.resultBuffer, nullptr);
  EXPECT_TRUE(fs::exists(tempPath("ZENK.TMP")));
  EXPECT_EQ(results.pointCount, 1);
  EXPECT_EQ(resultValue(2, 1), 0.0f);
}

// The offer's text screen needs heap for the saved picture on its first use: when that does not
// fit either, the run is refused with message 20 instead of the heap running over.
TEST_F(DiskOfferTest, NoRoomForTheOffersScreenIsMessage20) {
  resetPopups();
  setHeapBudget(heapHeld() + 1000);
  typeKeys("Enter");  // the key for message 20's box
  EXPECT_FALSE(startRun(true, simulationScreenWatcher));
  EXPECT_EQ(messages.alerts, std::vector<int>{20});
  EXPECT_EQ(results.recordedCount, 0);
  EXPECT_FALSE(fs::exists(tempPath("ZENK.TMP")));
}
}  // namespace

// Results that do not fit in the heap go to ZENK.TMP and read back the same as from memory.
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include "save_faults.h"
#include "sim_fixture.h"
#include "working_directory.h"

namespace {
namespace fs = std::filesystem;

class ResultFileTest : public SimTest {
 public:
  void SetUp() override {
    SimTest::SetUp();
    work.enter("results");
  }
  void TearDown() override {
    SimTest::TearDown();
    work.leave();
  }

  static void buildModel() {
    add(BlockKind::Clock, {});
    int one = add(BlockKind::Constant, {1});
    add(BlockKind::FirstOrderLag, {1, 0.3f, 0}, one);
    add(BlockKind::SineSource, {6.283185f});
  }
  // Every column after a run and after its continuation.
  static std::vector<std::vector<Single>> runTwice(bool onDisk) {
    resetAll();
    buildModel();
    EXPECT_TRUE(compileModel());
    if (onDisk) setHeapBudget(heapHeld() + 1200);  // the run storage fits, the 1616 bytes do not
    EXPECT_TRUE(simulate());
    EXPECT_EQ(results.onDisk, onDisk);
    std::vector<std::vector<Single>> columns;
    for (int b = 1; b <= 4; ++b) columns.push_back(column(b));
    EXPECT_TRUE(startRun(true));
    runLoop();
    for (int b = 1; b <= 4; ++b) columns.push_back(column(b));
    return columns;
  }

  WorkingDirectory work;
};

TEST_F(ResultFileTest, RowsOnTheDiskReadBackAsFromMemory) {
  std::vector<std::vector<Single>> memory = runTwice(false);
  std::vector<std::vector<Single>> disk = runTwice(true);
  EXPECT_EQ(results.resultBuffer, nullptr);
  EXPECT_FALSE(isOpen(results.resultFile));  // closed when the run ended
  EXPECT_EQ(disk, memory);
  EXPECT_EQ(resultValue(3, 60), memory[6][59]);
  ASSERT_TRUE(fs::exists(tempPath("ZENK.TMP")));
  EXPECT_GE(fs::file_size(tempPath("ZENK.TMP")), results.pointCount * 4u * sizeof(Single));
  std::vector<Single> row(4);
  readResultRow(100, row.data());
  EXPECT_EQ(row[0], 2.0f);
}

TEST_F(ResultFileTest, AnOldResultFileBecomesTheBackup) {
  std::ofstream(tempPath("ZENK.TMP")) << "old results";
  std::ofstream(tempPath("ZENKTMP.BAK")) << "older results";
  buildModel();
  ASSERT_TRUE(compileModel());
  setHeapBudget(heapHeld() + 1200);
  ASSERT_TRUE(simulate());
  ASSERT_TRUE(results.onDisk);
  std::ifstream bak(tempPath("ZENKTMP.BAK"));
  std::string text;
  std::getline(bak, text);
  EXPECT_EQ(text, "old results");
  EXPECT_EQ(results.pointCount, 100);
}
// Two clocks: the OutputTable takes 8 bytes, the buffer 808 and the recording flags 2; the disk
// needs the flags and a column cache of 404.
TEST_F(ResultFileTest, TheHeapLeftDecidesBetweenBufferDiskAndMessage20) {
  struct HeapCase {
    size_t free;  // after the OutputTable
    bool runs, onDisk;
  };
  const HeapCase cases[] = {{810, true, false}, {809, true, true}, {406, true, true}, {405, false, false}};
  for (const HeapCase& c : cases) {
    SCOPED_TRACE(c.free);
    resetAll();
    add(BlockKind::Clock, {});
    add(BlockKind::Clock, {});
    ASSERT_TRUE(compileModel());
    setHeapBudget(heapHeld() + 8 + c.free);
    EXPECT_EQ(simulate(), c.runs);
    EXPECT_EQ(results.onDisk, c.onDisk);
    EXPECT_EQ(results.pointCount, c.runs ? 100 : 0);
    if (!c.runs) {
      EXPECT_EQ(runFaults.last.message, 20);
      EXPECT_EQ(results.recordedCount, 0);
    }
  }
}
}  // namespace

// Each step of the rotation failing in turn: the old results and their backup stay as they
// were, and the run is told the disk failed.
TEST_F(ResultFileTest, EveryFailingStepOfTheRotationLeavesTheOldResults) {
  const fs::path here = fs::current_path();
  fs::current_path(fs::path(tempPath(resultFileName)).parent_path());  // the folder the steps see
  std::ofstream("ZENK.TMP") << "old results";
  std::ofstream("ZENKTMP.BAK") << "older results";
  expectEveryFailingStepLosesNothing([] {
    int error = 0;
    const bool ok = rotateResultFile(error);
    EXPECT_EQ(ok, error == 0);
    closeFile(results.resultFile);
    return ok;
  });
  fs::current_path(here);
}

// The engine on its own floors (the model and the platform's non-screen part): PILOOP.ZKM run
// with each of the four methods records, bit for bit, the values that `zenk simulate` writes;
// and a run tells its watcher what happens, in order.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "engine/evaluation_order.h"
#include "engine/integration.h"
#include "engine/results.h"
#include "engine/run.h"
#include "engine/run_faults.h"
#include "engine/run_settings.h"
#include "engine/simulation_data.h"
#include "model/block_library.h"
#include "model/diagram.h"
#include "model/model_format.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "platform/random.h"

namespace {
const std::string piloop = std::string(ZENK_SOURCE_DIR) + "/examples/PILOOP.ZKM";
using Rows = std::vector<std::vector<Single>>;  // t, then every block's value

class EngineRunTest : public ::testing::Test {
 protected:
  void SetUp() override { resetAll(); }
  void TearDown() override { resetAll(); }
  static void resetAll() {
    resetEngine();
    resetDiagram();
    resetBlockLibrary();
    resetHeap();
    resetRandom();
    setHeapBudget(512 * 1024);  // the program's default budget
    setDataDirectory(ZENK_TEST_DATA_DIR);
  }
  static void settings(int method) {
    simSettings.integrationMethod = static_cast<uint8_t>(method);
    simSettings.tK = 4;
  }
  // The recorded rows after a run of PILOOP.ZKM with `method`, read as the batch command reads
  // them for its CSV.
  static Rows engineRows(int method, const RunObserver& watcher = {}) {
    settings(method);
    std::string error;
    EXPECT_TRUE(readModelFile(piloop, error)) << error;
    EXPECT_TRUE(compileModel(watcher));
    EXPECT_TRUE(startRun(true, watcher));
    runLoop(watcher);
    EXPECT_EQ(integration.errorBlock, 0);
    EXPECT_EQ(runFaults.last.message, 0);
    Rows rows;
    std::vector<Single> values(static_cast<size_t>(results.recordedCount));
    for (int r = 1; r <= results.pointCount; ++r) {
      readResultRow(r, values.data());
      rows.push_back({resultRowTime(r)});
      rows.back().insert(rows.back().end(), values.begin(), values.end());
    }
    return rows;
  }
};

// The CSV of `zenk simulate` for the same settings; its nine significant digits give every
// single back exactly.
Rows simulateRows(int method) {
  std::string command = std::string(ZENK_BINARY) + " --data " + ZENK_TEST_DATA_DIR + " simulate " + piloop +
                        " --method " + std::to_string(method) + " --tk 4";
  std::FILE* out = popen(command.c_str(), "r");
  Rows rows;
  if (!out) return rows;
  char line[8192];
  bool header = true;
  while (std::fgets(line, sizeof line, out)) {
    if (header) {
      header = false;
      continue;
    }
    std::vector<Single> row;
    for (char* cell = line; *cell && *cell != '\n';) {
      char* end = nullptr;
      row.push_back(std::strtof(cell, &end));
      cell = *end == ',' ? end + 1 : end;
    }
    rows.push_back(row);
  }
  EXPECT_EQ(pclose(out), 0) << command;
  return rows;
}

bool sameBits(Single a, Single b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(EngineRunTest, PiLoopEqualsTheBatchCommandBitForBitWithEveryMethod) {
  for (int method = 1; method <= 4; ++method) {
    SCOPED_TRACE("method " + std::to_string(method));
    resetAll();
    const Rows engine = engineRows(method);
    const Rows batch = simulateRows(method);
    ASSERT_EQ(engine.size(), 100u);
    ASSERT_EQ(batch.size(), engine.size());
    for (size_t r = 0; r < engine.size(); ++r) {
      ASSERT_EQ(batch[r].size(), engine[r].size()) << "row " << r;
      for (size_t c = 0; c < engine[r].size(); ++c)
        EXPECT_TRUE(sameBits(engine[r][c], batch[r][c]))
            << "row " << r << " column " << c << ": " << engine[r][c] << " against " << batch[r][c];
    }
  }
}

// What the watcher of a run has been told, in order.
struct Told {
  std::string events;
  int rows = 0;
  int polls = 0;
  int stopAtPoll = -1;  // shouldStop answers true at this poll
};
Told told;

const RunObserver countingWatcher = {
    .fault = [](int message, int block, bool) {
      told.events += "fault " + std::to_string(message) + " " + std::to_string(block) + ";";
    },
    .recordingStarted = [] { told.events += "recording;"; },
    .rowStored = [] { ++told.rows; },
    .timeReached = [](Single t) { told.events += "t=" + std::to_string(static_cast<int>(t)) + ";"; },
    .endTimeChanged = [](Single tK) { told.events += "tK=" + std::to_string(static_cast<int>(tK)) + ";"; },
    .shouldStop = [] { return ++told.polls == told.stopAtPoll; },
    .runEnded = [](int32_t) { told.events += "ended;"; },
};

TEST_F(EngineRunTest, TheWatcherHearsTheRunInOrder) {
  told = Told{};
  engineRows(3, countingWatcher);
  EXPECT_EQ(told.events, "t=0;recording;t=4;ended;");
  EXPECT_EQ(told.rows, 99);  // the first row is stored with the start
  EXPECT_GE(told.polls, 99);  // after every step

  told = Told{};
  told.stopAtPoll = 5;  // the stop ends the run after the fifth step; it may be continued
  results.resultsExist = false;  // a fresh run
  ASSERT_TRUE(startRun(true, countingWatcher));
  runLoop(countingWatcher);
  EXPECT_EQ(integration.errorBlock, -1);
  EXPECT_LT(run.t, 0.5f);
  EXPECT_EQ(told.events, "t=0;recording;t=0;ended;");
  told.events.clear();
  told.stopAtPoll = -1;
  ASSERT_TRUE(startRun(true, countingWatcher));
  runLoop(countingWatcher);
  EXPECT_EQ(run.t, 4.0f);
  ASSERT_TRUE(startRun(true, countingWatcher));  // continuing a finished run doubles tK
  EXPECT_EQ(told.events, "t=4;ended;tK=8;");
}

TEST_F(EngineRunTest, FaultsGoToTheWatcherAndAreKept) {
  told = Told{};
  EXPECT_FALSE(compileModel(countingWatcher));  // no blocks
  EXPECT_EQ(told.events, "fault 15 0;");
  int zero = appendNewBlock(BlockKind::Constant, {0});
  int log = appendNewBlock(BlockKind::NaturalLog, {1}, zero);
  ASSERT_TRUE(compileModel(countingWatcher));
  EXPECT_FALSE(startRun(true, countingWatcher));  // ln 0 is not finite at t0
  EXPECT_EQ(told.events, "fault 15 0;t=0;fault 26 " + std::to_string(log) + ";");
  EXPECT_EQ(runFaults.last.message, 26);
  EXPECT_EQ(runFaults.last.block, log);
}
}  // namespace

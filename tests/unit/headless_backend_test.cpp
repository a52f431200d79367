/*
 * Runs key scripts through the headless backend and checks when keys, dumps and the end of the
 * program come, mostly against a virtual clock. A test calls start, which parses the script and
 * opens the backend, and then plays the program by polling, reading and delaying. TearDown puts
 * the shared backend hooks and keyboard back for the next test.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/headless/headless_backend.h"
#include "platform/keyboard.h"
#include "platform/program_end.h"

namespace {
class HeadlessTest : public ::testing::Test {
 protected:
  void start(const char* src) {
    resetKeyboard();
    std::vector<ScriptItem> items;
    std::string error;
    ASSERT_TRUE(parseKeyScript(src, items, error)) << error;
    openHeadlessBackend(std::move(items));
  }
  void TearDown() override {
    backend = BackendHooks{};
    resetKeyboard();
  }
  // Turns the ProgramEnd exception into its code; -1 means that f returned normally.
  static int endCode(void (*f)()) {
    try { f(); } catch (const ProgramEnd& e) { return e.code; }
    return -1;
  }
};
}  // namespace

TEST_F(HeadlessTest, KeysArriveOneAtATimeAndTheEndGivesCode3) {
  start("F1 chr:65");
  EXPECT_TRUE(keyPressed());
  EXPECT_EQ(readKey(), 0);
  EXPECT_EQ(readKey(), 59);
  EXPECT_EQ(readKey(), 65);
  EXPECT_FALSE(keyPressed());  // a busy poll (no delay before it) is not a wait
  EXPECT_EQ(endCode([] { readKey(); }), 3);
}

TEST_F(HeadlessTest, PollAfterADelayIsAWait) {
  start("Esc");
  EXPECT_EQ(readKey(), 27);
  delayMs(20);
  EXPECT_EQ(endCode([] { keyPressed(); }), 3);
}

TEST_F(HeadlessTest, WaitHoldsTheNextKeyBackInVirtualTime) {
  start("wait:100 Enter");
  long long t0 = nowMs();
  // Polls at 0, 20, 40 and 60 ms find nothing; the key is due at 100 ms.
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(keyPressed());
    delayMs(20);
  }
  EXPECT_FALSE(keyPressed());  // 80 ms have passed
  delayMs(20);
  EXPECT_TRUE(keyPressed());
  EXPECT_EQ(readKey(), 13);
  EXPECT_EQ(nowMs() - t0, 100);
  start("wait:500 Tab");
  EXPECT_EQ(readKey(), 9);  // a blocking read lets the time pass
  // The new start has set the virtual clock back to 0, so this is the wait alone.
  EXPECT_EQ(nowMs(), 500);
  // The time of day counts in steps of 10 ms: 500 ms are 50 steps.
  EXPECT_EQ(timeOfDay(), fixedStartTime + 50);
}

TEST_F(HeadlessTest, DumpsAreWrittenWhenTheProgramWaits) {
  auto dir = std::filesystem::temp_directory_path() / "zenk_headless_test";
  std::filesystem::create_directories(dir);
  std::string file = (dir / "s.json").string();
  // A file left by an earlier run would spoil the check that no dump exists yet.
  std::filesystem::remove(file);
  start(("Up state:" + file + " Down").c_str());
  EXPECT_EQ(readKey(), 0);
  EXPECT_EQ(readKey(), 72);
  EXPECT_FALSE(keyPressed());  // busy: neither the dump nor the next key yet
  EXPECT_FALSE(std::filesystem::exists(file));
  delayMs(1);
  EXPECT_TRUE(keyPressed());
  EXPECT_TRUE(std::filesystem::exists(file));
  std::filesystem::remove_all(dir);
}

TEST_F(HeadlessTest, PauseLetsRealTimePassWhileTheVirtualClockStands) {
  start("pause:60 Tab");
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(readKey(), 9);
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(60));
  EXPECT_EQ(nowMs(), 0);
}

// The keys during a run on the simulation screen: Esc stops it, any other key is dropped.
#include <gtest/gtest.h>
#include "platform/keyboard.h"
#include "sim/run_screen.h"

namespace {
TEST(RunScreenKeys, EscStopsTheRunAndOtherKeysAreDropped) {
  resetKeyboard();
  EXPECT_FALSE(escStopsRun());  // no key waiting: the run goes on without waiting
  pushKey('x');
  EXPECT_FALSE(escStopsRun());
  EXPECT_TRUE(keyQueueEmpty());
  pushKey(27);
  EXPECT_TRUE(escStopsRun());
  resetKeyboard();
}
}  // namespace

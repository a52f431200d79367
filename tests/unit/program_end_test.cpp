// Ending the program: the run-time error report keeps what must not be lost first, once.
#include <gtest/gtest.h>
#include <new>
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/program_end.h"

namespace {
int kept = 0;
}  // namespace

TEST(ProgramEnd, TheRunTimeErrorReportKeepsWhatMustNotBeLostOnce) {
  kept = 0;
  onCloseRequest = [] {
    ++kept;
    runtimeError(101);  // a disk failing while the diagram is kept ends only the keeping
  };
  int code = -1;
  try {
    runtimeError(160);
  } catch (const ProgramEnd& end) {
    code = end.code;
  }
  EXPECT_EQ(code, 160);
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(onCloseRequest, nullptr);
  keepBeforeEnding();
  EXPECT_EQ(kept, 1);
  resetConsole();
}

// An allocation that fails anywhere is the report 203 with the diagram kept, never an uncaught
// exception: the new handler makes the report.
TEST(ProgramEnd, AFailedAllocationIsTheHeapOverflowReport) {
  kept = 0;
  onCloseRequest = [] { ++kept; };
  std::new_handler before = std::get_new_handler();
  reportFailedAllocations();
  std::new_handler handler = std::get_new_handler();
  std::set_new_handler(before);
  ASSERT_NE(handler, nullptr);
  int code = -1;
  try {
    handler();
  } catch (const ProgramEnd& end) {
    code = end.code;
  }
  EXPECT_EQ(code, 203);
  EXPECT_EQ(kept, 1);
  resetConsole();
}

/*
 * Checks the heap's accounting against a set budget and the end codes for misuse; the heap is
 * global, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>
#include "platform/heap.h"
#include "platform/program_end.h"

class HeapTest : public ::testing::Test {
 protected:
  void SetUp() override { resetHeap(); }
  void TearDown() override { resetHeap(); }
};

TEST_F(HeapTest, AccountsForEveryBlock) {
  setHeapBudget(1000);
  void* a = heapTake(300);
  void* b = heapTake(200);
  EXPECT_EQ(heapHeld(), 500u);
  EXPECT_EQ(largestFreeBlock(), 500u);
  heapGive(a, 300);
  // The 500 never taken and the 300 given back count as one block, although b is still held.
  EXPECT_EQ(largestFreeBlock(), 800u);
  void* c = heapTake(800);  // exactly what is left
  EXPECT_EQ(largestFreeBlock(), 0u);
  heapGive(b, 200);
  heapGive(c, 800);
  EXPECT_EQ(heapHeld(), 0u);
}

TEST_F(HeapTest, OverflowAndWrongGiveAreRunTimeErrors) {
  setHeapBudget(100);
  try { heapTake(101); FAIL(); } catch (const ProgramEnd& e) { EXPECT_EQ(e.code, 203); }
  void* a = heapTake(10);
  try { heapGive(a, 11); FAIL(); } catch (const ProgramEnd& e) { EXPECT_EQ(e.code, 204); }
  int local = 0;
  try { heapGive(&local, 4); FAIL(); } catch (const ProgramEnd& e) { EXPECT_EQ(e.code, 204); }
  // The refused gives left the block held, so it can still be returned with its right size.
  heapGive(a, 10);
  EXPECT_EQ(heapHeld(), 0u);
}

TEST_F(HeapTest, BlocksStartZeroed) {
  auto* p = static_cast<unsigned char*>(heapTake(64));
  for (int i = 0; i < 64; ++i) EXPECT_EQ(p[i], 0);
  heapGive(p, 64);
}

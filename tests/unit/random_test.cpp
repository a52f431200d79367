/*
 * Recomputes the generator's recurrence independently, with uint32_t wrapping modulo 2^32, and
 * checks bounded draws; each test resets the shared state first.
 */
#include <gtest/gtest.h>
#include "platform/random.h"

TEST(Random, FollowsTheLinearCongruence) {
  resetRandom();
  uint32_t state = 0;
  for (int i = 0; i < 1000; ++i) {
    state = state * 134775813u + 1u;
    Extended v = randomReal();
    EXPECT_EQ(v, static_cast<Extended>(state) / 4294967296.0L);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 1);
  }
  resetRandom();
  EXPECT_EQ(randomReal(), 1.0L / 4294967296.0L);  // never seeded: every start is the same
}

TEST(Random, BelowStaysInRange) {
  resetRandom();
  int seen[6] = {};
  for (int i = 0; i < 6000; ++i) {
    uint32_t v = randomBelow(6);
    ASSERT_LT(v, 6u);
    ++seen[v];
  }
  // An even spread gives 6000 / 6 = 1000 each, so 800 leaves slack.
  for (int n : seen) EXPECT_GT(n, 800);
  EXPECT_EQ(randomBelow(0), 0u);
}

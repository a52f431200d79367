/*
 * Both draws advance one shared state, so they consume the same sequence.
 */
#include "random.h"

namespace {
struct RandomState {
  uint32_t state = 0;
};
RandomState rnd;

uint32_t nextState() {
  rnd.state = rnd.state * 134775813u + 1u;
  return rnd.state;
}
}  // namespace

Extended randomReal() { return static_cast<Extended>(nextState()) / 4294967296.0L; }

uint32_t randomBelow(uint32_t n) {
  // Keeps the product's high half: state 0x80000000 with n = 6 gives 3.
  return static_cast<uint32_t>((static_cast<uint64_t>(nextState()) * n) >> 32);
}

void resetRandom() { rnd = RandomState{}; }

void setRandomState(uint32_t state) { rnd.state = state; }

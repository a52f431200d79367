// The platform's random generator, never seeded: a 32-bit state from 0,
// state = state * 134775813 + 1 (mod 2^32), value = state / 2^32.
#pragma once
#include <cstdint>
#include "reals.h"

// A value in [0, 1).
Extended randomReal();
// An integer in 0 .. n - 1 (0 when n is 0).
uint32_t randomBelow(uint32_t n);
void resetRandom();
// Sets the state that the next value is drawn from (0 after a start or resetRandom).
void setRandomState(uint32_t state);

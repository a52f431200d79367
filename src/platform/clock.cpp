/*
 * Serves time from the backend's hooks where they are set, and otherwise from a virtual counter
 * that moves on by each requested delay without waiting.
 */
#include "clock.h"
#include "backend.h"
#include "termination.h"

const DateOfDay fixedStartDate = {1991, 3, 18, 1};

namespace {
struct ClockState {
  DateOfDay startDate = fixedStartDate;
  int32_t startTime = fixedStartTime;
  long long virtualMs = 0;  // used while no backend keeps time
};
ClockState clk;
constexpr int32_t hundredthsPerDay = 24 * 360000;
}  // namespace

void delayMs(int ms) {
  if (ms < 0) ms = 0;
  checkTermination();
  if (backend.delay) backend.delay(ms);
  else clk.virtualMs += ms;
}

long long nowMs() { return backend.nowMs ? backend.nowMs() : clk.virtualMs; }

int32_t timeOfDay() {
  // Milliseconds become hundredths and wrap at midnight: 3600000 (10:00) plus 14 hours, 5040000,
  // is 8640000, giving 0.
  return static_cast<int32_t>((clk.startTime + nowMs() / 10) % hundredthsPerDay);
}

DateOfDay today() { return clk.startDate; }

void setClockStart(DateOfDay date, int32_t hundredths) {
  clk.startDate = date;
  clk.startTime = hundredths;
}

void resetClock() { clk = ClockState{}; }

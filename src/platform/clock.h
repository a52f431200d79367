// Time: delays, the time of day and the date. The headless clock is virtual and starts at a
// fixed date and time; the window's clock is the real one.
#pragma once
#include <cstdint>

struct DateOfDay {
  int year, month, day, dayOfWeek;  // dayOfWeek 0 = Sunday
};

// Waits `ms` milliseconds (the backend presents frames and gathers input meanwhile).
void delayMs(int ms);
// Milliseconds since the run started (virtual without a backend: the sum of the delays).
long long nowMs();
// Hundredths of a second since midnight.
int32_t timeOfDay();
DateOfDay today();

// The date and time of day at which the run's clock starts (backends set it).
void setClockStart(DateOfDay date, int32_t hundredths);
// The fixed start of the headless clock: Monday 18 March 1991, 10:00:00.00.
extern const DateOfDay fixedStartDate;
constexpr int32_t fixedStartTime = 10 * 360000;
void resetClock();

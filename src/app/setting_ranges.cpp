/*
 * Keeps one table row per option, with its limits and the function that stores its value. A caller
 * finds the row by name, tests the value with inRange and then calls store, which casts without
 * checking.
 */
#include "app/setting_ranges.h"
#include <cfloat>
#include "engine/run_settings.h"

namespace {
const RangedOption rangedOptions[] = {
    {"--method", true, 1, 4, false, "a whole number from 1 to 4",
     [](Single v) { simSettings.integrationMethod = static_cast<uint8_t>(v); }},
    {"--step", false, 0, FLT_MAX, true, "a number above 0", [](Single v) { simSettings.fixedStep = v; }},
    {"--tol", false, 1e-9f, FLT_MAX, false, "a number from 1e-9 up", [](Single v) { simSettings.tolerance = v; }},
    {"--t0", false, -FLT_MAX, FLT_MAX, false, "a number from -3.4e38 to 3.4e38",
     [](Single v) { simSettings.t0 = v; }},
    {"--tk", false, -FLT_MAX, FLT_MAX, false, "a number from -3.4e38 to 3.4e38",
     [](Single v) { simSettings.tK = v; }},
    {"--points", true, 2, maxOutputPoints, false, "a whole number from 2 to 500",
     [](Single v) { simSettings.outputPoints = static_cast<int16_t>(v); }},
};
}  // namespace

// The pointer leads into the static table, so nobody frees it.
const RangedOption* rangedOption(const std::string& name) {
  for (const RangedOption& o : rangedOptions)
    if (name == o.name) return &o;
  return nullptr;
}

// Tests the limits only, not `whole`: 2.5 passes for --method. NaN fails the comparisons and is
// refused; --step refuses 0 itself.
bool inRange(const RangedOption& o, Single value) {
  return value >= o.low && value <= o.high && !(o.lowExcluded && value == o.low);
}

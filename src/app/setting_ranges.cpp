/*
 * Holds one table of the numeric simulation settings, with the range, message text, usage words
 * and store function of each. A caller finds an option by name, checks its value with inRange and
 * then calls store, which writes into simSettings without a check of its own.
 */
#include "app/setting_ranges.h"
#include <cfloat>
#include <cstdint>
#include "engine/run_settings.h"

namespace {
// Must stand above the table, which copies its defaults while it is being initialized.
const SimSettings initial;

// The range texts are written by hand and must change together with the bounds beside them.
const RangedOption optionTable[] = {
    {"--method", true, 1, 4, false, "a whole number from 1 to 4",
     [](Single v) { simSettings.integrationMethod = static_cast<uint8_t>(v); }, "N",
     "the integration method", static_cast<Single>(initial.integrationMethod)},
    {"--step", false, 0, FLT_MAX, true, "a number above 0", [](Single v) { simSettings.fixedStep = v; },
     "H", "the fixed step of methods 3 and 4", initial.fixedStep},
    {"--tol", false, 1e-9f, FLT_MAX, false, "a number from 1e-9 up", [](Single v) { simSettings.tolerance = v; },
     "E", "the tolerance of methods 1 and 2", initial.tolerance},
    {"--t0", false, -FLT_MAX, FLT_MAX, false, "a number from -3.4e38 to 3.4e38",
     [](Single v) { simSettings.t0 = v; }, "A", "the start time", initial.t0},
    {"--tk", false, -FLT_MAX, FLT_MAX, false, "a number from -3.4e38 to 3.4e38",
     [](Single v) { simSettings.tK = v; }, "B", "the end time", initial.tK},
    {"--points", true, 2, maxOutputPoints, false, "a whole number from 2 to 500",
     [](Single v) { simSettings.outputPoints = static_cast<int16_t>(v); }, "N",
     "the points stored per block", static_cast<Single>(initial.outputPoints)},
};
}  // namespace

std::span<const RangedOption> rangedOptions() { return optionTable; }

bool parseWholeNumber(const std::string& text, long& value) {
  const size_t digits = text.rfind('-', 0) == 0 ? 1 : 0;
  // Refuses "" and "-". Ten digits at most keep stoll from overflowing; the 32-bit test below then
  // refuses 2147483648.
  if (text.size() == digits || text.size() - digits > 10) return false;
  for (size_t i = digits; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  const long long v = std::stoll(text);
  if (v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<long>(v);
  return true;
}

const RangedOption* rangedOption(const std::string& name) {
  for (const RangedOption& o : optionTable)
    if (name == o.name) return &o;
  return nullptr;
}

bool inRange(const RangedOption& o, Single value) {
  // NaN fails the first comparison and is refused. For --step, 0 equals the excluded low end and
  // is refused, while 0.001 passes.
  return value >= o.low && value <= o.high && !(o.lowExcluded && value == o.low);
}

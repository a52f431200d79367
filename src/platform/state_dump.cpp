/*
 * Builds the JSON dump: screen and speaker come first, then the registered writers add to the same
 * object in order of registration, so a later one can overwrite an earlier key.
 */
#include "state_dump.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "screen.h"
#include "speaker.h"

namespace {
struct StateDumpState {
  std::vector<StatePart> parts;
};
StateDumpState sd;
}  // namespace

void registerStatePart(StatePart part) {
  for (StatePart p : sd.parts)
    if (p == part) return;
  sd.parts.push_back(part);
}

// Rounding goes through text, so 0.1 + 0.2 gives 0.3; NaN and infinities become null, as JSON has
// no number for them.
nlohmann::json jsonReal(double value) {
  if (!std::isfinite(value)) return nullptr;
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return std::strtod(text, nullptr);
}

nlohmann::json stateDump() {
  nlohmann::json state = nlohmann::json::object();
  state["screen"] = screen.mode == DisplayMode::graphics ? "graphics" : "text";
  nlohmann::json speaker = nlohmann::json::array();
  for (const SpeakerEvent& e : speakerLog()) speaker.push_back({{"t", e.ms}, {"hz", e.hz}});
  state["speaker"] = speaker;
  for (StatePart p : sd.parts) p(state);
  return state;
}

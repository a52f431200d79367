// The JSON state dump: each module adds its own part under the system's own names.
#pragma once
#include <nlohmann/json.hpp>

using StatePart = void (*)(nlohmann::json& state);

// Adds a writer of one module's part (each writer is registered once, at start-up).
void registerStatePart(StatePart part);
// The whole state: the platform's parts (screen, speaker) and every registered part.
nlohmann::json stateDump();
// A real rounded to 9 significant digits, as every real of the dump is written.
nlohmann::json jsonReal(double value);

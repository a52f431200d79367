#include "engine/run_settings.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include "platform/decimal.h"

SimSettings simSettings;

bool usesFixedStep(int method) { return method == 3 || method == 4; }

namespace {
// The time between output points, as a run forms it, and the least ones taken: a normal
// single, and a step that still tells the output times apart where they are largest (one
// unit in the last place of a single is at most 2^-23 of its size).
constexpr Single leastInterval = 1.2e-38f, leastRelativeInterval = 1.2e-7f;

Single outputStep(const SimSettings& s) {
  const Extended span = static_cast<Extended>(s.tK) - s.t0;
  return static_cast<Single>(span / (s.outputPoints - 1));
}
}  // namespace

int settingsFault(const SimSettings& s) {
  int fault = 0;
  if (s.fixedStep == 0 && usesFixedStep(s.integrationMethod)) fault = 112;
  if (s.tolerance == 0 && !usesFixedStep(s.integrationMethod)) fault = 113;
  if (s.outputPoints >= 2) {
    const Single step = std::fabs(outputStep(s));
    if (step < leastRelativeInterval * std::max(std::fabs(s.t0), std::fabs(s.tK))) fault = 116;
    if (step < leastInterval) fault = 115;
  }
  if (s.t0 == s.tK) fault = 114;
  return fault;
}

bool parseSettingText(const char* text, Single& value) {
  std::string s = text;
  if (s.empty()) return false;
  // A lone "." passes both steps and becomes "0.0".
  if (s.front() == '.') s.insert(s.begin(), '0');
  if (s.back() == '.') s.push_back('0');
  Extended v = 0;
  // Negated so that NaN fails too; value stays untouched on failure.
  if (parseReal(s, v) != 0 || !(std::fabs(v) <= FLT_MAX)) return false;
  value = static_cast<Single>(v);
  return true;
}

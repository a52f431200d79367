/*
 * Holds the global settings, checks them and converts typed numbers.
 */
#include "engine/run_settings.h"
#include <cfloat>
#include <cmath>
#include <string>
#include "platform/decimal.h"

SimSettings simSettings;

bool usesFixedStep(int method) { return method == 3 || method == 4; }

int settingsFault(const SimSettings& s) {
  // Later checks overwrite earlier ones: method 3 with a zero step and t0 = tK gives 114, not 112.
  int fault = 0;
  if (s.fixedStep == 0 && usesFixedStep(s.integrationMethod)) fault = 112;
  if (s.tolerance == 0 && !usesFixedStep(s.integrationMethod)) fault = 113;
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

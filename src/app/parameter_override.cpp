/*
 * Splits BLOCK.PARAM=VALUE texts and sets the named parameters on the loaded model. The form check
 * and the real run share split, so both accept the same texts.
 */
#include "app/parameter_override.h"
#include "editor/parameter_rules.h"
#include "editor/parameter_setting.h"
#include "platform/decimal.h"

namespace {
struct Override {
  int32_t block = 0;
  std::string param, value;
};

bool split(const std::string& text, Override& o, std::string& error) {
  // The first point and first equals sign count: "3.K=0.5" gives block 3, K and 0.5, while "3=0.5"
  // is refused because its equals sign comes first.
  size_t point = text.find('.'), equals = text.find('=');
  // Filled in before the checks, so it is set on success too; go by the return value.
  error = "bad value for --set: " + text + " (BLOCK.PARAM=VALUE, PARAM a name or a number)";
  if (point == std::string::npos || equals == std::string::npos || equals < point) return false;
  o.param = text.substr(point + 1, equals - point - 1);
  o.value = text.substr(equals + 1);
  return parseInteger(text.substr(0, point), o.block) == 0 && !o.param.empty() && !o.value.empty();
}
}  // namespace

bool overrideFormHolds(const std::string& text, std::string& error) {
  Override o;
  return split(text, o, error);
}

bool applyOverrides(const std::vector<std::string>& overrides, std::string& error) {
  for (const std::string& text : overrides) {
    Override o;
    if (!split(text, o, error)) return false;
    int m = parameterByName(o.block, o.param, error);
    if (m == 0) return error = "--set " + text + ": " + error, false;
    Single value = 0;
    if (!typedValue(o.value, true, value))
      return error = "--set " + text + ": " + o.value + " is not a number from -3.4e38 to 3.4e38", false;
    // Overrides set before the refused one stay in the model.
    if (!setParameter(o.block, m, value, error)) return error = "--set " + text + ": " + error, false;
  }
  return true;
}

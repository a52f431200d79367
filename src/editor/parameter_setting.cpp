/*
 * Changes one parameter by script under the same rules as the dialog. parameterByName turns a
 * symbol or number into an index, and setParameter checks that index again, tries the value in a
 * copy of the parameters and writes it to the block only when the rules hold. Refusals come back
 * as text that names the block and, where one is known, the parameter.
 */
#include "editor/parameter_setting.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>
#include "editor/parameter_columns.h"
#include "editor/parameter_rules.h"
#include "editor/parameter_symbols.h"
#include "model/diagram.h"
#include "model/kind_table.h"
#include "platform/decimal.h"
#include "ui/message_line.h"

namespace {
std::string blockText(int block) {
  return "block " + std::to_string(block) + " (" + kindName(getBlock(block).type) + ")";
}

std::string parameterText(int block, int m) {
  return blockText(block) + ", parameter " + std::to_string(m) + " (" + trimmedSymbol(getBlock(block), m) + ")";
}

// The dialog's rules for the block's parameters with `values` (index m - 1 for parameter m):
// false with the failing rule's text.
bool rulesHold(const Block& b, const std::vector<Single>& values, std::string& rule) {
  RuleFailure failures[maxRuleFailures];
  // Only the second screen's rules are tested for these kinds: setParameter keeps the count and
  // refuses a transfer function's degree, so the sizes cannot change here.
  if (hasTwoScreens(b.type)) {
    ParameterColumns c;
    int index = 0;
    unpackColumns(b.type, values.data(), b.paramCount, c);
    if (columnsHold(b.type, c, failures[0], index)) return true;
  } else {
    // The rules count places from 1, so value i goes to place i + 1 and place 0 stays unused.
    Single places[8] = {};
    for (size_t i = 0; i < values.size() && i < 7; ++i) places[i + 1] = values[i];
    if (checkRules(b.type, places, failures) == 0) return true;
  }
  // Several rules may fail, but only the first is reported.
  rule = recordsLine(failures[0].lines, 3);
  return false;
}
}  // namespace

int parameterByName(int block, const std::string& name, std::string& error) {
  if (block < 1 || block > diagram.blockCount) {
    error = "there is no block " + std::to_string(block) + " (the model has " +
            std::to_string(diagram.blockCount) + ")";
    return 0;
  }
  const Block b = getBlock(block);
  int32_t number = 0;
  // A whole number is always taken as a position and never looked up as a symbol, so one out of
  // range is an error at once.
  if (parseInteger(name, number) == 0) {
    if (number >= 1 && number <= b.paramCount) return number;
    error = blockText(block) + " has no parameter " + name + " (it has " + std::to_string(b.paramCount) + ")";
    return 0;
  }
  int found = 0;
  // The scan goes on after a match because symbols are cut to four characters and two may
  // coincide; an ambiguous name is refused rather than resolved to the first.
  for (int m = 1; m <= b.paramCount; ++m) {
    if (trimmedSymbol(b, m) != name) continue;
    if (found != 0) {
      error = blockText(block) + " has more than one parameter " + name + ": give its number";
      return 0;
    }
    found = m;
  }
  if (found == 0) {
    std::string names;
    for (int m = 1; m <= b.paramCount; ++m) names += (m > 1 ? ", " : "") + trimmedSymbol(b, m);
    error = blockText(block) + " has no parameter " + name +
            (b.paramCount ? " (its parameters: " + names + ")" : " (it has no parameters)");
  }
  return found;
}

bool setParameter(int block, int m, Extended value, std::string& error) {
  // Passing the number as text reuses the checks of block and range, so the indexing below stays
  // within the array.
  if (parameterByName(block, std::to_string(m), error) == 0) return false;
  const Block b = getBlock(block);
  if (paramForm(b.type) == ParamForm::runningValue) {
    error = parameterText(block, m) + ": the program sets this value, it is never typed";
    return false;
  }
  // Parameter 1 is the numerator degree: another value would shift where the a and y values begin
  // in an array of unchanged length.
  if (paramForm(b.type) == ParamForm::transferFunction && m == 1) {
    error = parameterText(block, m) + ": the degrees of a transfer function are changed in its dialog";
    return false;
  }
  // The negated test refuses NaN as well as values too large for a Single.
  if (!(std::fabs(value) <= FLT_MAX)) {
    error = parameterText(block, m) + ": the value is not a number of single precision";
    return false;
  }
  std::vector<Single> values(b.params, b.params + b.paramCount);
  values[static_cast<size_t>(m - 1)] = static_cast<Single>(value);
  std::string rule;
  if (!rulesHold(b, values, rule)) {
    error = parameterText(block, m) + ": " + rule;
    return false;
  }
  // `b` is a copy of the block, but its pointer leads to the block's own array, so this changes
  // the model.
  b.params[m - 1] = values[static_cast<size_t>(m - 1)];
  markModelChanged();  // the compiled order and the results belong to the old value
  return true;
}

#include "editor/parameter_dialog.h"
#include <algorithm>
#include <string>
#include "editor/dialog_parts.h"
#include "editor/line_state.h"
#include "editor/parameter_rules.h"
#include "platform/console.h"
#include "ui/messages.h"
#include "ui/number_format.h"
#include "ui/popups.h"

namespace {
constexpr int msgKeyPrompt = 21, msgNotANumber = 291;
constexpr int msgInstructions = 40, msgOneValue = 42;
constexpr int msgCancel = 43, msgOr = 44, msgAccept = 45;
constexpr int maxRows = 7;
constexpr int valueColumn = 45;

int rowY(int i) { return 17 + i; }

// The instruction window (columns 12 to 69, rows 14 to 16) with the key legend.
void drawInstructions(const ParameterDialog& d, int count) {
  textFrame(12, 14, 69, 17, yellow, blue, false, 0);
  textWindow(1, 1, 80, 25);
  int legendRow = 15;
  if (count > 1 && d.kind != BlockKind::TableFunction) {
    writeAt(12, 14, screenMessageText(msgInstructions));
    writeAt(12, 15, screenMessageText(msgInstructions + 1));
    legendRow = 16;
  } else if (count == 1 || d.kind == BlockKind::TableFunction) {
    writeAt(12, 14, screenMessageText(msgOneValue));
    legendRow = 16;
  }
  gotoXY(12, legendRow);
  const struct { int colour; ShortText text; } legend[] = {
      {white, "ESC"}, {yellow, screenMessageText(msgCancel)}, {white, " ENTER"},
      {yellow, screenMessageText(msgOr)}, {white, " F10"}, {yellow, screenMessageText(msgAccept)}};
  for (const auto& piece : legend) {
    textColor(piece.colour);
    writeText(piece.text);
  }
  setColours(white, blue);
}

// Parameter row i: its name over "... = " from column 21, its value from column 45.
void drawRow(const ParameterDialog& d, int i, bool current) {
  if (current) setColours(yellow, black);
  else setColours(white, blue);
  ShortText label = ShortText(22, ' ') + "= ";
  const ShortText name = shownText(d.record.names[i - 1]).substr(0, 22);
  label.replace(0, name.size(), name);
  writeAt(21, rowY(i), label);
  ShortText value =
      d.wholeValues ? std::to_string(nearestWhole(d.value[i])) : formatReal(d.value[i]);
  value.resize(13, ' ');
  writeAt(valueColumn, rowY(i), value);
  setColours(white, blue);
}

// A typed text that is no number: its box, then the description written again.
void notANumberBox(const ParameterDialog& d) {
  textFrame(10, 5, 70, 11, white, red, true, 0);
  textWindow(1, 1, 80, 25);
  writeAt(11, 7, screenMessageText(msgNotANumber));
  writeAt(11, 8, screenMessageText(msgNotANumber + 1));
  writeAt(26, 9, screenMessageText(msgKeyPrompt));
  warble();
  char ch;
  readDialogKey(ch);
  clearArea(2, 2, 78, 11, blue);
  writeDescription(d);
}

// The typed number into value place i; false (after its box) when it is no number.
bool takeTyped(ParameterDialog& d, int i) {
  if (!d.typing) return true;
  d.typing = false;
  if (typedValue(typedNumber(), true, d.value[i])) return true;
  notANumberBox(d);
  return false;
}

// Every failed rule shows its box and makes its row current; false when one failed.
bool rulesHold(ParameterDialog& d) {
  RuleFailure failures[maxRuleFailures];
  const int failed = checkRules(d.kind, d.value, failures);
  for (int k = 0; k < failed; ++k) {
    errorBox(failures[k].lines);
    drawRow(d, d.row, false);
    d.row = failures[k].row;
  }
  if (failed > 0) clearErrorBoxes(d);
  return failed == 0;
}

// Enter or F10 on the ordinary screen or the first screen.
void confirm(ParameterDialog& d, Single*& params, int16_t& paramCount) {
  if (!d.existing && !mayPlaceHere(d.kind)) {
    d.refused = d.done = true;
    return;
  }
  if (paramForm(d.kind) == ParamForm::runningValue) {  // set here, never typed
    d.count = 1;
    d.value[1] = d.kind == BlockKind::RunningMinimum ? 1e38f : -1e38f;
  }
  if (d.count > 0) {
    if (!takeTyped(d, d.row) || !rulesHold(d)) return;
    if (!hasTwoScreens(d.kind)) {
      if (!d.existing) {
        params = newParams(d.count);
        paramCount = static_cast<int16_t>(d.count);
      }
      for (int i = 1; i <= std::min(d.count, static_cast<int>(paramCount)); ++i)
        params[i - 1] = d.value[i];
    }
  }
  d.done = d.accepted = true;
}

// Up and Down go round the rows; Left and Right mean nothing here.
bool arrow(ParameterDialog& d, DialogKey k) {
  if (k != keyUp && k != keyDown) return false;
  takeTyped(d, d.row);
  drawRow(d, d.row, false);
  if (k == keyUp) d.row = d.row == 1 ? d.count : d.row - 1;
  else d.row = d.row == d.count ? 1 : d.row + 1;
  return true;
}

const FieldScreen parameterRows = {
    [](ParameterDialog& d) { drawRow(d, d.row, true); },
    [](const ParameterDialog&) { return valueColumn; },
    [](const ParameterDialog& d) { return rowY(d.row); },
    arrow, confirm};

// The rows of the ordinary screen (or of the first screen) until the dialog is done.
void ordinaryEditor(ParameterDialog& d, Single*& params, int16_t& paramCount) {
  if (paramForm(d.kind) == ParamForm::runningValue) d.count = 0;
  char ch;
  if (d.count == 0) {
    while (!d.done) {
      const DialogKey k = readDialogKey(ch);
      if (k == keyEnter || k == keyF10) confirm(d, params, paramCount);
      else if (k == keyEsc) d.done = true;
    }
    return;
  }
  for (int i = 1; i <= d.count; ++i) drawRow(d, i, false);
  d.row = 1;
  runFieldScreen(d, parameterRows, params, paramCount);
}

// The sizes of kinds 1 and 52 on the first screen, then their second screen.
void twoScreenEditor(ParameterDialog& d, Single*& params, int16_t& paramCount) {
  d.wholeValues = true;
  const bool transfer = d.kind == BlockKind::TransferFunctionBlock;
  if (d.existing) {
    unpackColumns(d.kind, params, paramCount, d.columns);
    d.value[1] = transfer && params ? params[0] : d.columns.m;
    d.value[2] = d.columns.n;
    d.count = transfer ? 2 : 1;
  } else {
    d.count = std::min<int>(d.record.paramCount, transfer ? 2 : 1);
  }
  ordinaryEditor(d, params, paramCount);  // its confirmation makes no array for these kinds
  if (d.refused || !d.accepted) {
    d.accepted = false;
    return;
  }
  // The rules keep the sizes in range; the bounds also hold for a library without the rows.
  int16_t n = nearestWhole(d.value[transfer ? 2 : 1]);
  n = std::clamp<int16_t>(n, 1, transfer ? maxDenominatorDegree : maxTablePoints);
  const int16_t m = transfer ? std::clamp<int16_t>(nearestWhole(d.value[1]), 0, n) : n;
  if (!d.existing || m != d.columns.m || (transfer && n != d.columns.n)) clearColumns(d.columns);
  d.columns.m = m;
  d.columns.n = n;
  d.done = d.accepted = false;
  coefficientScreen(d, params, paramCount);
}
}  // namespace

void editParameters(BlockType kind, Single*& params, int16_t& paramCount, bool existing,
                    int& result) {
  ParameterDialog d;
  d.kind = kind;
  d.existing = existing;
  d.record = readLibraryRecord(kind);
  for (int i = 1; i <= maxRows; ++i) d.value[i] = d.record.defaults[i - 1];
  d.count = existing ? std::min<int>(paramCount, maxRows) : d.record.paramCount;
  if (existing && !hasTwoScreens(kind))
    for (int i = 1; i <= d.count; ++i) d.value[i] = params[i - 1];
  textWindow(1, 1, 80, 25);
  writeDescription(d);
  drawInstructions(d, existing ? paramCount : d.record.paramCount);
  if (hasTwoScreens(kind)) twoScreenEditor(d, params, paramCount);
  else ordinaryEditor(d, params, paramCount);
  result = d.accepted ? 1 : 0;
  if (d.accepted && existing) markModelChanged();  // the compiled order holds the old array
}


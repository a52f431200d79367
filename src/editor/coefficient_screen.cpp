// The second screen of the parameter dialog: a transfer function's gain, coefficients and
// initial values, or a table function's points, in columns of fields.
#include <algorithm>
#include <string>
#include "editor/dialog_parts.h"
#include "editor/parameter_columns.h"
#include "editor/parameter_rules.h"
#include "ui/messages.h"
#include "ui/number_format.h"
#include "ui/popups.h"

namespace {
constexpr int gainField = 0;  // the column of the gain K (kind 1)

bool transfer(const ParameterDialog& d) { return d.kind == BlockKind::TransferFunctionBlock; }
int lastColumn(const ParameterDialog& d) { return transfer(d) ? 3 : 2; }

// The index range of column g: kind 1 b0..bm, a0..an, Y1..Yn; kind 52 x1..xN, y1..yN.
int firstIndex(const ParameterDialog& d, int g) { return transfer(d) && g != 3 ? 0 : 1; }
int lastIndex(const ParameterDialog& d, int g) { return g == 1 ? d.columns.m : d.columns.n; }

Single& fieldValue(ParameterDialog& d, int g, int i) {
  return g == gainField ? d.columns.gain : d.columns.column[g][i];
}

int valueX(int g) { return g == gainField ? 7 : (g - 1) * 25 + 7; }
int fieldY(int g, int i) { return g == gainField ? 2 : i + 3; }

void drawField(ParameterDialog& d, int g, int i, bool current) {
  if (current) setColours(yellow, black);
  else setColours(white, blue);
  ShortText label = "K = ";
  if (g != gainField) {
    static const char letters[2][4] = {{' ', 'b', 'a', 'Y'}, {' ', 'x', 'y', ' '}};
    label = letters[transfer(d) ? 0 : 1][g] + std::to_string(i) + "= ";
    label.resize(4);
  }
  writeAt(valueX(g) - 4, fieldY(g, i), label);
  ShortText value = formatReal(fieldValue(d, g, i));
  value.resize(13, ' ');
  writeAt(valueX(g), fieldY(g, i), value);
  setColours(white, blue);
}

void drawScreen(ParameterDialog& d) {
  clearArea(2, 2, 79, 23, blue);
  if (transfer(d)) drawField(d, gainField, 0, false);
  for (int g = 1; g <= lastColumn(d); ++g)
    for (int i = firstIndex(d, g); i <= lastIndex(d, g); ++i) drawField(d, g, i, false);
}

// The typed number into the current field; a text that is no number only warbles.
void takeTyped(ParameterDialog& d) {
  if (!d.typing) return;
  d.typing = false;
  if (!typedValue(typedNumber(), false, fieldValue(d, d.column, d.index))) warble();
}

void moveUp(ParameterDialog& d) {
  int& g = d.column;
  int& i = d.index;
  if (g == gainField) g = 1, i = d.columns.m;
  else if (i > firstIndex(d, g)) --i;
  else if (transfer(d) && g == 1) g = gainField;
  else i = lastIndex(d, g);
}

void moveDown(ParameterDialog& d) {
  int& g = d.column;
  int& i = d.index;
  if (g == gainField) g = 1, i = 0;
  else if (i < lastIndex(d, g)) ++i;
  else if (transfer(d) && g == 1) g = gainField;
  else i = firstIndex(d, g);
}

// Right and Left go round the columns; the gain field stays where it is.
void moveAcross(ParameterDialog& d, bool right) {
  int& g = d.column;
  if (g == gainField) return;
  g = right ? (g == lastColumn(d) ? 1 : g + 1) : (g == 1 ? lastColumn(d) : g - 1);
  d.index = std::clamp(d.index, firstIndex(d, g), lastIndex(d, g));
}

bool arrow(ParameterDialog& d, DialogKey k) {
  takeTyped(d);
  drawField(d, d.column, d.index, false);
  if (k == keyUp) moveUp(d);
  else if (k == keyDown) moveDown(d);
  else moveAcross(d, k == keyRight);
  return true;
}

// Enter or F10: a0 must not be 0 and the abscissae must not decrease; then the new array.
void confirm(ParameterDialog& d, Single*& params, int16_t& paramCount) {
  takeTyped(d);
  drawField(d, d.column, d.index, false);
  ParameterColumns& c = d.columns;
  RuleFailure failure;
  int index = 0;
  if (!columnsHold(d.kind, c, failure, index)) {
    errorBox(failure.lines);
    drawScreen(d);
    d.column = failure.row;
    d.index = transfer(d) ? std::clamp(d.index, 0, static_cast<int>(c.n)) : index;
    return;
  }
  const int count = packedCount(d.kind, c);
  Single* array = newParams(count);  // taken before the old one goes: a full heap loses nothing
  packColumns(d.kind, c, array);
  if (d.existing) freeParams(params, paramCount);
  params = array;
  paramCount = static_cast<int16_t>(count);
  d.done = d.accepted = true;
}

const FieldScreen coefficientFields = {
    [](ParameterDialog& d) { drawField(d, d.column, d.index, true); },
    [](const ParameterDialog& d) { return valueX(d.column); },
    [](const ParameterDialog& d) { return fieldY(d.column, d.index); },
    arrow, confirm};
}  // namespace

void coefficientScreen(ParameterDialog& d, Single*& params, int16_t& paramCount) {
  drawScreen(d);
  d.column = transfer(d) ? gainField : 1;
  d.index = transfer(d) ? 0 : 1;
  runFieldScreen(d, coefficientFields, params, paramCount);
}


/*
 * Acts on a finished input line: parseLine decides what kind of line it is, and the outcome
 * selects a listing, the frequency views, a fresh line or an error. The listing reads
 * calculator.left.
 */
#include "tfcalc/line_evaluation.h"
#include <string>
#include "tfcalc/calculator_lines.h"
#include "tfcalc/calculator_state.h"
#include "tfcalc/expressions.h"
#include "tfcalc/frequency_view.h"
#include "ui/frame.h"
#include "ui/messages.h"
#include "ui/screen_text.h"

namespace {
constexpr const char* numeratorLabel = "N(S)=";
constexpr const char* denominatorLabel = "D(S)=";

// The listing of calculator.left in the result panel.
void showQuery() {
  CalculatorState& c = calculator;
  clearArea(161, 149, 638, 198);
  int x = resultLeftX, y = 150;
  drawText(x, y, numeratorLabel);
  x += 8 * static_cast<int>(std::string(numeratorLabel).size());
  for (int i = 0; i < c.left.numeratorCount; ++i) printCoefficient(c.left.numerator[i], i, x, y);
  printCoefficient(0, -1, x, y);
  drawText(x, y, denominatorLabel);
  x += 8 * static_cast<int>(std::string(denominatorLabel).size());
  for (int i = 0; i < c.left.denominatorCount; ++i) printCoefficient(c.left.denominator[i], i, x, y);
  c.resultX = x, c.resultY = y;
}
}  // namespace

void evaluateLine() {
  CalculatorState& c = calculator;
  shortBeep();
  if (c.inputLine.empty()) {
    newInputLine();
    return;
  }
  switch (parseLine(c.inputLine)) {
    // No new line is started here, since the key loop of the views does that when it is left.
    case LineOutcome::frequency: showFrequencyCharacteristics(); break;
    case LineOutcome::query: showQuery(); newInputLine(); break;
    case LineOutcome::stored: newInputLine(); break;
    case LineOutcome::refused:
      // The polynomial arithmetic has already shown message 37 when it refused the degree, and 0
      // names no message, so neither is marked in the line.
      if (parsing.error.message == 37 || parsing.error.message == 0) newInputLine();
      else showInputError(parsing.error);
      break;
  }
}

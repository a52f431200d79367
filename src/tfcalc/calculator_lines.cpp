/*
 * Scrolls the text of the calculator's input box and result panel and draws into both. They
 * advance through newOutputLine, which changes the caller's x and y: the input box hands in
 * calculator.inputY, a listing its own position. showInputError draws what the parser left in
 * parsing.workLine, so it must run before another line is parsed.
 */
#include "tfcalc/calculator_lines.h"
#include <algorithm>
#include <string>
#include "platform/graph.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/clock.h"
#include "tfcalc/calculator_state.h"
#include "tfcalc/calculator_screen.h"
#include "tfcalc/expressions.h"
#include "ui/frame.h"
#include "ui/messages.h"
#include "ui/number_format.h"
#include "ui/screen_text.h"

namespace {
// The formatted value, trailing zeros dropped unless it has an exponent.
std::string coefficientText(Single value) {
  std::string s = formatReal(value);
  // In an exponent a trailing zero counts: 1.5E+10 would shrink to 1.5E+1.
  if (s.find('E') == std::string::npos)
    while (!s.empty() && s.back() == '0') s.pop_back();
  return s;
}

// Blinks the cell at `position` of the input line until a key is waiting; the key stays.
void blinkMark(int position) {
  // The cell starts one pixel left of its character: position 3 gives x1 = 20, while
  // redrawInputLine puts that character at x = 21.
  int x1 = 4 + 8 * (position - 1), y1 = calculator.inputY;
  if (x1 > inputRightX - 9) x1 = inputRightX - 9;
  int x2 = x1 + 9, y2 = y1 + 8;
  unsigned size = imageSize(x1, y1, x2, y2);
  void* cell = heapTake(size);
  getImage(x1, y1, x2, y2, cell);
  while (!keyPressed()) {
    putImage(x1, y1, cell, notPut);
    // Polling every 10 ms lets a key cut the half second short; the copyPut below still restores
    // the cell.
    for (int i = 0; i < 50 && !keyPressed(); ++i) delayMs(10);
    putImage(x1, y1, cell, copyPut);
    for (int i = 0; i < 50 && !keyPressed(); ++i) delayMs(10);
  }
  heapGive(cell, size);
}

}  // namespace

void showInputError(const LineError& e) {
  CalculatorState& c = calculator;
  // Error positions count in the blank-free line, so that line has to replace the typed one before
  // the mark is placed.
  c.inputLine = parsing.workLine.substr(0, inputLineCapacity);
  if (e.message > 0) alert(e.message);
  redrawInputLine();
  if (e.position > 0) blinkMark(e.position);
  newInputLine();
}

void newOutputLine(int leftX, int rightX, int topY, int& x, int& y) {
  y += 8;
  x = leftX;
  if (y + 8 <= frame.maxY) return;
  unsigned size = imageSize(leftX, topY + 8, rightX, 198);
  void* rows = heapTake(size);
  getImage(leftX, topY + 8, rightX, 198, rows);
  putImage(leftX, topY, rows, copyPut);
  heapGive(rows, size);
  clearArea(leftX, 191, rightX, 198);
  y -= 8;
}

void newInputLine() {
  int x = inputLeftX;
  newOutputLine(inputLeftX, inputRightX, inputTopY, x, calculator.inputY);
  calculator.inputColumn = 1;
}

void redrawInputLine() {
  int y = calculator.inputY;
  clearArea(5, y, inputRightX, std::min(y + 10, 198));
  setViewPort(5, y, inputRightX, std::min(y + 10, 198), true);
  drawDefaultText(0, 1, calculator.inputLine);
  setViewPort(0, 0, frame.maxX, frame.maxY, true);
}

void printCoefficient(Single value, int power, int& x, int& y) {
  if (power == -1) {
    newOutputLine(resultLeftX, resultRightX, resultTopY, x, y);
    return;
  }
  std::string text = coefficientText(value);
  if (power == 0) {
    drawDefaultText(x, y, text);
    x += textWidth(text);
    return;
  }
  text = (value < 0 ? " " : " +") + text + "*S";
  int width = static_cast<int>(text.size()) * 8;
  // The extra 16 pixels keep room for a power drawn after the text.
  if (x + width + 16 >= frame.maxX) newOutputLine(resultLeftX, resultRightX, resultTopY, x, y);
  drawDefaultText(x, y, text);
  x += width;
  if (power >= 2) {
    setTextStyle(smallFont, horizDir, 3);
    outTextXY(x, y - 1, std::to_string(power));
    setTextStyle(defaultFont, horizDir, 1);
    x += 16;
  }
}

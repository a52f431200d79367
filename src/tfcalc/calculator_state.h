// The transfer-function calculator's state while it is open and the memories that last for
// the run, which its lines, expressions and frequency views share.
#pragma once
#include <cstdint>
#include "editor/saved_view.h"
#include "tfcalc/polynomial.h"
#include "ui/short_text.h"

constexpr int memoryCount = 10;
constexpr int inputLineCapacity = 30;
constexpr int typedLineMax = 19;

// OperandCode: > 0 a block number, 0 a number, -1 - k the memory Mk.
using OperandCode = int16_t;
// The operand slots: the operator, the target, the left and the right operand.
enum : int { slotOperator = 1, slotTarget = 2, slotLeft = 3, slotRight = 4 };

// The layout of the frequency plot, set by drawFrequencyGrid.
struct PlotLayout {
  int panelLeft = 161, panelTop = 150, plotLeft = 250, plotWidth = 301, plotHeight = 41;
  int gridRows = 4;
};

struct CalculatorState {
  uint8_t open = 0;
  ShortText inputLine;     // the line being typed, at most typedLineMax characters
  int inputColumn = 1;     // 1-based
  int inputY = 151;        // the row of the current input line
  int inputBoxWidth = 160;
  int resultX = 161, resultY = 150;  // the write position in the result panel
  SavedView savedView;      // the diagram's view behind the calculator
  void* savedScreen = nullptr;  // the whole screen behind the calculator
  OperandCode operandSlots[5] = {};  // 1..4 used
  Single leftConstant = 0, rightConstant = 0;
  TransferFunction left, right, result;
  uint8_t memoryCounts[memoryCount][2] = {};  // numerator and denominator count; 0: empty
  Polynomial memoryNumerator[memoryCount], memoryDenominator[memoryCount];
  PlotLayout plot;
};
extern CalculatorState calculator;

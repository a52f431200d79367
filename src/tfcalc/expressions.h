// Reading a calculator line: the blank-free work line, its operands (block names, memories,
// numbers), the transfer function of each operand and the combination stored in a memory.
// Errors are recorded, not shown: the screen side shows them with their mark.
#pragma once
#include <cstdint>
#include "model/diagram.h"
#include "tfcalc/calculator_state.h"

// What went wrong with a line: a message number (0 none) and the 1-based position to mark
// (0: no mark).
struct LineError {
  int message = 0;
  int position = 0;
};

struct ParseState {
  ShortText workLine;  // the input line without its blanks
  int parsePosition = 1;
  LineError error;
};
extern ParseState parsing;

// How a line ended: refused (parsing.error holds why; message 37 has been shown already),
// a query whose transfer function is in calculator.left, a stored result, or a frequency line.
enum class LineOutcome { refused, query, stored, frequency };

// The message of a division by a transfer function whose numerator is all zeros.
constexpr int divisionByZero = 35;

// result := left op right (op 1 sum, 2 difference, 3 product, 4 quotient), as a line Mk=X op Y
// stores it: 0, or the message that refuses it (35 a division by a zero numerator, 37 a
// degree above 30, already shown by the polynomial arithmetic).
int combineOperands(int op, const TransferFunction& left, const TransferFunction& right,
                    TransferFunction& result);
// Copies `line` into the work line without blanks and starts at position 1.
void startWorkLine(const ShortText& line);
// Reads one operand at the parse position into `slot`, a number's value into `value`.
bool parseOperand(int slot, Single& value);
// The transfer function of the operand in `slot` (lowest power first).
bool transferFunctionOf(int slot, TransferFunction& tf);
// A named kind's transfer function from its parameters.
TransferFunction blockTransferFunction(const Block& b);
// The whole line after Enter: X=?, Mk=X op Y, or L... (left to the frequency view).
LineOutcome parseLine(const ShortText& line);

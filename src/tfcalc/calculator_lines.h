// The calculator's screen side of a line: the input box with its lines, the coefficient
// listing in the result panel and the marked errors.
#pragma once
#include "ui/short_text.h"
#include "platform/reals.h"
#include "tfcalc/expressions.h"

// The input box's and the result panel's columns, and the first row their lines use (the input
// box draws its text a row below y, the listing its powers a row above).
constexpr int inputLeftX = 2, inputRightX = 157, resultLeftX = 161, resultRightX = 637;
constexpr int inputTopY = 151, resultTopY = 149;

// y advances by 8 and x returns to leftX; at the foot of the screen the rows from topY + 8 to
// 198 between the two x bounds move up by 8, the rows of the new last line (191-198) are
// cleared and y stays. Every row of a kept line moves with it.
void newOutputLine(int leftX, int rightX, int topY, int& x, int& y);
// The input position on a new line of the input box (column 1).
void newInputLine();
// The input line drawn again in its strip.
void redrawInputLine();
// One coefficient of a listing at (x, y) of the result panel: power 0 plain, power >= 1 as
// " +c*S" or " -c*S" with the power raised for 2 and more; power -1 is a line break.
void printCoefficient(Single value, int power, int& x, int& y);
// The blank-free line in the input box, the message (none for 0), the offending cell (none
// for position 0) blinking until a key is waiting; then a new input line.
void showInputError(const LineError& e);

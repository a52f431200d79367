/*
 * Turns a typed line into a query, a stored result or a recorded error. parseLine clears the
 * operand slots, strips the blanks and walks the line from left to right, while the operand
 * readers advance the shared parsing.parsePosition and leave a code in calculator.operandSlots.
 * transferFunctionOf turns such a code into coefficients, so slots and typed constants must be
 * filled before it runs. computeAndStore writes a memory only after combineOperands has succeeded.
 */
#include "tfcalc/expressions.h"
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include "platform/decimal.h"
#include "tfcalc/block_naming.h"

ParseState parsing;

namespace {
constexpr int notUnderstood = 31, noSuchName = 32, noNumber = 33, noOperator = 34,
              emptyMemory = 36;
constexpr int numberTextMax = 20;

bool fail(int message, int position) {
  parsing.error = {message, position};
  return false;
}

int lineLength() { return static_cast<int>(parsing.workLine.size()); }
char at(int p) { return parsing.workLine[static_cast<size_t>(p - 1)]; }

// Coefficients given highest power first, stored lowest power first.
void storeReversed(const Extended* high, int count, int16_t& n, Polynomial& p) {
  n = static_cast<int16_t>(count);
  for (int i = 0; i < count; ++i) p[i] = static_cast<Single>(high[count - 1 - i]);
}

void setFunction(TransferFunction& tf, std::initializer_list<Extended> num,
                 std::initializer_list<Extended> den) {
  storeReversed(num.begin(), static_cast<int>(num.size()), tf.numeratorCount, tf.numerator);
  storeReversed(den.begin(), static_cast<int>(den.size()), tf.denominatorCount, tf.denominator);
}

// Kind 1: degree, gain, numerator and denominator from the highest power; a damaged layout is
// read as far as its parameters go (missing values are 0) and kept within the capacity.
TransferFunction generalFunction(const Block& b) {
  auto p = [&](int i) -> Extended { return i >= 1 && i <= b.paramCount && b.params ? b.params[i - 1] : 0; };
  // The degree is clamped while still a real, so that no value overflows the integer.
  const Extended degree = std::nearbyint(p(1));
  // A NaN fails degree > 0 and so gives 0 as well; the upper clamp keeps the m + 1 numerator
  // coefficients inside num.
  int m = !(degree > 0) ? 0 : degree > PolynomialCapacity - 1 ? PolynomialCapacity - 1 : static_cast<int>(degree);
  // With 10 parameters and m = 1, d = (10 - 2 - 4) / 2 + 1 = 3: the numerator is read from
  // parameters 3-4 and the denominator from 5-7. Too few parameters can make d zero or negative,
  // which the next line raises to 1.
  int d = (b.paramCount - (m + 1) - 4) / 2 + 1;
  d = d < 1 ? 1 : d > PolynomialCapacity ? PolynomialCapacity : d;
  Extended num[PolynomialCapacity], den[PolynomialCapacity];
  for (int i = 0; i <= m; ++i) num[i] = p(2) * p(3 + i);
  for (int i = 0; i < d; ++i) den[i] = p(m + 4 + i);
  TransferFunction tf;
  storeReversed(num, m + 1, tf.numeratorCount, tf.numerator);
  storeReversed(den, d, tf.denominatorCount, tf.denominator);
  return tf;
}

bool parseMemory(int slot) {
  int& p = parsing.parsePosition;
  ++p;
  if (p > lineLength()) return fail(notUnderstood, lineLength());
  if (!std::isdigit(static_cast<unsigned char>(at(p)))) return fail(notUnderstood, p);
  // M3 becomes -4, which keeps M0 (-1) apart from 0, the code of a number; -1 - code gives the 3
  // back.
  calculator.operandSlots[slot] = static_cast<OperandCode>(-1 - (at(p) - '0'));
  ++p;
  return true;
}

bool parseName(int slot) {
  int& p = parsing.parsePosition;
  char letter = at(p++), digit = ' ';
  if (p <= lineLength() && std::isdigit(static_cast<unsigned char>(at(p)))) digit = at(p++);
  int n = blockNamed(letter, digit);
  if (n == 0) return fail(noSuchName, 1);
  calculator.operandSlots[slot] = static_cast<OperandCode>(n);
  return true;
}

// A number runs up to the first "+" of the next 20 characters, else the first "-", "*" or "/";
// the position is left on the operator that ended it, or past the number at the line's end.
bool parseNumber(int slot, Single& value) {
  int& p = parsing.parsePosition;
  // From 1E-3+M1 the text is 1E-3, because + is searched for before the minus of the exponent;
  // from 2*M1 it is 2.
  ShortText rest = parsing.workLine.substr(static_cast<size_t>(p - 1), numberTextMax);
  size_t cut = ShortText::npos;
  for (char op : {'+', '-', '*', '/'})
    if ((cut = rest.find(op)) != ShortText::npos) break;
  ShortText text = cut == ShortText::npos ? rest : rest.substr(0, cut);
  Extended v = 0;
  int bad = parseReal(text, v);
  // bad counts from 1 within text, so p = 4 and bad = 2 mark position 5 of the work line.
  if (bad != 0) return fail(noNumber, p + bad - 1);
  if (!std::isfinite(static_cast<Single>(v))) return fail(noNumber, p);  // beyond a single
  value = static_cast<Single>(v);
  calculator.operandSlots[slot] = 0;
  p += static_cast<int>(text.size());
  return true;
}

void copyMemory(int k, TransferFunction& tf) {
  tf.numeratorCount = calculator.memoryCounts[k][0];
  tf.denominatorCount = calculator.memoryCounts[k][1];
  tf.numerator = calculator.memoryNumerator[k];
  tf.denominator = calculator.memoryDenominator[k];
}

bool allZero(const Polynomial& p, int n) {
  for (int i = 0; i < n; ++i)
    if (p[i] != 0.0f) return false;
  return true;
}

// Mk := left op right, unless the combination fails (message 37 shown) or divides by zero.
bool computeAndStore(int rightStart) {
  CalculatorState& c = calculator;
  // Both operands are copied out before the target is written, so M1=M1+M2 reads the old M1.
  if (!transferFunctionOf(slotLeft, c.left) || !transferFunctionOf(slotRight, c.right)) return false;
  int refusal = combineOperands(c.operandSlots[slotOperator], c.left, c.right, c.result);
  if (refusal == divisionByZero) return fail(divisionByZero, rightStart);
  if (refusal != 0) return fail(refusal, 0);
  const TransferFunction& r = c.result;
  int k = -1 - c.operandSlots[slotTarget];
  c.memoryNumerator[k] = r.numerator;
  c.memoryDenominator[k] = r.denominator;
  c.memoryCounts[k][0] = static_cast<uint8_t>(r.numeratorCount);
  c.memoryCounts[k][1] = static_cast<uint8_t>(r.denominatorCount);
  return true;
}
}  // namespace

int combineOperands(int op, const TransferFunction& left, const TransferFunction& right,
                    TransferFunction& result) {
  if (op == tfQuotient && allZero(right.numerator, right.numeratorCount)) return divisionByZero;
  combineTransferFunctions(op, left.numeratorCount, left.denominatorCount, right.numeratorCount,
                           right.denominatorCount, left.numerator, left.denominator,
                           right.numerator, right.denominator, result.numeratorCount,
                           result.denominatorCount, result.numerator, result.denominator);
  if (polynomials.combineFailed) return 37;
  // At least one coefficient must remain: a stored numerator count of 0 would make
  // transferFunctionOf report the memory as empty.
  if (result.numeratorCount < 1) {  // a zero numerator lost all its places to common factors S
    result.numeratorCount = 1;
    result.numerator[0] = 0.0f;
  }
  if (result.denominatorCount < 1) {
    result.denominatorCount = 1;
    result.denominator[0] = 1.0f;
  }
  return 0;
}

void startWorkLine(const ShortText& line) {
  parsing.workLine.clear();
  for (char ch : line)
    if (ch != ' ') parsing.workLine += ch;
  // Positions count in the blank-free line: the ? of "M1 = ?" is at 4. The old error is dropped so
  // that it cannot be taken for one of this line.
  parsing.parsePosition = 1;
  parsing.error = LineError{};
}

bool parseOperand(int slot, Single& value) {
  int p = parsing.parsePosition, n = lineLength();
  if (p > n) return fail(notUnderstood, n);
  char ch = at(p);
  // M is tested before the other letters, so it never reaches the block names. A leading sign
  // matches no case and is refused.
  if (ch == 'M') return parseMemory(slot);
  if (ch >= 'A' && ch <= 'Z') return parseName(slot);
  if (ch >= '0' && ch <= '9') return parseNumber(slot, value);
  return fail(notUnderstood, p);
}

TransferFunction blockTransferFunction(const Block& b) {
  auto p = [&](int i) -> Extended { return i <= b.paramCount && b.params ? b.params[i - 1] : 0; };
  const Extended k = p(1), t = p(2), x = p(3);
  TransferFunction tf;
  using namespace BlockKind;
  switch (b.type) {
    case TransferFunctionBlock: return generalFunction(b);
    case Integrator: setFunction(tf, {k}, {1, 0}); break;
    case FirstOrderLag: setFunction(tf, {k}, {t, 1}); break;
    // With t = 2 and x = 0.5 the denominator is 4S^2 + 2S + 1, stored as 1, 2, 4.
    case OscillatoryLink: setFunction(tf, {k}, {t * t, 2 * t * x, 1}); break;
    case LeadLag: setFunction(tf, {k * t, k}, {x, 1}); break;
    // k(2 - tS) / (2 + tS), the first-order Pade approximation of a delay t with gain k.
    case PadeDelay: setFunction(tf, {-k * t, 2 * k}, {t, 2}); break;
    case TwoLags: setFunction(tf, {k}, {t * x, t + x, 1}); break;
    case IntegratorWithLag: setFunction(tf, {k}, {t, 1, 0}); break;
    case IntegratorWithOscillation: setFunction(tf, {k}, {t * t, 2 * t * x, 1, 0}); break;
    case ForcedOscillatoryLink: setFunction(tf, {k * t, k}, {x * x, 2 * x * p(4), 1}); break;
    case RealDifferentiator: setFunction(tf, {k, 0}, {t, 1}); break;
    default: setFunction(tf, {k}, {1}); break;  // the gain
  }
  return tf;
}

bool transferFunctionOf(int slot, TransferFunction& tf) {
  OperandCode code = calculator.operandSlots[slot];
  if (code > 0) {
    tf = blockTransferFunction(getBlock(code));
    return true;
  }
  if (code < 0) {
    int k = -1 - code;
    if (calculator.memoryCounts[k][0] == 0) return fail(emptyMemory, 0);
    copyMemory(k, tf);
    return true;
  }
  // Only the left and the right operand have a typed constant; it becomes the fraction constant /
  // 1, with the counts that TransferFunction{} starts with.
  if (slot != slotLeft && slot != slotRight) return fail(0, 0);
  tf = TransferFunction{};
  tf.numerator[0] = slot == slotLeft ? calculator.leftConstant : calculator.rightConstant;
  tf.denominator[0] = 1.0f;
  return true;
}

LineOutcome parseLine(const ShortText& line) {
  CalculatorState& c = calculator;
  for (OperandCode& s : c.operandSlots) s = 0;
  startWorkLine(line);
  int& p = parsing.parsePosition;
  // A leading L ends the parse before names are read, with the slots still 0, so L cannot start a
  // target here.
  if (!parsing.workLine.empty() && parsing.workLine[0] == 'L') return LineOutcome::frequency;
  Single unused = 0;
  if (!parseOperand(slotTarget, unused)) return LineOutcome::refused;
  if (p > lineLength() || at(p) != '=' || c.operandSlots[slotTarget] == 0)
    return fail(notUnderstood, p), LineOutcome::refused;
  ++p;
  if (p <= lineLength() && at(p) == '?')
    return transferFunctionOf(slotTarget, c.left) ? LineOutcome::query : LineOutcome::refused;
  // A block may only be queried; from here on the target must be a memory, since computeAndStore
  // turns its code into a memory index.
  if (c.operandSlots[slotTarget] > 0) return fail(notUnderstood, p), LineOutcome::refused;
  if (!parseOperand(slotLeft, c.leftConstant)) return LineOutcome::refused;
  if (p > lineLength()) return fail(notUnderstood, p), LineOutcome::refused;
  static const char operators[] = "+-*/";
  const char* op = std::strchr(operators, at(p));
  // strchr also matches the terminating zero of operators, hence the test of *op.
  if (!op || !*op) return fail(noOperator, p), LineOutcome::refused;
  // The index plus 1 is the operation: * is at index 2 and gives 3, the product.
  c.operandSlots[slotOperator] = static_cast<OperandCode>(op - operators + 1);
  // Kept because parseOperand moves p past the right operand, while a division by zero is marked
  // at its start.
  const int rightStart = ++p;
  if (!parseOperand(slotRight, c.rightConstant)) return LineOutcome::refused;
  return computeAndStore(rightStart) ? LineOutcome::stored : LineOutcome::refused;
}

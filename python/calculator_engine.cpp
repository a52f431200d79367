/*
 * Runs the calculator on plain vectors, with no Python types. Coefficients are checked and copied
 * into a fixed-capacity TransferFunction, the calculator works on that, and the used part is
 * copied back. The two functions that take a ModelData work inside bridgeWithModel; the other two
 * need only their arguments. A refusal returns false with its text in the Failure.
 */
#include "calculator_engine.h"
#include <cmath>
#include "model/diagram.h"
#include "model/kind_table.h"
#include "tfcalc/block_naming.h"
#include "tfcalc/calculator_state.h"
#include "tfcalc/expressions.h"
#include "tfcalc/frequency_response.h"
#include "tfcalc/frequency_state.h"
#include "ui/message_line.h"

// A refused degree is answered by its message, raised in Python: nothing is shown.
void showDegreeRefusal() {}

namespace {
// Returns false so that a caller can fill f and leave in one statement; message stays 0 when the
// refusal has no calculator message number.
bool refuse(Failure& f, const std::string& text, int message = 0) {
  f = Failure{FailureKind::value, text, 0, message};
  return false;
}

bool polynomialOf(const std::vector<float>& c, const char* part, int16_t& n, Polynomial& p, Failure& f) {
  // The count is checked before the copy because p holds a fixed number of coefficients.
  if (c.empty() || c.size() > static_cast<size_t>(PolynomialCapacity))
    return refuse(f, std::string("a ") + part + " has 1 to " + std::to_string(PolynomialCapacity) +
                         " coefficients, not " + std::to_string(c.size()));
  n = static_cast<int16_t>(c.size());
  for (size_t i = 0; i < c.size(); ++i) p[static_cast<int>(i)] = c[i];
  return true;
}

bool transferFunction(const Coefficients& c, TransferFunction& tf, Failure& f) {
  // The numerator goes first and && stops there, so when both parts are bad only its fault is
  // reported.
  return polynomialOf(c.numerator, "numerator", tf.numeratorCount, tf.numerator, f) &&
         polynomialOf(c.denominator, "denominator", tf.denominatorCount, tf.denominator, f);
}

Coefficients coefficientsOf(const TransferFunction& tf) {
  Coefficients c;
  // Only the counted coefficients are taken: a count of 2 gives c[0] and c[1], whatever lies after
  // them.
  c.numerator.assign(tf.numerator.c, tf.numerator.c + tf.numeratorCount);
  c.denominator.assign(tf.denominator.c, tf.denominator.c + tf.denominatorCount);
  return c;
}
}  // namespace

bool bridgeBlockNames(ModelData& model, std::vector<std::string>& names, Failure& f) {
  return bridgeWithModel(model, f, [&] {
    buildBlockNames();
    for (int i = 0; i < blockNaming.tableCount; ++i) {
      const BlockName n = blockNaming.blockNames[i];
      // A blank letter gives "", 'K' with a blank digit gives "K", and 'K' with '2' gives "K2".
      names.push_back(n.letter == ' ' ? "" : n.digit == ' ' ? std::string(1, n.letter) : std::string{n.letter, n.digit});
    }
    releaseBlockNames();
    return true;
  });
}

bool bridgeTransferFunction(ModelData& model, int block, Coefficients& c, Failure& f) {
  return bridgeWithModel(model, f, [&] {
    // Blocks count from 1, so 0 and blockCount + 1 are both refused before getBlock sees them.
    if (block < 1 || block > diagram.blockCount)
      return refuse(f, "there is no block " + std::to_string(block) + " (the model has " +
                           std::to_string(diagram.blockCount) + ")");
    const Block b = getBlock(block);
    if (!isNamedKind(b.type))
      return refuse(f, "block " + std::to_string(block) + " (" + kindName(b.type) +
                           ") has no transfer function: the calculator names only the linear kinds");
    c = coefficientsOf(blockTransferFunction(b));
    return true;
  });
}

bool combineCoefficients(int op, const Coefficients& left, const Coefficients& right, Coefficients& result,
                         Failure& f) {
  TransferFunction l, r, out;
  if (!transferFunction(left, l, f) || !transferFunction(right, r, f)) return false;
  const int message = combineOperands(op, l, r, out);
  if (message == divisionByZero)  // the calculator's box for it speaks of a command in progress
    return refuse(f, "the divisor's numerator is zero: the calculator does not divide by it", message);
  if (message != 0) return refuse(f, messageLine(message), message);
  // Reached only when the message is 0, so a refused operation leaves result as it was.
  result = coefficientsOf(out);
  return true;
}

bool frequencyResponseOf(const Coefficients& c, std::vector<double>& omega, std::vector<float>& amplitude,
                         std::vector<float>& phase, Failure& f) {
  TransferFunction tf;
  if (!transferFunction(c, tf, f)) return false;
  std::vector<Extended> w;
  if (omega.empty()) {
    // A fresh FrequencyState supplies its default limits, as powers of ten, and the default plot
    // width sets the number of points.
    const FrequencyState range;
    const int n = PlotLayout{}.plotWidth;
    w.resize(static_cast<size_t>(n));
    frequencyPoints(n, powerOfTen(range.lgOmegaMin), powerOfTen(range.lgOmegaMax), w.data());
    // The chosen frequencies go back through omega, so the caller can pair them with the
    // amplitudes and phases.
    omega.assign(w.begin(), w.end());
  } else {
    // Written as !(v > 0) so that NaN is refused along with zero and negatives; infinity passes
    // that test and is caught by isfinite.
    for (double v : omega)
      if (!(v > 0) || !std::isfinite(v)) return refuse(f, "every frequency must be a finite number above 0");
    w.assign(omega.begin(), omega.end());
  }
  // Both outputs get their full size first, as responseAt receives bare pointers.
  amplitude.resize(w.size());
  phase.resize(w.size());
  responseAt(tf, w.data(), static_cast<int>(w.size()), 1, amplitude.data(), phase.data());
  return true;
}

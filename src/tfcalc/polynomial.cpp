/*
 * Adds, subtracts and multiplies coefficient arrays and builds the numerator and denominator of
 * two combined transfer functions from these steps. Sums and differences cross-multiply first and
 * keep the two products in the shared polynomials state, so one combination must end before the
 * next begins. A step that would pass the degree limit shows the refusal and returns false, which
 * ends the && chain in runSteps.
 */
#include "polynomial.h"
#include <algorithm>

PolynomialState polynomials;

namespace {
bool refused() {
  showDegreeRefusal();
  return false;
}

// The sum (sign 1) or difference (sign -1) of two polynomials.
bool addWithSign(int16_t na, int16_t nb, const Polynomial& a, const Polynomial& b, int sign,
                 int16_t& nr, Polynomial& r) {
  // The count is not shortened when the highest terms cancel: {1, 2} minus {1, 2} gives {0, 0}
  // with count 2.
  nr = std::max(na, nb);
  if (nr - 1 > MaxResultDegree) return refused();
  for (int i = 0; i < nr; ++i) {
    r[i] = i < na ? a[i] : 0.0f;
    // r[i] is written before b[i] is read, so r must not be the same object as b; the public
    // functions pass copies.
    if (i < nb) r[i] = static_cast<Single>(static_cast<Extended>(r[i]) + sign * static_cast<Extended>(b[i]));
  }
  return true;
}

// T1 + T2 or T1 - T2 of the two products kept in the module's storage.
bool combineProducts(int sign, int16_t& rn, Polynomial& RN) {
  return addWithSign(polynomials.firstCount, polynomials.secondCount, polynomials.first,
                     polynomials.second, sign, rn, RN);
}

bool runSteps(int op, int16_t n1, int16_t d1, int16_t n2, int16_t d2, const Polynomial& N1,
              const Polynomial& D1, const Polynomial& N2, const Polynomial& D2, int16_t& rn,
              int16_t& rd, Polynomial& RN, Polynomial& RD) {
  PolynomialState& p = polynomials;
  switch (op) {
    case tfSum:
      return multiplyPolynomials(n1, d2, N1, D2, p.firstCount, p.first) &&
             multiplyPolynomials(d1, n2, D1, N2, p.secondCount, p.second) &&
             combineProducts(1, rn, RN) && multiplyPolynomials(d1, d2, D1, D2, rd, RD);
    case tfDifference:
      return multiplyPolynomials(n1, d2, N1, D2, p.firstCount, p.first) &&
             multiplyPolynomials(d1, d2, D1, D2, rd, RD) &&
             multiplyPolynomials(d1, n2, D1, N2, p.secondCount, p.second) &&
             combineProducts(-1, rn, RN);
    case tfProduct:
      return multiplyPolynomials(n1, n2, N1, N2, rn, RN) && multiplyPolynomials(d1, d2, D1, D2, rd, RD);
    case tfQuotient:
      return multiplyPolynomials(n1, d2, N1, D2, rn, RN) && multiplyPolynomials(d1, n2, D1, N2, rd, RD);
  }
  // An unknown op fails without a message.
  return false;
}
}  // namespace

bool addPolynomials(int16_t na, int16_t nb, Polynomial a, Polynomial b, int16_t& nr, Polynomial& r) {
  return addWithSign(na, nb, a, b, 1, nr, r);
}

bool subtractPolynomials(int16_t na, int16_t nb, Polynomial a, Polynomial b, int16_t& nr,
                         Polynomial& r) {
  return addWithSign(na, nb, a, b, -1, nr, r);
}

bool multiplyPolynomials(int16_t na, int16_t nb, Polynomial a, Polynomial b, int16_t& nr,
                         Polynomial& r) {
  nr = static_cast<int16_t>(na + nb - 1);
  // The check comes before r is touched, but nr is already overwritten. Counts 16 and 16 give
  // degree 30 and pass; 17 and 16 are refused.
  if (na + nb - 2 > MaxResultDegree) return refused();
  for (int i = 0; i < nr; ++i) r[i] = 0.0f;
  for (int j = 1; j <= na; ++j)
    for (int k = 1; k <= nb; ++k)
      r[j + k - 2] = static_cast<Single>(r[j + k - 2] + static_cast<Extended>(a[j - 1]) * b[k - 1]);
  return true;
}

void cancelCommonS(int16_t& nn, int16_t& nd, Polynomial& N, Polynomial& D) {
  // N = {0, 2}, D = {0, 0, 3} becomes {2} and {0, 3} after one pass. A numerator of {0} over {0,
  // 1} ends with count 0, where the count test stops the loop.
  while (nn >= 1 && nd >= 1 && N[0] == 0.0f && D[0] == 0.0f) {
    --nn;
    --nd;
    for (int i = 0; i < nn; ++i) N[i] = N[i + 1];
    for (int i = 0; i < nd; ++i) D[i] = D[i + 1];
  }
}

void combineTransferFunctions(int op, int16_t n1, int16_t d1, int16_t n2, int16_t d2,
                              Polynomial N1, Polynomial D1, Polynomial N2, Polynomial D2,
                              int16_t& rn, int16_t& rd, Polynomial& RN, Polynomial& RD) {
  polynomials.combineFailed = 1;
  // After a failure RN, RD and their counts may be partly written, so combineFailed decides
  // whether they count.
  if (!runSteps(op, n1, d1, n2, d2, N1, D1, N2, D2, rn, rd, RN, RD)) return;
  polynomials.combineFailed = 0;
  cancelCommonS(rn, rd, RN, RD);
}

void resetPolynomials() { polynomials = PolynomialState{}; }

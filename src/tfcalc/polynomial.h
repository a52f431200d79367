// Polynomial arithmetic of the transfer-function calculator: sums, differences and products of
// polynomials in S (coefficient of S^i at place i, lowest power first) and the four ways of
// combining two transfer functions. A result above degree 30 is refused with message 37.
#pragma once
#include <cstdint>
#include "platform/reals.h"

constexpr int PolynomialCapacity = 51;
constexpr int MaxResultDegree = 30;

// The coefficient places; the count of meaningful places travels beside it.
struct Polynomial {
  Single c[PolynomialCapacity] = {};
  Single& operator[](int i) { return c[i]; }
  Single operator[](int i) const { return c[i]; }
};

struct TransferFunction {
  int16_t numeratorCount = 1;
  int16_t denominatorCount = 1;
  Polynomial numerator;
  Polynomial denominator;
};

// The combinations of TfOperator: 1 sum, 2 difference, 3 product, 4 quotient.
enum : int { tfSum = 1, tfDifference = 2, tfProduct = 3, tfQuotient = 4 };

struct PolynomialState {
  uint8_t combineFailed = 0;  // 1 from the start of a combination until all its steps succeed
  int16_t firstCount = 0, secondCount = 0;  // the two intermediate products
  Polynomial first, second;
};
extern PolynomialState polynomials;

// Each operation: (count a, count b, A, B) -> (result count, result); false after message 37.
// Arguments are copies, so the result may be written over an input.
bool addPolynomials(int16_t na, int16_t nb, Polynomial a, Polynomial b, int16_t& nr, Polynomial& r);
bool subtractPolynomials(int16_t na, int16_t nb, Polynomial a, Polynomial b, int16_t& nr,
                         Polynomial& r);
bool multiplyPolynomials(int16_t na, int16_t nb, Polynomial a, Polynomial b, int16_t& nr,
                         Polynomial& r);

// Combines N1/D1 with N2/D2 by `op` into RN/RD; the steps stop at the first failure, which
// leaves combineFailed = 1. A successful result loses its common factors S.
void combineTransferFunctions(int op, int16_t n1, int16_t d1, int16_t n2, int16_t d2,
                              Polynomial N1, Polynomial D1, Polynomial N2, Polynomial D2,
                              int16_t& rn, int16_t& rd, Polynomial& RN, Polynomial& RD);
// Divides numerator and denominator by S while both constant terms are exactly 0 (and both
// counts are at least 1).
void cancelCommonS(int16_t& nn, int16_t& nd, Polynomial& N, Polynomial& D);
void resetPolynomials();
// What a refused result shows: message 37 in the program (polynomial_refusal.cpp); the Python
// module, which shows nothing, gives its own.
void showDegreeRefusal();

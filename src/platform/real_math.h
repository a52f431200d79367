// The small numeric routines shared by the equations, the integrators, the optimization and the
// calculator: signs, minima, the fraction of a quotient, decimal logarithms and complex numbers.
#pragma once
#include <cstdint>
#include "platform/reals.h"

struct Complex {
  Extended re = 0;
  Extended im = 0;
};

Single fracOfQuotient(Single a, Single b);
Single transferSign(Single a, Single b);
Single minReal(Single a, Single b);
Single maxReal(Single a, Single b);
Single log10Real(Single x);
// q^(1/5) for q > 0, as near as the extended pow gives it (within a unit of its last place) in
// a small fraction of its time: a table start, Newton steps in double and one in extended.
Extended fifthRoot(Extended q);
Complex makeComplex(Single re, Single im);
Complex complexAdd(Complex a, Complex b);
Complex complexMultiply(Complex a, Complex b);
Complex complexPower(Complex z, int16_t n);

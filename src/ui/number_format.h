// Number formatting and the small numeric routines shared by the equations, the integrator,
// the optimization and the calculator.
#pragma once
#include <cstdint>
#include "platform/reals.h"
#include "ui/short_text.h"

struct Complex {
  Extended re = 0;
  Extended im = 0;
};

// Every number shown: 12 characters (" 0.0" for zero), sign first.
ShortText formatReal(Single x);
Single fracOfQuotient(Single a, Single b);
Single transferSign(Single a, Single b);
Single minReal(Single a, Single b);
Single maxReal(Single a, Single b);
Single log10Real(Single x);
Complex makeComplex(Single re, Single im);
Complex complexAdd(Complex a, Complex b);
Complex complexMultiply(Complex a, Complex b);
Complex complexPower(Complex z, int16_t n);

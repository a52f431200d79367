/*
 * Evaluates W(jw) by substituting jw into both polynomials of a transfer function and dividing the
 * two complex values. frequencyResponse builds the frequency table, passes it to responseAt and
 * then takes the extremes of the two arrays. The order of the frequencies matters, because each
 * phase is continued from the one before.
 */
#include "tfcalc/frequency_response.h"
#include <algorithm>
#include <cmath>
#include "platform/real_math.h"

namespace {
constexpr Extended degreesPerRadian = 57.3L;
constexpr Extended amplitudeBound = 10000;  // dB
constexpr Extended partBound = 1e30L;

Extended ln10() { return std::log(static_cast<Extended>(10)); }

Complex valueAt(const Polynomial& p, int count, Complex jw) {
  Complex sum = makeComplex(0, 0);
  for (int i = 0; i < count; ++i) {
    Complex term = complexMultiply(makeComplex(p[i], 0), complexPower(jw, static_cast<int16_t>(i)));
    sum = complexAdd(sum, term);
  }
  return sum;
}

Extended phaseOf(Complex z) {
  Extended phi = 0;
  if (z.re != 0) phi = degreesPerRadian * std::atan(z.im / z.re);
  else if (z.im != 0) phi = z.im > 0 ? 90 : -90;
  // The range is -90 to 270 degrees: -1-1j gives atan 45 + 180 = 225.
  if (z.re < 0) phi += 180;
  return phi;
}

// Within 270 degrees of the previous phase.
Extended continued(Extended phi, Extended previous) {
  // Whole turns are added or taken off: after 268, -88 becomes 272. An infinite value would keep
  // the loop running for ever, hence the early return.
  if (!std::isfinite(phi) || !std::isfinite(previous)) return phi;
  while (std::fabs(phi - previous) > 270) phi += phi > previous ? -360 : 360;
  return phi;
}

Single bounded(Extended v, Extended bound) {
  // A NaN, as from 0/0, would pass through std::clamp; an infinity goes to the bound.
  if (std::isnan(v)) return 0;
  return static_cast<Single>(std::clamp(v, -bound, bound));
}
}  // namespace

Extended powerOfTen(Extended x) { return std::exp(ln10() * x); }

void frequencyPoints(int n, Extended omegaMin, Extended omegaMax, Extended* omega) {
  // n must be at least 2 and both ends positive: from 1 to 100 with n = 3 the step is 1 and the
  // points are 1, 10, 100.
  const Extended step = std::log(omegaMax / omegaMin) / ln10() / (n - 1);
  Extended lgOmega = std::log(omegaMin) / ln10();
  for (int k = 0; k < n; ++k, lgOmega += step) omega[k] = powerOfTen(lgOmega);
}

void responseAt(const TransferFunction& tf, const Extended* omega, int n, int mode, Single* first,
                Single* second) {
  Extended prevN = 0, prevD = 0;
  for (int k = 0; k < n; ++k) {
    Complex jw;
    jw.im = omega[k];
    Complex N = valueAt(tf.numerator, tf.numeratorCount, jw);
    Complex D = valueAt(tf.denominator, tf.denominatorCount, jw);
    const Extended d2 = D.re * D.re + D.im * D.im;
    if (mode == 1) {
      Extended phiN = phaseOf(N), phiD = phaseOf(D);
      // N and D are continued separately, each from its own first phase, so their difference may
      // pass a full turn.
      if (k == 0) prevN = phiN, prevD = phiD;
      phiD = continued(phiD, prevD);
      phiN = continued(phiN, prevN);
      const Extended n2 = N.re * N.re + N.im * N.im;
      first[k] = bounded(20 * std::log(std::sqrt(n2 / d2)) / ln10(), amplitudeBound);
      second[k] = bounded(phiN - phiD, amplitudeBound);
      prevN = phiN, prevD = phiD;
    } else {
      // N times the conjugate of D over |D|^2: N = 1 and D = 1 + j give 0.5 and -0.5.
      first[k] = bounded((N.re * D.re + N.im * D.im) / d2, partBound);
      second[k] = bounded((N.im * D.re - N.re * D.im) / d2, partBound);
    }
  }
}

void frequencyResponse(int n, const TransferFunction& tf, Extended omegaMin, Extended omegaMax,
                       int mode, FrequencyCurves& out) {
  n = std::clamp(n, 2, maxFrequencyPoints);
  out.count = n;
  Extended omega[maxFrequencyPoints];
  frequencyPoints(n, omegaMin, omegaMax, omega);
  responseAt(tf, omega, n, mode, out.first, out.second);
  out.firstMin = *std::min_element(out.first, out.first + n);
  out.firstMax = *std::max_element(out.first, out.first + n);
  out.secondMin = *std::min_element(out.second, out.second + n);
  out.secondMax = *std::max_element(out.second, out.second + n);
}

// Natural (zl1g) and common (zlog10) logarithm of a double complex number.
// The real part ln|z| is ln(u) + ln(1 + (v/u)^2)/2 with u >= v the magnitudes
// of the parts: no square of a part is formed, so moduli near the ends of the
// double range give their finite logarithm, and the small correction keeps
// its accuracy near |z| = 1.
#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/elementary/log.h"
#include "frame/errors.h"
#include "functions/functions.h"

namespace zolm {

std::complex<double> zl1g(std::complex<double> z) {
  LazyRoutine scope("ZL1G", LazyRoutine::kOutcome);
  const double a = std::fabs(z.real()), b = std::fabs(z.imag());
  if (std::isnan(a) || std::isnan(b)) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan};
  }
  const double u = std::max(a, b), v = std::min(a, b);
  double lnmod = elementary::log(u);  // -inf for 0, +inf for infinity
  if (u > 0.0 && std::isfinite(u) && v > 0.0) {
    const double q = v / u;
    const double q2 = q * q;
    lnmod += 0.5 * (q2 <= 0.375 ? special::lnrel_series(q2) : elementary::log(1.0 + q2));
  }
  return {lnmod, zarg(z)};
}

std::complex<double> zlog10(std::complex<double> z) {
  LazyRoutine scope("ZLOG10", LazyRoutine::kOutcome);
  const std::complex<double> w = zl1g(z);
  constexpr double kLog10e = 0.4342944819032518;
  return {w.real() * kLog10e, w.imag() * kLog10e};
}

}  // namespace zolm

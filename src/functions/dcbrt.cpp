// Real (dcbrt) and complex (zcbrt) cube roots.
//
// dcbrt splits |x| = y 2^n (0.5 <= y < 1), refines a cubic start for the
// root of y by Newton steps, and rebuilds with the cube root of 2^(n mod 3)
// from a table and 2^(n div 3).
#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/elementary/log.h"
#include "frame/elementary/sincos.h"
#include "frame/machine.h"
#include "frame/errors.h"
#include "functions/functions.h"

namespace zolm {
namespace {

// 2^(k/3) for k = -2 .. 2
constexpr double kCbrt2[5] = {0.6299605249474366, 0.7937005259840998, 1.0, 1.2599210498948732,
                              1.5874010519681996};

}  // namespace

double dcbrt(double x) {
  LazyRoutine scope("DCBRT", LazyRoutine::kOutcome);
  if (x == 0.0 || !std::isfinite(x)) return x;  // 0, infinities and NaN are their own roots
  // The Newton step count, from the machine constants.
  static const int iterations = [] {
    const float eps = static_cast<float>(dmach(3));
    return static_cast<int>(1.443f * elementary::log(-0.106f * elementary::log(0.1f * eps)) + 1.0f);
  }();
  double y;
  int n;
  d9upak(std::fabs(x), y, n);
  const int k = n / 3;          // truncated toward zero
  const int r = n - 3 * k + 3;  // 1 .. 5
  double w = 0.439581 + y * (0.928549 + y * (-0.512653 + y * 0.144586));
  for (int i = 0; i < iterations; ++i) {
    const double w2 = w * w;
    w += (y - w2 * w) / (3.0 * w2);
  }
  if (x < 0.0) w = -w;
  return d9pak(kCbrt2[r - 1] * w, k);
}

std::complex<double> zcbrt(std::complex<double> z) {
  LazyRoutine scope("ZCBRT", LazyRoutine::kOutcome);
  if (std::isnan(z.real()) || std::isnan(z.imag())) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan};
  }
  // Real and imaginary parts so large that the modulus would overflow are
  // scaled by 2^-6 (exact); the root is then scaled back by 4.
  std::complex<double> w = z;
  double back = 1.0;
  const double u = std::max(std::fabs(z.real()), std::fabs(z.imag()));
  if (std::isfinite(u) && u > special::kModulusSafe) {
    w = {z.real() * 0.015625, z.imag() * 0.015625};
    back = 4.0;
  }
  const double root = dcbrt(za1s(w)) * back;
  const double t = zarg(z) / 3.0;
  double s, c;
  elementary::sincos(t, s, c);
  return {root * c, root * s};
}

}  // namespace zolm

// Sine integral Si(x) (dsi) and its auxiliary functions f and g for x >= 4
// (d9sifg), with Si(x) = pi/2 - f(x) cos x - g(x) sin x.
#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/elementary/sincos.h"
#include "frame/errors.h"
#include "frame/machine.h"
#include "functions/chebyshev_tables.h"
#include "functions/functions.h"

namespace zolm {
namespace {

constexpr Message kSifgRange = {5, 5, "The approximations are invalid for values of X less than 4.0."};
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kSqrt50 = 7.0710678118654755;
constexpr double kSqrt200 = 14.142135623730951;

// The term counts and bounds of the two functions, from the machine
// constants.
struct SifgConstants {
  int f1_terms, f2_terms, g1_terms, g2_terms, g3_terms;
  double sifg_big, sifg_fmax, sifg_gmax;
};
struct SiConstants {
  int si_terms;
  double si_small;
};

}  // namespace

void d9sifg(double x, double& f, double& g) {
  LazyRoutine scope("D9SIFG", LazyRoutine::kOutcome);
  // Set first, so that the early returns for NaN and for x < 4 leave NaN in both outputs.
  f = g = std::numeric_limits<double>::quiet_NaN();
  if (std::isnan(x)) return;
  static const SifgConstants s = [] {
    SifgConstants s;
    const float tol = series_tolerance();
    s.f1_terms = initds(cheb::kF1cs, 43, tol);
    s.f2_terms = initds(cheb::kF2cs, 99, tol);
    s.g1_terms = initds(cheb::kG1cs, 44, tol);
    s.g2_terms = initds(cheb::kG2cs, 44, tol);
    s.g3_terms = initds(cheb::kG3cs, 56, tol);
    // Beyond this x, 1/x^2 is less than dmach(3), and the leading terms 1/x and 1/x^2 serve
    // without a series.
    s.sifg_big = std::sqrt(1.0 / dmach(3));
    // Below this bound 1/x stays above dmach(1), the 0.01 being a margin in the logarithm;
    // sifg_gmax does the same for 1/x^2. From the bounds on, d9sifg returns 0.
    s.sifg_fmax = std::exp(std::min(-std::log(dmach(1)), std::log(dmach(2))) - 0.01);
    s.sifg_gmax = 1.0 / std::sqrt(dmach(1));
    return s;
  }();
  if (x < 4.0) {
    scope.post(kSifgRange);
    return;
  }
  // y runs over the Chebyshev interval: x = 4 gives (0.0625 - 0.04125)/0.02125 = 1, and x^2 = 50
  // gives -1.
  if (x <= kSqrt50) {
    const double y = (1.0 / (x * x) - 0.04125) / 0.02125;
    f = (1.0 + dcsevl(y, cheb::kF1cs, s.f1_terms)) / x;
    g = (1.0 + dcsevl(y, cheb::kG1cs, s.g1_terms)) / (x * x);
  } else if (x <= s.sifg_big) {
    const double x2 = x * x;
    f = (1.0 + dcsevl(100.0 / x2 - 1.0, cheb::kF2cs, s.f2_terms)) / x;
    // g needs two tables where f has one: x^2 = 50..200 maps to 1..-1 in the first, and the second
    // starts again at 400/200 - 1 = 1.
    if (x <= kSqrt200)
      g = (1.0 + dcsevl((10000.0 / x2 - 125.0) / 75.0, cheb::kG2cs, s.g2_terms)) / x2;
    else
      g = (1.0 + dcsevl(400.0 / x2 - 1.0, cheb::kG3cs, s.g3_terms)) / x2;
  } else {
    f = x < s.sifg_fmax ? 1.0 / x : 0.0;
    g = x < s.sifg_gmax ? 1.0 / (x * x) : 0.0;
  }
}

double dsi(double x) {
  LazyRoutine scope("DSI", LazyRoutine::kOutcome);
  if (std::isnan(x)) return x;
  static const SiConstants s = [] {
    SiConstants s;
    s.si_terms = initds(cheb::kSics, 18, series_tolerance());
    s.si_small = std::sqrt(dmach(3));
    return s;
  }();
  const double a = std::fabs(x);
  double r;
  if (a <= 4.0) {
    // a^2 = 0..16 maps to -1..1. Below si_small the result is a itself.
    r = a < s.si_small ? a : a * (0.75 + dcsevl((a * a - 8.0) * 0.125, cheb::kSics, s.si_terms));
  } else if (std::isinf(a)) {
    r = kHalfPi;  // the limit; cos and sin of infinity have no value
  } else {
    double f, g;
    // a > 4 here, so the range message of d9sifg cannot be posted.
    d9sifg(a, f, g);
    double s, c;
    elementary::sincos(a, s, c);
    r = kHalfPi - f * c - g * s;
  }
  // Si is odd, so the work is done on |x| and the sign restored here.
  return x < 0.0 ? -r : r;
}

}  // namespace zolm

// Exponential integrals: E1(x) (de1) on the real line, with E1(x) = -Ei(-x)
// for x < 0, from seven Chebyshev series over consecutive intervals, and
// Ei(x) = -E1(-x) (dei).  Where e^-x alone overflows but E1 does not, it is
// formed as e^(-x/2) (e^(-x/2)/x) times the series factor.
#include <cmath>
#include <limits>

#include "frame/errors.h"
#include "frame/machine.h"
#include "functions/chebyshev_tables.h"
#include "functions/functions.h"

namespace zolm {
namespace {

constexpr Message kDe1Messages[] = {
    {5, 5, "The argument for the function cannot be zero."},
    {2, 1, "The function underflows because X = %(D1) is greater than %(D2). The result is set to zero."},
    {5, 4, "The function overflows because X = %(D1) is too small."},
};

// The term counts of the seven series and the bounds, from the machine
// constants.
struct E1Constants {
  int ae10_terms, ae11_terms, ae12_terms, e11_terms, e12_terms, ae13_terms, ae14_terms;
  double e1_underflow, e1_exp_max;
};

}  // namespace

double de1(double x) {
  LazyRoutine scope("DE1", LazyRoutine::kOutcome);
  if (std::isnan(x)) return x;
  static const E1Constants s = [] {
    E1Constants s;
    const float tol = series_tolerance();
    s.ae10_terms = initds(cheb::kAe10cs, 50, tol);
    s.ae11_terms = initds(cheb::kAe11cs, 60, tol);
    s.ae12_terms = initds(cheb::kAe12cs, 41, tol);
    s.e11_terms = initds(cheb::kE11cs, 29, tol);
    s.e12_terms = initds(cheb::kE12cs, 25, tol);
    s.ae13_terms = initds(cheb::kAe13cs, 50, tol);
    s.ae14_terms = initds(cheb::kAe14cs, 64, tol);
    const double t = -std::log(dmach(1));
    s.e1_underflow = t - std::log(t);
    s.e1_exp_max = std::log(dmach(2));
    return s;
  }();
  if (x <= -32.0) {
    const double c = 1.0 + dcsevl(64.0 / x + 1.0, cheb::kAe10cs, s.ae10_terms);
    if (-x <= s.e1_exp_max) return std::exp(-x) / x * c;
    const double h = std::exp(-0.5 * x);
    const double r = h / x * c * h;
    if (std::isfinite(r)) return r;
    scope.post(kDe1Messages[2], D{x});
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (x <= -8.0)
    return std::exp(-x) / x * (1.0 + dcsevl((64.0 / x + 5.0) / 3.0, cheb::kAe11cs, s.ae11_terms));
  if (x <= -4.0)
    return std::exp(-x) / x * (1.0 + dcsevl(16.0 / x + 3.0, cheb::kAe12cs, s.ae12_terms));
  if (x <= -1.0) return -std::log(-x) + dcsevl((2.0 * x + 5.0) / 3.0, cheb::kE11cs, s.e11_terms);
  if (x <= 1.0) {
    if (x == 0.0) {
      scope.post(kDe1Messages[0]);
      return std::numeric_limits<double>::quiet_NaN();
    }
    return (-std::log(std::fabs(x)) - 0.6875 + x) + dcsevl(x, cheb::kE12cs, s.e12_terms);
  }
  if (x <= 4.0)
    return std::exp(-x) / x * (1.0 + dcsevl((8.0 / x - 5.0) / 3.0, cheb::kAe13cs, s.ae13_terms));
  if (x <= s.e1_underflow)
    return std::exp(-x) / x * (1.0 + dcsevl(8.0 / x - 1.0, cheb::kAe14cs, s.ae14_terms));
  scope.post(kDe1Messages[1], D{x}, D{s.e1_underflow});
  return 0.0;
}

double dei(double x) {
  LazyRoutine scope("DEI", LazyRoutine::kOutcome);
  if (std::isnan(x)) return x;
  return -de1(-x);
}

}  // namespace zolm

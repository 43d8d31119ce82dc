// (e^x - 1)/x in double (dexprl) and single complex (cexprl) precision: the
// direct formula away from 0, a truncated Taylor series near it.  Where e^x
// alone overflows but the function does not, it is e^(x/2) (e^(x/2)/x).
#include <cmath>
#include <limits>

#include "frame/errors.h"
#include "frame/machine.h"
#include "functions/functions.h"

namespace zolm {
namespace {

constexpr Message kDexprlOverflow = {5, 4, "The function overflows because X = %(D1) is too large."};
constexpr Message kCexprlOverflow = {5, 4, "The function overflows because Z = %(C1) is too large."};
constexpr Message kCexprlAccuracy = {3, 2,
                                     "The result is accurate to less than one half precision because "
                                     "Z = %(C1) is too close to a nonzero integer multiple of i*2*PI."};

// Number of Taylor terms for (e^x - 1)/x on |x| <= 0.5 at relative spacing
// e^alneps.
template <class T>
int taylor_terms(T alneps) {
  const T xn = T(3.72) - T(0.3) * alneps;
  const T xln = std::log((xn + T(1)) / T(1.36));
  return static_cast<int>(xn - (xn * xln + alneps) / (xln + T(1.36)) + T(1.5));
}

// The term counts and bounds of the two functions, from the machine
// constants.
struct ExprlConstants {
  int exprl_terms;
  double exprl_exp_max;
};
struct CexprlConstants {
  int cexprl_terms;
  float cexprl_small, cexprl_accuracy, cexprl_exp_max;
};

}  // namespace

double dexprl(double x) {
  LazyRoutine scope("DEXPRL", LazyRoutine::kOutcome);
  if (std::isnan(x)) return x;
  static const ExprlConstants s = [] {
    ExprlConstants s;
    s.exprl_terms = taylor_terms(std::log(dmach(3)));
    s.exprl_exp_max = std::log(dmach(2));
    return s;
  }();
  const double a = std::fabs(x);
  if (a > 0.5) {
    if (x <= s.exprl_exp_max) return (std::exp(x) - 1.0) / x;
    const double h = std::exp(0.5 * x);  // the -1 lies far below the last place here
    const double r = h * (h / x);
    if (std::isfinite(r)) return r;
    scope.post(kDexprlOverflow, D{x});
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (a < kEps2) return 1.0;
  const int n = s.exprl_terms;
  double e = 0.0;
  // e = 1 + e x/k for k = n+1 down to 2; the quotients x/k do not depend on
  // e, so they are not on the chain of dependent operations.
  for (int i = 1; i <= n; ++i) e = 1.0 + e * (x / (n + 2 - i));
  return e;
}

std::complex<float> cexprl(std::complex<float> z) {
  LazyRoutine scope("CEXPRL", LazyRoutine::kOutcome);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  if (std::isnan(z.real()) || std::isnan(z.imag())) return {nan, nan};
  static const CexprlConstants s = [] {
    CexprlConstants s;
    s.cexprl_terms = taylor_terms(std::log(amach(3)));
    s.cexprl_small = amach(3);
    s.cexprl_accuracy = std::sqrt(amach(4));
    s.cexprl_exp_max = std::log(amach(2));
    return s;
  }();
  const double re = z.real(), im = z.imag();
  const float r = static_cast<float>(std::sqrt(re * re + im * im));
  if (r > 0.5f) {
    std::complex<float> w;
    if (z.real() <= s.cexprl_exp_max) {
      w = (std::exp(z) - 1.0f) / z;
    } else {
      const std::complex<float> h = std::exp(z * 0.5f);
      w = h * (h / z);
      if (!std::isfinite(w.real()) || !std::isfinite(w.imag())) {
        scope.post(kCexprlOverflow, C{z});
        return {nan, nan};
      }
    }
    if (std::fabs(z.real()) < s.cexprl_accuracy && std::abs(w) < s.cexprl_accuracy) {
      scope.post(kCexprlAccuracy, C{z});
    }
    return w;
  }
  if (r < s.cexprl_small) return {1.0f, 0.0f};
  const int n = s.cexprl_terms;
  std::complex<float> e = 0.0f;
  for (int i = 1; i <= n; ++i) e = 1.0f + e * (z / static_cast<float>(n + 2 - i));
  return e;
}

}  // namespace zolm

// (e^x - 1)/x in double (dexprl) and single complex (cexprl) precision: the
// direct formula away from 0, a truncated Taylor series near it.  Where e^x
// alone overflows but the function does not, it is e^(x/2) (e^(x/2)/x).
#include <cmath>
#include <limits>

#include "frame/elementary/complex_ops.h"
#include "frame/elementary/exp.h"
#include "frame/elementary/hypot.h"
#include "frame/elementary/log.h"
#include "frame/elementary/sincos.h"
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
  const T xln = elementary::log((xn + T(1)) / T(1.36));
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

// e^(x + iy) in double: e^x times (cos y, sin y), each factor within about
// 0.5 ulp, so each part within 2 units of 2^-53 of its value.  e^x
// overflows (to an infinite part) only beyond x = 709.78, where the float
// result does too.  sin and cos of an infinite y are NaN.
std::complex<double> exp_complex(double x, double y) {
  const double ex = elementary::exp(x);
  double s, c;
  elementary::sincos(y, s, c);
  return {ex * c, ex * s};
}

// e^z - 1 for x <= ln(float max): the subtraction is exact where e^x cos y
// lies within a factor 2 of 1, and otherwise rounds once.
std::complex<double> exp_minus_one(double x, double y) {
  const std::complex<double> e = exp_complex(x, y);
  return {e.real() - 1.0, e.imag()};
}

std::complex<float> narrow(std::complex<double> w) {
  return {static_cast<float>(w.real()), static_cast<float>(w.imag())};
}

}  // namespace

double dexprl(double x) {
  LazyRoutine scope("DEXPRL", LazyRoutine::kOutcome);
  if (std::isnan(x)) return x;
  static const ExprlConstants s = [] {
    ExprlConstants s;
    s.exprl_terms = taylor_terms(elementary::log(dmach(3)));
    s.exprl_exp_max = elementary::log(dmach(2));
    return s;
  }();
  const double a = std::fabs(x);
  if (a > 0.5) {
    if (x <= s.exprl_exp_max) return (elementary::exp(x) - 1.0) / x;
    const double h = elementary::exp(0.5 * x);  // the -1 lies far below the last place here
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

// cexprl away from 0 works in double from the float parts and rounds once
// to float.  e^z - 1 has an absolute error of about 2^-51 |e^z|, the
// quotient by z adds 4 units of 2^-53 |w|: so w is within 2^-49 (1 +
// |e^z| / |e^z - 1|) |w| before the rounding, far below the float's 2^-24
// unless e^z lies within 2^-20 of 1 (z near 2 pi i k, where the accuracy
// warning is posted).  The float arithmetic it replaces rounded e^z itself
// to float, 2^-24 |e^z|.  Measured against mpmath on the host sweep's
// 9,021 arguments with |z| > 0.5 (tools/functions_cexprl_accuracy.py): both
// parts correctly rounded in all, largest error 0.69 ulp of |w| (3.30
// before).  The series near 0 stays in float (0.84 ulp).
std::complex<float> cexprl(std::complex<float> z) {
  LazyRoutine scope("CEXPRL", LazyRoutine::kOutcome);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  if (std::isnan(z.real()) || std::isnan(z.imag())) return {nan, nan};
  static const CexprlConstants s = [] {
    CexprlConstants s;
    s.cexprl_terms = taylor_terms(elementary::log(amach(3)));
    s.cexprl_small = amach(3);
    s.cexprl_accuracy = std::sqrt(amach(4));
    s.cexprl_exp_max = elementary::log(amach(2));
    return s;
  }();
  const double x = z.real(), y = z.imag();
  const float r = elementary::hypot(z.real(), z.imag());
  if (r > 0.5f) {
    // e^z - 1 = -1 over an infinite z: zero, signed as the complex
    // exponential's zeros gave it (-0 only for Im z = -inf).
    if (x == -std::numeric_limits<double>::infinity()) return {0.0f, y < 0.0 && std::isinf(y) ? -0.0f : 0.0f};
    // e^(x + i inf) is NaN + i NaN.
    if (std::isinf(y) && z.real() <= s.cexprl_exp_max) return {nan, nan};
    std::complex<float> w;
    if (z.real() <= s.cexprl_exp_max) {
      w = narrow(elementary::divide(exp_minus_one(x, y), z));
    } else {
      const std::complex<double> h = exp_complex(0.5 * x, 0.5 * y);  // halves exact
      w = narrow(elementary::multiply(h, elementary::divide(h, z)));
      if (!std::isfinite(w.real()) || !std::isfinite(w.imag())) {
        scope.post(kCexprlOverflow, C{z});
        return {nan, nan};
      }
    }
    if (std::fabs(z.real()) < s.cexprl_accuracy &&
        elementary::hypot(w.real(), w.imag()) < s.cexprl_accuracy) {
      scope.post(kCexprlAccuracy, C{z});
    }
    return w;
  }
  if (r < s.cexprl_small) return {1.0f, 0.0f};
  const int n = s.cexprl_terms;
  std::complex<float> e = 0.0f;
  for (int i = 1; i <= n; ++i) e = 1.0f + elementary::multiply(e, z / static_cast<float>(n + 2 - i));
  return e;
}

}  // namespace zolm

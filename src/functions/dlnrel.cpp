// ln(1 + x): double (dlnrel), single (alnrel) and single complex (clnrel).
// Near 0 from the series x (1 - x c(x/0.375)), else the logarithm of 1 + x.
#include <cmath>
#include <limits>

#include "frame/elementary/hypot.h"
#include "frame/elementary/log.h"
#include "frame/errors.h"
#include "frame/machine.h"
#include "functions/chebyshev_tables.h"
#include "functions/functions.h"

namespace zolm {
namespace {

constexpr Message kDlnrelMessages[] = {
    {5, 5, "The argument X = %(D1) must be greater than -1.0."},
    {3, 2,
     "The result is accurate to less than one half precision because X = %(D1) is too close to "
     "-1.0. X must be greater than %(D2)."},
};
constexpr Message kAlnrelMessages[] = {
    {5, 5, "The argument X = %(R1) must be greater than -1.0."},
    {3, 2,
     "The result is accurate to less than one half precision because X = %(R1) is too close to "
     "-1.0. X must be greater than %(R2)."},
};
// The order is the reverse of the two tables above: entry 0 is the accuracy warning and entry 1
// the error for z = -1, so clnrel's indices do not match those in dlnrel and alnrel.
constexpr Message kClnrelMessages[] = {
    {3, 2,
     "The result is accurate to less than one half precision because CABS%(C1) is too close to "
     "-1.0. CABS(Z) must be greater than %(R1)."},
    {5, 5, "Argument Z = %(C1) is an attempt to find the logarithm of 0.0."},
};

// The term count of the double series and the bound of dlnrel's accuracy
// message, from the machine constants; dlnrel and lnrel_series share them.
struct LnrelConstants {
  int lnrel_terms;
  double lnrel_accuracy;
};
const LnrelConstants& lnrel_constants() {
  static const LnrelConstants s = [] {
    LnrelConstants s;
    s.lnrel_terms = initds(cheb::kAlnrcs, 43, series_tolerance());
    // x lies below this bound when 1 + x is less than about sqrt(dmach(4)); subtracting 1 here
    // lets dlnrel compare x itself.
    s.lnrel_accuracy = std::sqrt(dmach(4)) - 1.0;
    return s;
  }();
  return s;
}

struct AlnrelConstants {
  int alnrel_terms;
  float alnrel_accuracy;
};

}  // namespace

// Dividing by 0.375 maps -0.375..0.375 onto -1..1, the interval of the Chebyshev series; a larger
// |x| falls outside it, so callers must test first.
double special::lnrel_series(double x) {
  return x * (1.0 - x * dcsevl(x / 0.375, cheb::kAlnrcs, lnrel_constants().lnrel_terms));
}

double dlnrel(double x) {
  LazyRoutine scope("DLNREL", LazyRoutine::kOutcome);
  if (std::isnan(x)) return x;
  const LnrelConstants& s = lnrel_constants();
  if (x <= -1.0) {
    scope.post(kDlnrelMessages[0], D{x});
    return std::numeric_limits<double>::quiet_NaN();
  }
  // The sum 1 + x drops the low digits of a small x: for x = 1e-20 it is 1 and its logarithm 0,
  // while the series returns 1e-20.
  const double r = std::fabs(x) <= 0.375 ? special::lnrel_series(x) : elementary::log(1.0 + x);
  if (x < s.lnrel_accuracy) scope.post(kDlnrelMessages[1], D{x}, D{s.lnrel_accuracy});
  return r;
}

float alnrel(float x) {
  LazyRoutine scope("ALNREL", LazyRoutine::kOutcome);
  if (std::isnan(x)) return x;
  static const AlnrelConstants s = [] {
    AlnrelConstants s;
    s.alnrel_terms = inits(cheb::kAlnrcsSingle, 23, 0.1f * amach(3));
    s.alnrel_accuracy = std::sqrt(amach(4)) - 1.0f;
    return s;
  }();
  if (x <= -1.0f) {
    scope.post(kAlnrelMessages[0], R{x});
    return std::numeric_limits<float>::quiet_NaN();
  }
  // The logarithm branch adds in double, so 1 + x keeps far more digits than a float sum, and the
  // result is narrowed once.
  const float r = std::fabs(x) <= 0.375f
                      ? x * (1.0f - x * csevl(x / 0.375f, cheb::kAlnrcsSingle, s.alnrel_terms))
                      : static_cast<float>(elementary::log(1.0 + static_cast<double>(x)));
  if (x < s.alnrel_accuracy) scope.post(kAlnrelMessages[1], R{x}, R{s.alnrel_accuracy});
  return r;
}

std::complex<float> clnrel(std::complex<float> z) {
  LazyRoutine scope("CLNREL", LazyRoutine::kOutcome);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  if (std::isnan(z.real()) || std::isnan(z.imag())) return {nan, nan};
  static const float clnrel_accuracy = std::sqrt(amach(4));
  const std::complex<float> one_plus = 1.0f + z;
  const float a = elementary::hypot(one_plus.real(), one_plus.imag());
  // For z = -1 both messages are posted, this one first, because a = 0 also lies under the bound.
  if (a < clnrel_accuracy) scope.post(kClnrelMessages[0], C{z}, R{clnrel_accuracy});
  if (a == 0.0f) {
    scope.post(kClnrelMessages[1], C{z});
    return {nan, nan};
  }
  const float rho = elementary::hypot(z.real(), z.imag());
  if (rho > 0.375f) {
    // ln|1 + z| from |1 + z|^2 in double: exact squares, and an exact sum
    // where |1 + z| is near 1.
    const double re = one_plus.real(), im = one_plus.imag();
    return {static_cast<float>(0.5 * elementary::log(re * re + im * im)), carg(one_plus)};
  }
  // |1 + z|^2 = 1 + 2 Re z + rho^2, so half of alnrel of the last two terms is ln|1 + z|. For z =
  // 0.3i the argument is 0.09 and the real part 0.0431. With rho <= 0.375 the argument is at least
  // -0.75 + 0.140625 = -0.609375, so alnrel's error for x <= -1 cannot arise.
  return {0.5f * alnrel(2.0f * z.real() + rho * rho), carg(one_plus)};
}

}  // namespace zolm

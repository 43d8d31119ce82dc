// Error function (derf) and complementary error function (derfc) from three
// Chebyshev series: erf on |x| <= 1, erfc(x) e^(x^2) x on 1 < x^2 <= 4 and on
// x^2 > 4.
#include <cmath>
#include <limits>

#include "frame/elementary/exp.h"
#include "frame/elementary/log.h"
#include "frame/errors.h"
#include "frame/machine.h"
#include "functions/chebyshev_tables.h"
#include "functions/functions.h"

namespace zolm {
namespace {

constexpr Message kDerfcUnderflow = {
    2, 1, "The function underflows because X = %(D1) is greater than %(D2). The result is set to zero."};
constexpr double kSqrtPi = 1.772453850905516;

// The term counts and bounds of both functions: erf(x) is 1 (and erfc(-x)
// is 2) to working precision beyond erf_big, and erfc underflows beyond
// erfc_underflow.
struct ErfConstants {
  int erf_terms, erc2_terms, erfcc_terms;
  double erf_big, erf_small, erfc_underflow;
};
const ErfConstants& erf_constants() {
  static const ErfConstants s = [] {
    ErfConstants s;
    const float tol = series_tolerance();
    s.erf_terms = initds(cheb::kErfcs, 21, tol);
    s.erc2_terms = initds(cheb::kErc2cs, 49, tol);
    s.erfcc_terms = initds(cheb::kErfccs, 59, tol);
    s.erf_big = std::sqrt(-elementary::log(kSqrtPi * dmach(3)));
    const double t = std::sqrt(-elementary::log(kSqrtPi * dmach(1)));
    s.erfc_underflow = t - 0.5 * elementary::log(t) / t - 0.01;
    s.erf_small = std::sqrt(2.0 * dmach(3));
    return s;
  }();
  return s;
}

}  // namespace

double derfc(double x) {
  LazyRoutine scope("DERFC", LazyRoutine::kOutcome);
  if (std::isnan(x)) return x;
  const ErfConstants& s = erf_constants();
  if (x <= -s.erf_big) return 2.0;
  if (x > s.erfc_underflow) {
    scope.post(kDerfcUnderflow, D{x}, D{s.erfc_underflow});
    return 0.0;
  }
  const double y = std::fabs(x);
  if (y <= 1.0) {
    if (y < s.erf_small) return 1.0 - 2.0 * x / kSqrtPi;
    return 1.0 - x * (1.0 + dcsevl(2.0 * x * x - 1.0, cheb::kErfcs, s.erf_terms));
  }
  const double sq = y * y;
  const double e = elementary::exp(-sq) / y;
  const double r = sq <= 4.0 ? e * (0.5 + dcsevl((8.0 / sq - 5.0) / 3.0, cheb::kErc2cs, s.erc2_terms))
                             : e * (0.5 + dcsevl(8.0 / sq - 1.0, cheb::kErfccs, s.erfcc_terms));
  return x < 0.0 ? 2.0 - r : r;
}

double derf(double x) {
  LazyRoutine scope("DERF", LazyRoutine::kOutcome);
  if (std::isnan(x)) return x;
  const ErfConstants& s = erf_constants();
  const double y = std::fabs(x);
  if (y <= 1.0) {
    if (y <= s.erf_small) return 2.0 * x / kSqrtPi;
    return x * (1.0 + dcsevl(2.0 * x * x - 1.0, cheb::kErfcs, s.erf_terms));
  }
  if (y <= s.erf_big) {
    const double r = 1.0 - derfc(y);
    return x < 0.0 ? -r : r;
  }
  return x < 0.0 ? -1.0 : 1.0;
}

}  // namespace zolm

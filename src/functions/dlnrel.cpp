// ln(1 + x): double (dlnrel), single (alnrel) and single complex (clnrel).
// Near 0 from the series x (1 - x c(x/0.375)), else the logarithm of 1 + x.
#include <cmath>
#include <limits>

#include "frame/elementary/hypot.h"
#include "frame/elementary/log.h"
#include "frame/errors.h"
#include "frame/machine.h"
#include "functions/chebyshev_tables.h"
#include "functions/function_state.h"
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
constexpr Message kClnrelMessages[] = {
    {3, 2,
     "The result is accurate to less than one half precision because CABS%(C1) is too close to "
     "-1.0. CABS(Z) must be greater than %(R1)."},
    {5, 5, "Argument Z = %(C1) is an attempt to find the logarithm of 0.0."},
};

void lnrel_init() {
  special::FunctionState& s = special::functions;
  s.lnrel_terms = initds(cheb::kAlnrcs, 43, series_tolerance());
  s.lnrel_accuracy = std::sqrt(dmach(4)) - 1.0;
}

}  // namespace

double special::lnrel_series(double x) {
  if (functions.lnrel_terms == 0) lnrel_init();
  return x * (1.0 - x * dcsevl(x / 0.375, cheb::kAlnrcs, functions.lnrel_terms));
}

double dlnrel(double x) {
  LazyRoutine scope("DLNREL", LazyRoutine::kOutcome);
  if (std::isnan(x)) return x;
  special::FunctionState& s = special::functions;
  if (s.lnrel_terms == 0) lnrel_init();
  if (x <= -1.0) {
    e1argd(1, x);
    scope.post(kDlnrelMessages[0]);
    return std::numeric_limits<double>::quiet_NaN();
  }
  const double r = std::fabs(x) <= 0.375 ? special::lnrel_series(x) : elementary::log(1.0 + x);
  if (x < s.lnrel_accuracy) {
    e1argd(1, x);
    e1argd(2, s.lnrel_accuracy);
    scope.post(kDlnrelMessages[1]);
  }
  return r;
}

float alnrel(float x) {
  LazyRoutine scope("ALNREL", LazyRoutine::kOutcome);
  if (std::isnan(x)) return x;
  special::FunctionState& s = special::functions;
  if (s.alnrel_terms == 0) {
    s.alnrel_terms = inits(cheb::kAlnrcsSingle, 23, 0.1f * amach(3));
    s.alnrel_accuracy = std::sqrt(amach(4)) - 1.0f;
  }
  if (x <= -1.0f) {
    e1argr(1, x);
    scope.post(kAlnrelMessages[0]);
    return std::numeric_limits<float>::quiet_NaN();
  }
  const float r = std::fabs(x) <= 0.375f
                      ? x * (1.0f - x * csevl(x / 0.375f, cheb::kAlnrcsSingle, s.alnrel_terms))
                      : static_cast<float>(elementary::log(1.0 + static_cast<double>(x)));
  if (x < s.alnrel_accuracy) {
    e1argr(1, x);
    e1argr(2, s.alnrel_accuracy);
    scope.post(kAlnrelMessages[1]);
  }
  return r;
}

std::complex<float> clnrel(std::complex<float> z) {
  LazyRoutine scope("CLNREL", LazyRoutine::kOutcome);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  if (std::isnan(z.real()) || std::isnan(z.imag())) return {nan, nan};
  special::FunctionState& s = special::functions;
  if (s.clnrel_accuracy == 0.0f) s.clnrel_accuracy = std::sqrt(amach(4));
  const std::complex<float> one_plus = 1.0f + z;
  const float a = elementary::hypot(one_plus.real(), one_plus.imag());
  if (a < s.clnrel_accuracy) {
    e1argc(1, z);
    e1argr(1, s.clnrel_accuracy);
    scope.post(kClnrelMessages[0]);
  }
  if (a == 0.0f) {
    e1argc(1, z);
    scope.post(kClnrelMessages[1]);
    return {nan, nan};
  }
  const float rho = elementary::hypot(z.real(), z.imag());
  if (rho > 0.375f) {
    // ln|1 + z| from |1 + z|^2 in double: exact squares, and an exact sum
    // where |1 + z| is near 1.
    const double re = one_plus.real(), im = one_plus.imag();
    return {static_cast<float>(0.5 * elementary::log(re * re + im * im)), carg(one_plus)};
  }
  return {0.5f * alnrel(2.0f * z.real() + rho * rho), carg(one_plus)};
}

}  // namespace zolm

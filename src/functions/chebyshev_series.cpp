// Chebyshev series support: the number of terms a series needs for a given
// accuracy (initds, inits) and the accuracy the double series ask for, and
// the named series routines (dcsevl, csevl) that check their arguments and
// post; the sum itself and the inline path of the usual case are in
// chebyshev_series.h.
#include <cmath>
#include <limits>

#include "frame/errors.h"
#include "frame/machine.h"
#include "functions/functions.h"

namespace zolm {
namespace {


constexpr Message kInitMessages[] = {
    {5, 5, "The number of coefficients is less than 1. NOS = %(I1)."},
    {5, 6, "Too much accuracy may be requested. ETA should be increased."},
};

constexpr Message kEvalMessages[] = {
    {5, 5, "The number of terms in the series is not positive. N = %(I1)."},
    {5, 6, "The number of terms in the series is greater than 1000. N = %(I1)."},
};
constexpr Message kDcsevlRange = {3, 7, "The argument X = %(D1) is outside the interval (-1.1,+1.1)."};
constexpr Message kCsevlRange = {3, 7, "The argument X = %(R1) is outside the interval (-1.1,+1.1)."};

// Sums the coefficients' magnitudes (each rounded to single) from the last
// backwards and returns the first index at which the tail exceeds eta.
template <class T>
int init_terms(LazyRoutine& scope, const T* os, int nos, float eta) {
  if (nos < 1) {
    scope.post(kInitMessages[0], I{nos});
    return 0;
  }
  double err = 0.0;
  int i = nos;
  for (int ii = 1; ii <= nos; ++ii) {
    i = nos + 1 - ii;
    err += std::fabs(static_cast<double>(static_cast<float>(os[i - 1])));
    if (err > eta) break;
  }
  if (i == nos) {
    scope.post(kInitMessages[1]);
    return 0;
  }
  return i;
}

// True when n is a usable term count; posts otherwise.
bool check_terms(LazyRoutine& scope, int n) {
  if (n < 1 || n > 1000) {
    scope.post(kEvalMessages[n < 1 ? 0 : 1], I{n});
    return false;
  }
  return true;
}

}  // namespace

int initds(const double* os, int nos, float eta) {
  LazyRoutine scope("INITDS", LazyRoutine::kOutcome);
  return init_terms(scope, os, nos, eta);
}

int inits(const float* os, int nos, float eta) {
  LazyRoutine scope("INITS", LazyRoutine::kOutcome);
  return init_terms(scope, os, nos, eta);
}

float series_tolerance() { return static_cast<float>(0.1 * dmach(3)); }

double special::dcsevl_checked(double x, const double* cs, int n) {
  LazyRoutine scope("DCSEVL", LazyRoutine::kOutcome);
  if (!check_terms(scope, n)) return std::numeric_limits<double>::quiet_NaN();
  if (x < -1.1 || x > 1.1) scope.post(kDcsevlRange, D{x});
  return special::chebyshev_sum(x, cs, n);
}

float special::csevl_checked(float x, const float* cs, int n) {
  LazyRoutine scope("CSEVL", LazyRoutine::kOutcome);
  if (!check_terms(scope, n)) return std::numeric_limits<float>::quiet_NaN();
  if (x < -1.1f || x > 1.1f) scope.post(kCsevlRange, R{x});
  return special::chebyshev_sum(x, cs, n);
}

}  // namespace zolm

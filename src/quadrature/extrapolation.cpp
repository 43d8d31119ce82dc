/*
 * Carries out one extrapolation step of an adaptive integration and, when the run ends, settles
 * whether the extrapolated value or the plain sum of the list is returned. The two parts share the
 * Extrapolation state: a step saves in correc the error of the large subintervals, which the
 * ending may later add to the estimate.
 */
#include "quadrature/extrapolation.h"

#include <algorithm>
#include <cmath>

#include "frame/machine.h"

namespace zolm::quad {

bool extrapolate(Extrapolation& x, double errsum, double epsabs, double epsrel, bool strict,
                 double& result, double& esterr, int32_t& ier) {
  dqepsx(x.numrl2, x.rlist2 + 1, x.reseps, x.abseps, x.res3la + 1, x.nres);
  ++x.ktmin;
  // ktmin counts steps since the last accepted value, so the sixth can end the run; that step may
  // still improve the result below.
  if (x.ktmin > 5 && esterr < 1.0e-3 * errsum) ier = kInExtrapolation;
  if (x.abseps < esterr) {
    x.ktmin = 0;
    esterr = x.abseps;
    result = x.reseps;
    x.correc = x.erlarg;
    x.ertest = std::max(epsabs, epsrel * std::fabs(x.reseps));
    if (strict ? esterr < x.ertest : esterr <= x.ertest) return true;
  }
  // A table cut to one entry has nothing left to extrapolate, so later steps are skipped.
  if (x.numrl2 == 1) x.noext = true;
  return ier == kInExtrapolation;
}

namespace {

// Sets kInDivergence unless the integral is small against the integral of
// |f| (for an integrand of changing sign) or result and area agree in size
// and the summed error stays below |area|.
void test_divergence(double result, double area, double errsum, double defabs, int32_t ksgn,
                     int32_t& ier) {
  if (ksgn == -1 && std::max(std::fabs(result), std::fabs(area)) <= 0.01 * defabs) return;
  if (result / area < 0.01 || result / area > 100.0 || errsum > std::fabs(area))
    ier = kInDivergence;
}

}  // namespace

void end_run(bool select, const Extrapolation& x, const SubLists& s, int32_t nsubs, double area,
             double errsum, double defabs, int32_t ksgn, double& result, double& esterr,
             int32_t& ier) {
  if (select && esterr != kHuge) {
    if (ier + x.ierro == 0) {
      test_divergence(result, area, errsum, defabs, ksgn, ier);
      return;
    }
    if (x.ierro == 3) esterr += x.correc;
    if (ier == 0) ier = kInRoundoff;
    // Relative errors decide when possible: 0.2 on a result of 2 loses to 0.2 on an area of 4.
    const bool take_sum = (result != 0.0 && area != 0.0)
                              ? esterr / std::fabs(result) > errsum / std::fabs(area)
                              : esterr > errsum;
    if (!take_sum) {
      if (area != 0.0) test_divergence(result, area, errsum, defabs, ksgn, ier);
      return;
    }
  }
  result = sum_results(s, nsubs);
  esterr = errsum;
}

}  // namespace zolm::quad

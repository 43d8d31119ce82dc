// DQADPG: adaptive bisection over a finite interval with the Gauss-Kronrod
// rule of the caller's choice, without extrapolation.
#include <algorithm>
#include <cmath>

#include "frame/machine.h"
#include "quadrature/adaptive.h"
#include "quadrature/bisection.h"

namespace zolm::quad {

// Halves the subinterval with the largest error estimate again and again until the summed estimate
// meets the tolerance or a completion code is set. The rule first runs on the whole interval; if
// that does not settle the matter, each pass bisects, updates the running area and error, stores
// both halves and has dqlord choose the next subinterval. The halves must be stored before dqlord
// runs, since it ranks the stored errors.
void dqadpg(const Integrand& f, double a, double b, double epsabs, double epsrel,
            int32_t irule, int32_t maxsub, double& result, double& esterr, int32_t& nfeval,
            int32_t& ier, double* sleft_p, double* sright_p, double* sreslt_p, double* serror_p,
            int32_t* sorder_p, int32_t& nsubs, const int32_t* nested_nfeval) {
  const SubLists s(sleft_p, sright_p, sreslt_p, serror_p, sorder_p);

  if (!start_lists(s, a, b, maxsub, true, result, esterr, nfeval, ier, nsubs)) return;
  if (epsabs < 0.0 && epsrel < 0.0) {
    ier = kIerInvalid;
    return;
  }
  const int32_t keyf = std::clamp<int32_t>(irule, 1, 6);
  const auto rule = [keyf, &f](double x1, double x2) { return gk_rule(keyf, f, x1, x2); };

  const RuleResult r0 = rule(a, b);
  result = r0.result;
  esterr = r0.abserr;
  const double defabs = r0.resabs;
  const double resabs = r0.resasc;
  nsubs = 1;
  s.sreslt(1) = result;
  s.serror(1) = esterr;
  s.sorder(1) = 1;
  if (nested_nfeval) nfeval = *nested_nfeval;
  double errbnd = std::max(epsabs, epsrel * std::fabs(result));

  if (esterr <= 50.0 * kEps * defabs && esterr > errbnd) ier = kIerRoundoff;
  if (maxsub == 1) ier = kIerLimit;
  if (!std::isfinite(esterr) || !std::isfinite(result)) ier = kIerBadBehaviour;  // unusable
  // resabs holds the rule's resasc here. An estimate equal to it is not accepted even within the
  // bound, unless it is zero.
  if (!(ier != 0 || (esterr <= errbnd && esterr != resabs) || esterr == 0.0)) {
    double errmax = esterr;
    int32_t maxerr = 1;
    double area = result;
    double errsum = esterr;
    int32_t nrmax = 1;
    // Without extrapolation only iroff1 (small change) and iroff3 (growth)
    // count.
    Roundoff ro;

    for (int32_t last = 2; last <= maxsub; ++last) {
      nsubs = last;
      const Halves h = bisect(s, maxerr, rule);
      nfeval += nested_nfeval ? *nested_nfeval + 1 : 1;  // counts bisections
      take_halves(s, h, maxerr, last, errmax, false, area, errsum, ro);
      errbnd = std::max(epsabs, epsrel * std::fabs(area));

      if (errsum > errbnd) {
        if (ro.iroff1 >= 6 || ro.iroff3 >= 20) ier = kIerRoundoff;
        if (last == maxsub) ier = kIerLimit;
        if (too_small(h.a1, h.b1, h.b2, 1000.0 * keyf, 10000.0)) ier = kIerBadBehaviour;
      }
      // Kept apart from the block above because a NaN errsum fails errsum > errbnd, so no code
      // would be set there.
      const bool bad = unusable(h, errsum);
      if (bad) ier = kIerBadBehaviour;

      store_halves(s, h, maxerr, last);
      if (bad) {
        name_unusable(s, maxerr, last);
        break;
      }
      dqlord(maxsub, last, maxerr, errmax, serror_p, sorder_p, nrmax);
      if (ier != 0 || errsum <= errbnd) break;
    }
    result = sum_results(s, nsubs);
    esterr = errsum;
  }
  // Without nested_nfeval, nfeval has counted bisections so far, each adding two rule runs to the
  // first. Rule 2 has 21 points, so 3 bisections give 21 * 7 = 147; rule 1 has 15 points and needs
  // its own formula.
  nfeval = (keyf == 1) ? 30 * nfeval + 15 : (10 * keyf + 1) * (2 * nfeval + 1);
}

}  // namespace zolm::quad

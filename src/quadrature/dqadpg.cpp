// DQADPG: adaptive bisection over a finite interval with the Gauss-Kronrod
// rule of the caller's choice, without extrapolation.
#include <algorithm>
#include <cmath>

#include "frame/view.h"
#include "quadrature/adaptive.h"

namespace zolm::quad {

void dqadpg(const Integrand& f, double a, double b, double epsabs, double epsrel,
            int32_t irule, int32_t maxsub, double& result, double& esterr, int32_t& nfeval,
            int32_t& ier, double* sleft_p, double* sright_p, double* sreslt_p, double* serror_p,
            int32_t* sorder_p, int32_t& nsubs, const int32_t* nested_nfeval) {
  const Vec1<double> sleft(sleft_p), sright(sright_p), sreslt(sreslt_p), serror(serror_p);
  const Vec1<int32_t> sorder(sorder_p);
  double epmach, uflow, oflow;
  dqmcon(epmach, uflow, oflow);

  ier = kIerOk;
  nfeval = 0;
  nsubs = 0;
  result = 0.0;
  esterr = 0.0;
  if (maxsub < 1) {  // no room even for the first entry
    ier = kIerInvalid;
    return;
  }
  sleft(1) = a;
  sright(1) = b;
  sreslt(1) = 0.0;
  serror(1) = 0.0;
  sorder(1) = 0;
  if (epsabs < 0.0 && epsrel < 0.0) {
    ier = kIerInvalid;
    return;
  }
  const int32_t keyf = std::clamp<int32_t>(irule, 1, 6);

  const RuleResult r0 = gk_rule(keyf, f, a, b);
  result = r0.result;
  esterr = r0.abserr;
  const double defabs = r0.resabs;
  const double resabs = r0.resasc;
  nsubs = 1;
  sreslt(1) = result;
  serror(1) = esterr;
  sorder(1) = 1;
  if (nested_nfeval) nfeval = *nested_nfeval;
  double errbnd = std::max(epsabs, epsrel * std::fabs(result));

  if (esterr <= 50.0 * epmach * defabs && esterr > errbnd) ier = kIerRoundoff;
  if (maxsub == 1) ier = kIerLimit;
  if (!std::isfinite(esterr) || !std::isfinite(result)) ier = kIerBadBehaviour;  // unusable
  if (!(ier != 0 || (esterr <= errbnd && esterr != resabs) || esterr == 0.0)) {
    double errmax = esterr;
    int32_t maxerr = 1;
    double area = result;
    double errsum = esterr;
    int32_t nrmax = 1;
    int32_t iroff1 = 0, iroff2 = 0;

    for (int32_t last = 2; last <= maxsub; ++last) {
      nsubs = last;
      const double a1 = sleft(maxerr);
      const double b1 = 0.5 * (sleft(maxerr) + sright(maxerr));
      const double a2 = b1;
      const double b2 = sright(maxerr);
      const RuleResult r1 = gk_rule(keyf, f, a1, b1);
      const RuleResult r2 = gk_rule(keyf, f, a2, b2);
      const double area1 = r1.result, error1 = r1.abserr, defab1 = r1.resasc;
      const double area2 = r2.result, error2 = r2.abserr, defab2 = r2.resasc;

      nfeval += nested_nfeval ? *nested_nfeval + 1 : 1;  // counts bisections
      const double area12 = area1 + area2;
      const double erro12 = error1 + error2;
      errsum = errsum + erro12 - errmax;
      area = area + area12 - sreslt(maxerr);

      if (defab1 != error1 && defab2 != error2) {
        if (std::fabs(sreslt(maxerr) - area12) <= 1.0e-5 * std::fabs(area12) &&
            erro12 >= 0.99 * errmax)
          ++iroff1;
        if (last > 10 && erro12 > errmax) ++iroff2;
      }
      sreslt(maxerr) = area1;
      sreslt(last) = area2;
      errbnd = std::max(epsabs, epsrel * std::fabs(area));

      if (errsum > errbnd) {
        if (iroff1 >= 6 || iroff2 >= 20) ier = kIerRoundoff;
        if (last == maxsub) ier = kIerLimit;
        if (std::max(std::fabs(a1), std::fabs(b2)) <=
            (1.0 + 1000.0 * keyf * epmach) * (std::fabs(a2) + 10000.0 * uflow))
          ier = kIerBadBehaviour;
      }
      const bool unusable =
        !std::isfinite(error1) || !std::isfinite(error2) || !std::isfinite(errsum);
      if (unusable) ier = kIerBadBehaviour;

      if (error2 > error1) {
        sleft(maxerr) = a2;
        sleft(last) = a1;
        sright(last) = b1;
        sreslt(maxerr) = area2;
        sreslt(last) = area1;
        serror(maxerr) = error2;
        serror(last) = error1;
      } else {
        sleft(last) = a2;
        sright(maxerr) = b1;
        sright(last) = b2;
        serror(maxerr) = error1;
        serror(last) = error2;
      }
      if (unusable) {
        // Name the subinterval that went wrong as the worst one.
        sorder(1) = std::isfinite(serror(last)) ? maxerr : last;
        break;
      }
      dqlord(maxsub, last, maxerr, errmax, serror_p, sorder_p, nrmax);
      if (ier != 0 || errsum <= errbnd) break;
    }
    result = 0.0;
    for (int32_t k = 1; k <= nsubs; ++k) result += sreslt(k);
    esterr = errsum;
  }
  nfeval = (keyf == 1) ? 30 * nfeval + 15 : (10 * keyf + 1) * (2 * nfeval + 1);
}

}  // namespace zolm::quad

// DT2ODQ: argument checks and the outer integration of the iterated
// two-dimensional quadrature, with its outcome messages.
#include <cmath>

#include "frame/errors.h"
#include "frame/view.h"
#include "quadrature/adaptive.h"
#include "quadrature/checks.h"
#include "quadrature/dt2inner.h"
#include "quadrature/dtwodq.h"

namespace zolm::quad {

namespace {

constexpr Message kOuterLimit{4, 1,
    "The maximum number of subintervals allowed MAXSUB = %(I1) has been reached.  Use DT2ODQ "
    "and increase MAXSUB.  Dimension adjustments may be necessary."};
constexpr Message kOuterRoundoff{3, 2,
    "Roundoff error has been detected.  The requested tolerances cannot be reached."};
constexpr Message kOuterDegraded{3, 3,
    "Precision is degraded due to too fine a subdivision relative to the requested tolerance.  "
    "This may be due to bad integrand behavior in the interval (%(D1),%(D2)).  Higher precision "
    "may alleviate this problem."};

// DT2ODR: the outer worker on (a, b) with the halved tolerances, then the
// message of its completion code.
void dt2odr(Dt2Run& run, double a, double b, double epsabs, double epsrel, double& result,
            double& esterr, int32_t& nfeval, int32_t& nsubs, double* sleft_p, double* sright_p,
            double* sreslt, double* serror, int32_t* sorder_p) {
  run.epsabs = epsabs;
  run.epsrel = epsrel;
  int32_t ier = 0;
  dqadpg(outer_integrand(run), a, b, epsabs, epsrel, run.irule, run.maxsub, result, esterr,
         nfeval, ier, sleft_p, sright_p, sreslt, serror, sorder_p, nsubs, &run.inner_nfeval);
  run.outer_ier = ier;
  const Vec1<double> sleft(sleft_p), sright(sright_p);
  const Vec1<int32_t> sorder(sorder_p);
  switch (ier) {
    case kIerLimit:
      post(kOuterLimit, I{run.maxsub});
      break;
    case kIerRoundoff:
      post(kOuterRoundoff);
      break;
    case kIerBadBehaviour:
      post(kOuterDegraded, D{sleft(sorder(1))}, D{sright(sorder(1))});
      break;
    default:
      break;
  }
}

}  // namespace

// Beyond the sign checks, non-finite limits and NaN tolerances are refused:
// either would run every inner integration to its limit on NaN values.
void dt2odq(ZOLM_F2 f, double a, double b, ZOLM_F1 g, ZOLM_F1 h, double errabs, double errrel,
            int32_t irule, double& result, double& esterr, int32_t maxsub, int32_t& nfeval,
            int32_t& nsubs, double* sleft, double* sright, double* sreslt, double* serror,
            int32_t* sorder, double* wk, int32_t* iwk) {
  Routine guard("DT2ODQ");
  check_maxsub(1, maxsub);
  check_irule(2, irule);
  check_tolerances(3, errabs, errrel);
  check_limits(7, a, b);
  check_nan_tolerances(8, errabs, errrel);
  if (n1rty(0) != 0) return;

  // One run's state; the latches start clear on every call.
  Dt2Run run;
  run.f = f;
  run.g = g;
  run.h = h;
  run.irule = irule;
  run.maxsub = maxsub;
  run.length = std::fabs(b - a);
  run.wk = wk;
  run.iwk = iwk;
  // DT2OUT: half of each tolerance goes to the outer integration.
  dt2odr(run, a, b, errabs / 2.0, errrel / 2.0, result, esterr, nfeval, nsubs, sleft, sright,
         sreslt, serror, sorder);
}

}  // namespace zolm::quad

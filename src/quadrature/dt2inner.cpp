// The integrands of the iterated two-dimensional quadrature and its inner
// driver DT2IDR with the once-per-call inner messages.
#include "quadrature/dt2inner.h"

#include <cmath>

#include "frame/errors.h"
#include "frame/view.h"
#include "quadrature/adaptive.h"

namespace zolm::quad {

namespace {

constexpr Message kInnerLimit{4, 1,
    "The maximum number of subintervals allowed MAXSUB = %(I1) has been reached.  Use dT2ODQ "
    "and increase MAXSUB.  Dimension adjustments may be necessary."};
constexpr Message kInnerRoundoff{3, 2,
    "Roundoff error has been detected.  The requested tolerances cannot be reached."};
constexpr Message kInnerDegraded{3, 3,
    "Precision is degraded due to too fine a subdivision relative to the requested tolerance.  "
    "This may be due to bad integrand behavior in the interval (%(d1),%(d2)).  Higher precision "
    "may alleviate this problem."};

// F(x, y) at the fixed x of one inner integration.
struct InnerCtx {
  ZOLM_F2 f;
  double x;
};

double inner_eval(const void* ctx, double y) {
  const InnerCtx& c = *static_cast<const InnerCtx*>(ctx);
  double x = c.x;
  return c.f(&x, &y);
}

double outer_eval(const void* ctx, double x) {
  Dt2Run& run = *static_cast<Dt2Run*>(const_cast<void*>(ctx));
  double xv = x;
  const double gx = run.g(&xv);
  xv = x;
  const double hx = run.h(&xv);
  return dt2int(run, x, gx, hx);
}

// DT2IDR: the inner worker over (gx, hx), then the message of its outcome
// if that kind has not been reported yet in this call.
void dt2idr(Dt2Run& run, double x, double gx, double hx, double epsabs, double epsrel) {
  InnerCtx ctx{run.f, x};
  Integrand f;
  f.eval = inner_eval;
  f.ctx = &ctx;
  f.user_call = true;
  const int32_t m = run.maxsub;
  double* wk = run.wk;
  dqadpg(f, gx, hx, epsabs, epsrel, run.irule, m, run.inner_result, run.inner_esterr,
         run.inner_nfeval, run.inner_ier, wk, wk + m, wk + 2 * m, wk + 3 * m, run.iwk,
         run.inner_nsubs);
  switch (run.inner_ier) {
    case kIerLimit:
      if (!run.latch_limit) {
        post(kInnerLimit, I{m});
        run.latch_limit = true;
      }
      break;
    case kIerRoundoff:
      if (!run.latch_roundoff) {
        post(kInnerRoundoff);
        run.latch_roundoff = true;
      }
      break;
    case kIerBadBehaviour:
      if (!run.latch_degraded) {
        const Vec1<const double> left(wk), right(wk + m);
        const Vec1<const int32_t> order(run.iwk);
        post(kInnerDegraded, D{left(order(1))}, D{right(order(1))});
        run.latch_degraded = true;
      }
      break;
    default:
      break;
  }
}

}  // namespace

Integrand outer_integrand(Dt2Run& run) {
  Integrand f;
  f.eval = outer_eval;
  f.ctx = &run;
  f.user_call = false;  // G, H and the inner integral run with the switch off
  return f;
}

// With A = B the outer rule weighs every inner integral by 0, so any inner
// accuracy will do: both inner tolerances are infinite then.  (0/0 would
// give a NaN tolerance that no estimate meets, and every inner integration
// would run silently to its subinterval limit.)
double dt2int(Dt2Run& run, double x, double gx, double hx) {
  const bool flat = run.length == 0.0;
  const double epsabs = flat ? INFINITY : run.epsabs / run.length;
  const double epsrel = flat ? INFINITY : run.epsrel / run.length;
  dt2idr(run, x, gx, hx, epsabs, epsrel);
  return run.inner_result;  // used whatever the inner outcome
}

}  // namespace zolm::quad

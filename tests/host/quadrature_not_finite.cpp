// The quadrature and derivative exports called as a 32-bit host calls them,
// with integrands and limits that return NaN or an infinity everywhere or
// only past the middle of the range: each ends with its own message, never
// as a success.
#include <cmath>
#include <cstdint>
#include <limits>

#include "host.h"

namespace {

using host::last_type;

double g_bad = 0.0, g_cut = 0.0;
int g_which = 0;  // DTWODQ: 0 the integrand, 1 the lower limit, 2 the upper

double spoil(double x, double good) { return x > g_cut ? g_bad : good; }
double ZOLM_CALL f1(const double* x) { return spoil(*x, 1.0 / (1.0 + *x)); }
double ZOLM_CALL fn(const int32_t*, const double* x) { return spoil(x[0], 1.0 + x[0] * x[1]); }
double ZOLM_CALL f2(const double* x, const double* y) { return g_which == 0 ? spoil(*x, 1.0 + *y) : 1.0 + *y; }
double ZOLM_CALL g2(const double* x) { return g_which == 1 ? spoil(*x, 0.0) : 0.0; }
double ZOLM_CALL h2(const double* x) { return g_which == 2 ? spoil(*x, 1.0) : 1.0; }

struct Bad {
  double value, cut;
};
const double kInf = std::numeric_limits<double>::infinity();
const Bad kBads[] = {{std::numeric_limits<double>::quiet_NaN(), -10.0},
                     {kInf, -10.0},
                     {std::numeric_limits<double>::quiet_NaN(), 0.5},
                     {-kInf, 0.5}};

}  // namespace

HOST_TEST(quadrature_not_finite_values_end_in_messages) {
  for (const Bad& b : kBads) {
    g_bad = b.value;
    g_cut = b.cut;
    const double a = 0.0, one = 1.0, errabs = 0.0, errrel = 1e-8, bp = 0.3;
    const int32_t irule = 2, interv = 1, npts = 1;
    double result, esterr;
    // The one-dimensional routines: their warning on bad integrand behaviour.
    host::fresh_log();
    ZFN(F_DQDAGS)(f1, &a, &one, &errabs, &errrel, &result, &esterr);
    HCHECK_EQ(last_type(), 3);
    HCHECK_EQ(ZFN(F_IERCD)(), 3);
    ZFN(F_DQDAG)(f1, &a, &one, &errabs, &errrel, &irule, &result, &esterr);
    HCHECK_EQ(last_type(), 3);
    HCHECK_EQ(ZFN(F_IERCD)(), 3);
    ZFN(F_DQDAGI)(f1, &a, &interv, &errabs, &errrel, &result, &esterr);
    HCHECK_EQ(last_type(), 3);
    HCHECK_EQ(ZFN(F_IERCD)(), 3);
    ZFN(F_DQDAGP)(f1, &a, &one, &npts, &bp, &errabs, &errrel, &result, &esterr);
    HCHECK_EQ(last_type(), 3);
    HCHECK_EQ(ZFN(F_IERCD)(), 3);
    for (g_which = 0; g_which < 3; ++g_which) {
      ZFN(F_DTWODQ)(f2, &a, &one, g2, h2, &errabs, &errrel, &irule, &result, &esterr);
      HCHECK_EQ(last_type(), 3);
      HCHECK_EQ(ZFN(F_IERCD)(), 3);
    }
    // The box rule: its evaluation limit.
    const int32_t n = 2, maxfcn = 1000;
    const double lo[2] = {0.0, 0.0}, hi[2] = {1.0, 1.0};
    ZFN(F_DQAND)(fn, &n, lo, hi, &errabs, &errrel, &maxfcn, &result, &esterr);
    HCHECK_EQ(last_type(), 4);
    HCHECK_EQ(ZFN(F_IERCD)(), 2);
    // The derivative, from samples on both sides of 0.45 (past the cut on
    // one side only, for the late cases): its tolerance message.
    for (int32_t k = 1; k <= 3; ++k) {
      const double x = 0.45, step = 0.1, tol = 1e-2;
      const double d = ZFN(F_DDERIV)(f1, &k, &x, &step, &tol);
      HCHECK_EQ(last_type(), 4);
      HCHECK_EQ(ZFN(F_IERCD)(), 1);
      HCHECK(!std::isfinite(d));
    }
  }
}

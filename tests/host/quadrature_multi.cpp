// The derivative, iterated two-dimensional and box quadrature exports
// called as a 32-bit host calls them, with stdcall host functions.
#include <cmath>
#include <cstdint>
#include <string>

#include "host.h"

namespace {

using host::last_type;

// Shared by the counting integrands quartic, expf1, fxy and cubic_box. A test must zero it just
// before a call whose evaluations it checks, because nothing else resets it.
int g_calls = 0;

// f' = -2 + t - 3t^2 + t^3 gives -2 at t = 0, and f'' = 1 - 6t + 3t^2 gives 1 - 6 + 3 = -2 at t =
// 1. Those are the two values the derivative test expects.
double ZOLM_CALL quartic(const double* x) {
  ++g_calls;
  const double t = *x;
  return 3.0 - 2.0 * t + 0.5 * t * t - t * t * t + 0.25 * t * t * t * t;
}
double ZOLM_CALL expf1(const double* x) {
  ++g_calls;
  return std::exp(*x);
}
double ZOLM_CALL absf(const double* x) { return std::fabs(*x); }

double ZOLM_CALL fxy(const double* x, const double* y) {
  ++g_calls;
  return 1.0 + *x * *y;
}
// With ident as the upper limit, this bounds the inner integral to 0 <= y <= x.
double ZOLM_CALL zero(const double*) { return 0.0; }
double ZOLM_CALL ident(const double* x) { return *x; }
// fmax keeps the root real: if rounding puts x*x just above 1, the limit becomes zero instead of
// NaN.
double ZOLM_CALL disc_lo(const double* x) { return -std::sqrt(std::fmax(0.0, 1.0 - *x * *x)); }
double ZOLM_CALL disc_hi(const double* x) { return std::sqrt(std::fmax(0.0, 1.0 - *x * *x)); }
double ZOLM_CALL r2(const double* x, const double* y) { return *x * *x + *y * *y; }

// Each factor integrates over [0, 1] to 1 + 1/2 + 1/4 = 1.75, so the integral over n axes is
// 1.75^n.
double ZOLM_CALL cubic_box(const int32_t* n, const double* x) {
  ++g_calls;
  double p = 1.0;
  for (int i = 0; i < *n; ++i) p *= 1.0 + x[i] + x[i] * x[i] * x[i];
  return p;
}
// exp of a sum is a product of exps, so the integral over the unit box is (e - 1)^n.
double ZOLM_CALL exp_box(const int32_t* n, const double* x) {
  double s = 0.0;
  for (int i = 0; i < *n; ++i) s += x[i];
  return std::exp(s);
}

}  // namespace

HOST_TEST(quadrature_multi_dderiv) {
  host::fresh_log();
  // The exports take their scalar arguments by address, so even constants need a named variable
  // here.
  const int32_t k1 = 1, k2 = 2, k3 = 3, k0 = 0;
  const double x0 = 0.0, x1 = 1.0, step = 0.25, tol = 1e-6;
  g_calls = 0;
  const double d1 = ZFN(F_DDERIV)(quartic, &k1, &x0, &step, &tol);
  HCHECK_NEAR(d1, -2.0, 1e-13);
  // Must come before the next call, which adds to the same counter.
  HCHECK_EQ(g_calls, 15);
  HCHECK_EQ(last_type(), 0);
  const double d2 = ZFN(F_DDERIV)(quartic, &k2, &x1, &step, &tol);
  HCHECK_NEAR(d2, -2.0, 1e-10);
  const double d3 = ZFN(F_DDERIV)(expf1, &k3, &x1, &step, &tol);
  HCHECK_NEAR(d3, std::exp(1.0), 1e-6);
  host::record("quadrature.dderiv.quartic1", d1);
  host::record("quadrature.dderiv.quartic2", d2);
  host::record("quadrature.dderiv.exp3", d3, 1e-7);  // exp differs in its last bit
  // No second derivative of |x| at 0: (4, 1) and a NaN.
  const double bad = ZFN(F_DDERIV)(absf, &k2, &x0, &x1, &tol);
  // The central second difference of |x| at 0 is 2h/h^2 = 2/h: 2 at h = 1, 4 at h = 1/2. It grows
  // as the step shrinks, so no estimate can settle.
  HCHECK(std::isnan(bad));
  HCHECK_EQ(last_type(), 4);
  HCHECK_EQ(ZFN(F_IERCD)(), 1);
  // KORDER = 0: (5, 1), nothing evaluated.
  g_calls = 0;
  const double none = ZFN(F_DDERIV)(quartic, &k0, &x0, &step, &tol);
  HCHECK(std::isnan(none));
  HCHECK_EQ(g_calls, 0);
  HCHECK_EQ(last_type(), 5);
  ZFN(F_FREEZOLM)();
  // Both failures are in one log, since fresh_log ran only at the top of the test.
  const std::string log = host::read_file("ZolmErr.txt");
  HCHECK(log.find("from DDERIV.  Unable to achieve desired") != std::string::npos);
  HCHECK(log.find("KORDER = 0.  It must be either 1, 2, or 3.") != std::string::npos);
}

HOST_TEST(quadrature_multi_dtwodq) {
  host::fresh_log();
  const double a = 0.0, b = 1.0, errabs = 1e-10, errrel = 0.0;
  double result = 0.0, esterr = 0.0;
  for (int32_t rule = 1; rule <= 6; ++rule) {
    g_calls = 0;
    // Triangle 0 <= y <= x: 1/2 + 1/8.
    ZFN(F_DTWODQ)(fxy, &a, &b, zero, ident, &errabs, &errrel, &rule, &result, &esterr);
    HCHECK_NEAR(result, 0.625, 1e-10);
    HCHECK_EQ(last_type(), 0);
    const std::string key = "quadrature.dtwodq.triangle" + std::to_string(rule);
    host::record(key.c_str(), result, 1e-12);
  }
  // The disc: integral of x^2 + y^2 is pi/2.
  const double m1 = -1.0, p1 = 1.0, rel = 1e-9, abs0 = 0.0;
  const int32_t rule2 = 2;
  ZFN(F_DTWODQ)(r2, &m1, &p1, disc_lo, disc_hi, &abs0, &rel, &rule2, &result, &esterr);
  // In polar form, r^2 times r dr integrates to 1/4 over the radius, and 2 pi / 4 = pi/2.
  HCHECK_NEAR(result, std::acos(-1.0) / 2, 1e-9);
  host::record("quadrature.dtwodq.disc", result, 1e-9);
  // IRULE = 7: (5, 2) from DT2ODQ, results untouched.
  const int32_t rule7 = 7;
  // Both integrals above are positive, so -7 surviving shows that the refused call did not write
  // the result.
  result = -7.0;
  ZFN(F_DTWODQ)(fxy, &a, &b, zero, ident, &errabs, &errrel, &rule7, &result, &esterr);
  HCHECK_EQ(result, -7.0);
  HCHECK_EQ(last_type(), 5);
  ZFN(F_FREEZOLM)();
  HCHECK(host::read_file("ZolmErr.txt").find("from DT2ODQ.  The quadrature rule IRULE = 7.") !=
         std::string::npos);
}

HOST_TEST(quadrature_multi_dqand) {
  host::fresh_log();
  const double lo[5] = {0, 0, 0, 0, 0}, hi[5] = {1, 1, 1, 1, 1};
  const double errabs = 1e-10, errrel = 0.0, rel = 1e-9, zero_abs = 0.0;
  // big is the evaluation limit, set far above the 1056 evaluations counted below so that it does
  // not end the run.
  const int32_t n5 = 5, n0 = 0, big = 100000000;
  double result = 0.0, esterr = 0.0;
  g_calls = 0;
  ZFN(F_DQAND)(cubic_box, &n5, lo, hi, &errabs, &errrel, &big, &result, &esterr);
  HCHECK_NEAR(result, std::pow(1.75, 5), 1e-12);
  // 32 = 2^5 and 1024 = 4^5, the sizes of grids with two and four points on each of five axes. A
  // further refinement would change the total.
  HCHECK_EQ(g_calls, 32 + 1024);
  HCHECK_EQ(last_type(), 0);
  host::record("quadrature.dqand.cubic5", result);
  ZFN(F_DQAND)(exp_box, &n5, lo, hi, &zero_abs, &rel, &big, &result, &esterr);
  HCHECK_NEAR(result, std::pow(std::exp(1.0) - 1.0, 5), 1e-8);
  host::record("quadrature.dqand.exp5", result, 1e-12);
  // N = 0: (5, 1), nothing evaluated.
  g_calls = 0;
  result = -7.0;
  ZFN(F_DQAND)(cubic_box, &n0, lo, hi, &errabs, &errrel, &big, &result, &esterr);
  HCHECK_EQ(g_calls, 0);
  HCHECK_EQ(result, -7.0);
  HCHECK_EQ(last_type(), 5);
  ZFN(F_FREEZOLM)();
  HCHECK(host::read_file("ZolmErr.txt").find("from DQAND.  The dimension of the") !=
         std::string::npos);
}

// The workers, the ordered error list and the epsilon extrapolation on
// their own: edge cases of one run, list invariants, the table's bounds.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "frame/errors.h"
#include "quadrature/adaptive.h"
#include "quadrature/quadrature_1d.h"
#include "quadrature_1d_cases.h"

namespace {

using namespace q1d;
namespace zq = zolm::quad;

struct WorkerRun {
  explicit WorkerRun(int maxsub, int npts = 0)
      : maxsub(maxsub), l(maxsub), r(maxsub), res(maxsub), err(maxsub), ord(maxsub),
        lev(maxsub), pts(npts + 2), ndin(npts + 2) {}
  int32_t maxsub;
  std::vector<double> l, r, res, err;
  std::vector<int32_t> ord, lev;
  std::vector<double> pts;
  std::vector<int32_t> ndin;
  double result = -1, esterr = -1;
  int32_t nfeval = -1, ier = -1, nsubs = -1;

  void s(ZOLM_F1 f, double a, double b, double ea, double er) {
    const ZOLM_F1 fp = f;
    reset_calls();
    zolm::Routine g("TEST");
    zq::dqadps(zq::host_integrand(fp), a, b, ea, er, maxsub, result, esterr, nfeval, ier,
               l.data(), r.data(), res.data(), err.data(), ord.data(), nsubs);
  }
  void g(ZOLM_F1 f, double a, double b, double ea, double er, int32_t irule) {
    const ZOLM_F1 fp = f;
    reset_calls();
    zolm::Routine gd("TEST");
    zq::dqadpg(zq::host_integrand(fp), a, b, ea, er, irule, maxsub, result, esterr, nfeval, ier,
               l.data(), r.data(), res.data(), err.data(), ord.data(), nsubs);
  }
  void i(ZOLM_F1 f, double bound, int32_t interv, double ea, double er) {
    const ZOLM_F1 fp = f;
    reset_calls();
    zolm::Routine gd("TEST");
    zq::dqadpi(zq::host_integrand(fp), bound, interv, ea, er, maxsub, result, esterr, nfeval,
               ier, l.data(), r.data(), res.data(), err.data(), ord.data(), nsubs);
  }
  void p(ZOLM_F1 f, double a, double b, const std::vector<double>& brk, double ea, double er) {
    const ZOLM_F1 fp = f;
    reset_calls();
    zolm::Routine gd("TEST");
    zq::dqadpp(zq::host_integrand(fp), a, b, static_cast<int32_t>(brk.size()) + 2, brk.data(),
               ea, er, maxsub, result, esterr, nfeval, ier, l.data(), r.data(), res.data(),
               err.data(), ord.data(), lev.data(), nsubs, pts.data(), ndin.data());
  }
};

double f_zero(const double* x) { note_call(*x); return 0.0; }
double f_inv(const double* x) { note_call(*x); return 1.0 / *x; }

TEST_F(Quad1dTest, OneApplicationWhenTheFirstEstimateSuffices) {
  WorkerRun w(500);
  w.s(f_exp, 0, 1, 0, 1e-8);
  EXPECT_EQ(w.ier, 0);
  EXPECT_EQ(w.nsubs, 1);
  EXPECT_EQ(w.nfeval, 21);
  EXPECT_EQ(g_calls, 21);
  for (int32_t irule = 0; irule <= 9; ++irule) {
    w.g(f_exp, 0, 1, 0, 1e-8, irule);
    const int key = std::clamp(irule, 1, 6);
    EXPECT_EQ(w.nfeval, zq::gk_table(key).points()) << irule;  // 0 -> 15, 9 -> 61 points
    EXPECT_EQ(g_calls, w.nfeval);
  }
  w.i(f_expneg, 0, 1, 0.5, 0);
  EXPECT_EQ(w.nsubs, 1);
  EXPECT_EQ(w.nfeval, 15);
  w.i(f_gauss, 0, 2, 0.5, 0);
  EXPECT_EQ(w.nsubs, 1);
  EXPECT_EQ(w.nfeval, 30);
  EXPECT_EQ(g_calls, 30);
}

TEST_F(Quad1dTest, MaxsubOneStopsAfterOneApplication) {
  WorkerRun w(1);
  w.s(f_exp, 0, 1, 0, 1e-8);
  EXPECT_EQ(w.ier, 1);  // even though the estimate met the tolerance
  EXPECT_EQ(w.nsubs, 1);
  w.g(f_exp, 0, 1, 0, 1e-8, 2);
  EXPECT_EQ(w.ier, 1);
  w.i(f_expneg, 0, 1, 0, 1e-3);
  EXPECT_EQ(w.ier, 1);
  // Break points: no room-for-pieces test without break points.
  w.p(f_invsqrt, 0, 1, {}, 0, 1e-12);
  EXPECT_TRUE(w.ier == 0 || w.ier == 2) << w.ier;
  EXPECT_EQ(w.nsubs, 1);
  EXPECT_EQ(g_calls, 21);
}

TEST_F(Quad1dTest, ZeroIntegrand) {
  WorkerRun w(500);
  w.s(f_zero, 0, 1, 0, 1e-8);
  EXPECT_EQ(w.result, 0.0);
  EXPECT_EQ(w.esterr, 0.0);
  EXPECT_EQ(w.ier, 0);
  EXPECT_EQ(w.nsubs, 1);
  w.i(f_zero, 3, -1, 0, 1e-8);
  EXPECT_EQ(w.result, 0.0);
  EXPECT_EQ(w.ier, 0);
}

TEST_F(Quad1dTest, InvalidInputComputesNothing) {
  WorkerRun w(10, 2);
  w.s(f_exp, 0, 1, -1, -1);
  EXPECT_EQ(w.ier, 6);
  EXPECT_EQ(g_calls, 0);
  EXPECT_EQ(w.result, 0.0);
  EXPECT_EQ(w.esterr, 0.0);
  EXPECT_EQ(w.nsubs, 0);
  EXPECT_EQ(w.nfeval, 0);
  w.g(f_exp, 0, 1, -1, -1, 2);
  EXPECT_EQ(w.ier, 6);
  w.i(f_exp, 0, 3, 0, 1e-6);
  EXPECT_EQ(w.ier, 6);
  w.p(f_exp, 0, 1, {0.5, 2.0}, 0, 1e-6);  // outside
  EXPECT_EQ(w.ier, 6);
  EXPECT_EQ(w.result, 0.0);
  EXPECT_EQ(g_calls, 0);
  WorkerRun small(2, 2);
  small.p(f_exp, 0, 1, {0.25, 0.5}, 0, 1e-6);  // more break points than MAXSUB - 1
  EXPECT_EQ(small.ier, 6);
  WorkerRun none(0);
  none.s(f_exp, 0, 1, 0, 1e-6);  // no room at all: nothing written
  EXPECT_EQ(none.ier, 6);
}

TEST_F(Quad1dTest, BreakPointWorkerEdges) {
  // Room for the initial pieces only: the first pass, then the limit.
  WorkerRun w(3, 2);
  w.p(f_invsqrt, 0, 1, {0.5, 0.25}, 0, 1e-12);
  EXPECT_EQ(w.ier, 1);
  EXPECT_EQ(w.nsubs, 3);
  EXPECT_EQ(w.nfeval, 63);
  EXPECT_EQ(g_calls, 63);
  // ... unless the first pass already met the tolerance.
  w.p(f_exp, 0, 1, {0.5, 0.25}, 0, 1e-8);
  EXPECT_EQ(w.ier, 0);
  EXPECT_NEAR(w.result, std::exp(1.0) - 1.0, 1e-14);
  // A break point at an end gives an empty piece with zero estimates.
  WorkerRun e(50, 1);
  e.p(f_exp, 0, 1, {1.0}, 0, 1e-10);
  EXPECT_EQ(e.ier, 0);
  EXPECT_NEAR(e.result, std::exp(1.0) - 1.0, 1e-14);
  bool empty_seen = false;
  for (int k = 0; k < e.nsubs; ++k)
    if (e.l[k] == e.r[k]) {
      empty_seen = true;
      EXPECT_EQ(e.res[k], 0.0);
      EXPECT_EQ(e.err[k], 0.0);
    }
  EXPECT_TRUE(empty_seen);
  // A > B, with and without bisections: minus the integral over (B, A).
  for (double tol : {1e-6, 1e-12}) {
    WorkerRun f(100, 1), b(100, 1);
    f.p(f_logsqrt, 0, 1, {0.5}, 0, tol);
    b.p(f_logsqrt, 1, 0, {0.5}, 0, tol);
    EXPECT_EQ(b.result, -f.result);
    EXPECT_EQ(b.nfeval, f.nfeval);
  }
  // Levels: every bisection adds one to the level of the halves.
  WorkerRun lv(500, 1);
  lv.p(f_logsqrt, 0, 1, {0.5}, 0, 1e-12);
  for (int k = 0; k < lv.nsubs; ++k) {
    const double len = lv.r[k] - lv.l[k];
    EXPECT_DOUBLE_EQ(len, 0.5 * std::ldexp(1.0, -lv.lev[k])) << k;
  }
}

double f_pole2(const double* x) { note_call(*x); return std::exp(-*x) / std::fabs(*x - 2.0); }

// A subinterval of t too small to halve: code 3, the stored pieces only.
TEST_F(Quad1dTest, InfiniteRangeTooFineASubdivision) {
  WorkerRun w(500);
  w.i(f_pole2, 0, 1, 0, 1e-8);
  EXPECT_EQ(w.ier, 3);
  EXPECT_EQ(w.nfeval, 30 * w.nsubs - 15);
  EXPECT_EQ(g_calls, w.nfeval);
  double sum = 0;
  for (int k = 0; k < w.nsubs; ++k) sum += w.res[k];
  EXPECT_EQ(sum, w.result);
  // The worst subinterval, mapped back to x, holds the pole.
  const int worst = w.ord[0] - 1;
  const double xa = (1 - w.l[worst]) / w.l[worst], xb = (1 - w.r[worst]) / w.r[worst];
  EXPECT_LE(std::min(xa, xb), 2.0);
  EXPECT_GE(std::max(xa, xb), 2.0);
}

// DQLORD keeps the first jupbn entries of SORDER ordered by decreasing
// error through any sequence of bisections.
TEST(Quad1dLord, OrderInvariant) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int32_t maxsub : {7, 20, 101}) {
    std::vector<double> serror(maxsub);
    std::vector<int32_t> sorder(maxsub);
    serror[0] = 1.0;
    sorder[0] = 1;
    int32_t maxerr = 1, nrmax = 1;
    double errmax = serror[0];
    for (int32_t nsubs = 2; nsubs <= maxsub; ++nsubs) {
      // "Bisect" maxerr: two smaller estimates, the larger stays in place.
      const double e1 = errmax * u(rng), e2 = errmax * u(rng);
      serror[maxerr - 1] = std::max(e1, e2);
      serror[nsubs - 1] = std::min(e1, e2);
      zq::dqlord(maxsub, nsubs, maxerr, errmax, serror.data(), sorder.data(), nrmax);
      const int32_t jupbn = (nsubs > maxsub / 2 + 2) ? maxsub + 3 - nsubs : nsubs;
      for (int32_t k = 1; k < jupbn; ++k)
        ASSERT_GE(serror[sorder[k - 1] - 1], serror[sorder[k] - 1]) << maxsub << " " << nsubs;
      ASSERT_EQ(maxerr, sorder[0]);
      ASSERT_EQ(errmax, serror[maxerr - 1]);
      // While the whole list is kept it is a permutation of 1..nsubs.
      if (jupbn == nsubs) {
        std::vector<int32_t> p(sorder.begin(), sorder.begin() + nsubs);
        std::sort(p.begin(), p.end());
        for (int32_t k = 0; k < nsubs; ++k) ASSERT_EQ(p[k], k + 1);
      }
    }
  }
}

// Ties: an estimate equal to one in the list goes above it.
TEST(Quad1dLord, TiesGoAbove) {
  std::vector<double> serror = {0.5, 0.5, 0.5};
  std::vector<int32_t> sorder = {1, 2, 0};
  int32_t maxerr = 1, nrmax = 1;
  double errmax = 0.5;
  zq::dqlord(10, 3, maxerr, errmax, serror.data(), sorder.data(), nrmax);
  EXPECT_EQ(sorder[0], 1);  // maxerr inserted above the equal entry 2
  EXPECT_EQ(sorder[1], 3);  // errmin (entry 3) above the equal entry 2
  EXPECT_EQ(sorder[2], 2);
}

// The epsilon algorithm accelerates the partial sums of log 2 and never
// lets the table grow past 50 elements.
TEST(Quad1dEpsx, AcceleratesAndStaysInItsTable) {
  double rlist2[zq::kEpsTable + 8];
  std::fill(std::begin(rlist2), std::end(rlist2), -12345.0);
  double res3la[3] = {0, 0, 0};
  int32_t n = 0, nres = 0;
  double reseps = 0, abseps = 0, s = 0;
  double best = 1.0;
  for (int k = 0; k < 120; ++k) {
    s += ((k % 2) ? -1.0 : 1.0) / (k + 1.0);
    ++n;
    ASSERT_LE(n, 50);
    rlist2[n - 1] = s;
    zq::dqepsx(n, rlist2, reseps, abseps, res3la, nres);
    ASSERT_LE(n, 50);
    if (k > 12) best = std::min(best, std::fabs(reseps - std::log(2.0)));
    EXPECT_GE(abseps, 5 * 2.220446049250313e-16 * std::fabs(reseps));
  }
  EXPECT_LT(best, 1e-13);
  for (int i = zq::kEpsTable; i < zq::kEpsTable + 8; ++i) EXPECT_EQ(rlist2[i], -12345.0);
  EXPECT_EQ(nres, 120);
}

// NaN integrand values end the run with the bad-behaviour code naming the
// subinterval where they appeared, instead of filling the list.
double f_nan_right(const double* x) { note_call(*x); return *x > 0.7 ? NAN : std::exp(*x); }
TEST_F(Quad1dTest, NanIntegrandEndsTheRun) {
  WorkerRun w(500, 1);
  w.s(f_nan_right, 0, 1, 0, 1e-8);
  EXPECT_EQ(w.ier, 3);
  EXPECT_EQ(g_calls, w.nfeval);
  EXPECT_LE(w.nsubs, 2);
  w.g(f_nan_right, 0, 1, 0, 1e-8, 2);
  EXPECT_EQ(w.ier, 3);
  EXPECT_EQ(g_calls, w.nfeval);
  w.p(f_nan_right, 0, 1, {0.6}, 0, 1e-8);
  EXPECT_EQ(w.ier, 3);
  EXPECT_EQ(g_calls, w.nfeval);
  EXPECT_EQ(w.ord[0], 2);  // the piece (0.6, 1)
  w.i(f_nan_right, 0, 1, 0, 1e-8);
  EXPECT_EQ(w.ier, 3);
  EXPECT_EQ(g_calls, w.nfeval);
}

// An infinite value at a node (a pole hit exactly) is no success either.
double f_pole_third(const double* x) { note_call(*x); return 1.0 / std::fabs(*x - 1.0 / 3.0); }
double f_inf_centre(const double* x) { note_call(*x); return *x == 0.5 ? INFINITY : 1.0; }
TEST_F(Quad1dTest, InfiniteIntegrandValueEndsTheRun) {
  WorkerRun w(500, 1);
  w.i(f_pole_third, 0, 2, 0, 1e-8);  // x = (1 - t) / t hits 1/3 exactly
  EXPECT_EQ(w.ier, 3);
  EXPECT_EQ(g_calls, w.nfeval);
  w.s(f_inf_centre, 0, 1, 0, 1e-8);
  EXPECT_EQ(w.ier, 3);
  EXPECT_EQ(w.nsubs, 1);
  w.g(f_inf_centre, 0, 1, 0, 1e-8, 1);
  EXPECT_EQ(w.ier, 3);
  WorkerRun p(500, 2);
  p.p(f_inf_centre, 0, 1, {0.75, 0.25}, 0, 1e-8);
  EXPECT_EQ(p.ier, 3);
  EXPECT_EQ(p.ord[0], 2);  // the piece (0.25, 0.75), whose centre is 0.5
}

}  // namespace

// The three pairs of the suite: their method constants, the order of one
// step of each against the exact solution (which checks the generated
// coefficients and the shared stage vectors), and the root of the step
// control.
#include <cmath>

#include "diffeq/pairs/mrk_suite.h"
#include "diffeq_pairs_fixture.h"

namespace mrk_test {
namespace {

struct PairCase {
  int method;
  int cost, max_iter, stage_vectors, order;
  double node_gap;  // the smallest distance between two nodes
};
constexpr PairCase kPairCases[] = {
    {1, 3, 7, 3, 3, 1.0 / 4.0},
    {2, 7, 8, 7, 5, 1.0 / 18.0},
    {3, 13, 8, 9, 8, 9.0 / 400.0},
};

// Sets up METHOD m for step integration of N = 1 from (0, 1) and returns
// the state, with Y' = f(0, 1) in place, ready for one trial step.
zolm::mrk::MrkState& prepared(int method, ZOLM_FCN f) {
  zolm::mrk::MrkState& s = zolm::mrk::mrk_state();
  static double work[64];
  const double y0 = 1.0, thres = kTol;
  zolm::mrk::di3mrk(s, 1, 0.0, &y0, 10.0, 1e-6, &thres, method, 'c', 0.0, work, 64);
  s.stage_check = false;
  s.last = false;
  const int32_t one = 1;
  const double t0 = 0.0;
  f(&one, &t0, s.block(zolm::mrk::kBlkY), s.block(zolm::mrk::kBlkYp));
  return s;
}

TEST_F(MrkTest, MethodConstants) {
  zolm::mrk::mrkmcp(zolm::mrk::mrk_state());
  for (const PairCase& c : kPairCases) {
    SCOPED_TRACE(c.method);
    int nstage = 0, ninterp = 0;
    bool keep = false;
    zolm::mrk::MrkState& s = zolm::mrk::mrk_state();
    zolm::mrk::mrkcof(s, c.method, nstage, keep, ninterp);
    EXPECT_EQ(s.pair.cost, c.cost);
    EXPECT_EQ(s.pair.max_iter, c.max_iter);
    EXPECT_EQ(nstage, c.stage_vectors);
    EXPECT_EQ(s.pair.lower_order + 1, c.order);
    EXPECT_NEAR(s.hrelmin, 10.0 * 0x1p-52 / c.node_gap, 1e-14 * s.hrelmin);
  }
}

TEST_F(MrkTest, OneStepOfEachPairHasItsOrder) {
  // y' = y^2, y(0) = 1 (y = 1/(1 - t), a non-linear problem): halving h
  // divides the local error of the higher formula by about 2^(p+1) and
  // the error estimate by about 2^p (that of the lower formula, order p-1).
  // The steps are small enough for the leading term to dominate (within
  // half an order below, 1 above: the next term still counts at h = 0.2),
  // large enough to keep roundoff out (the smaller 8(7) error is 2E-13).
  for (const PairCase& c : kPairCases) {
    SCOPED_TRACE(c.method);
    double local[2], estimate[2];
    for (int k = 0; k < 2; ++k) {
      zolm::mrk::MrkState& s = prepared(c.method, blow_up);
      double h = (c.method == 3 ? 0.2 : 0.04) / (1 << k);
      double err = 0.0;
      zolm::mrk::mrkstp(s, zolm::ode::host_system_unswitched(blow_up), h, err);
      local[k] = std::fabs(s.block(zolm::mrk::kBlkScratch)[0] - 1.0 / (1.0 - h));
      estimate[k] = std::fabs(s.block(zolm::mrk::kBlkErrEst)[0]);
    }
    const double p = c.order;
    EXPECT_GT(local[0] / local[1], std::pow(2.0, p + 0.5)) << local[0] << " " << local[1];
    EXPECT_LT(local[0] / local[1], std::pow(2.0, p + 2.0));
    EXPECT_GT(estimate[0] / estimate[1], std::pow(2.0, p - 0.5));
    EXPECT_LT(estimate[0] / estimate[1], std::pow(2.0, p + 1.0));
  }
}

TEST_F(MrkTest, RootOfTheStepControl) {
  // x^(1/k) within a few units of the last place of the correctly rounded
  // root (long double pow), over many binades.
  for (int k : {3, 5, 8}) {
    for (double x : {1e-300, 3.7e-17, 2.0e-8, 0.37, 1.0, 2.0, 17.0, 8.5e40, 1e300}) {
      const double want = static_cast<double>(std::pow(static_cast<long double>(x), 1.0L / k));
      EXPECT_NEAR(zolm::mrk::mrk_root(x, k), want, 4.0 * std::ldexp(1.0, std::ilogb(want) - 52))
          << k << " " << x;
    }
    EXPECT_EQ(zolm::mrk::mrk_root(0.0, k), 0.0);
    EXPECT_TRUE(std::isnan(zolm::mrk::mrk_root(kNaN, k)));
    EXPECT_TRUE(std::isnan(zolm::mrk::mrk_root(-1.0, k)));
    EXPECT_EQ(zolm::mrk::mrk_root(kInf, k), kInf);
  }
}

}  // namespace
}  // namespace mrk_test

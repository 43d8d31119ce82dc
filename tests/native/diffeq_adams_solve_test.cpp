// Accuracy of the Adams/BDF solver against closed forms and reference values:
// Robertson's kinetics under every Jacobian source, a heat system under every
// storage type and Jacobian source, constant and x-dependent A, the Adams
// method on an oscillator.
#include <algorithm>
#include <cmath>

#include "diffeq_adams_fixture.h"

namespace pag_test {
namespace {

struct RobCase {
  const char* name;
  int miter, mtype, nlc, nuc;
  double tol;
  double bound40, bound4e10;  // largest relative error at 40 and at 4e10 (0: not run)
  double conservation;        // bound of |y1 + y2 + y3 - 1|
};

class PagRobertson : public PagTest, public ::testing::WithParamInterface<RobCase> {};

// BDF with the relative norm (INORM 2, FLOOR 1e-8), as stiff kinetics needs
// it: the small components are controlled by their own size down to 1e-8.
TEST_P(PagRobertson, ReferenceAndConservation) {
  const RobCase& c = GetParam();
  fcn = robertson;
  fcnj = c.miter == 1 ? robertson_jac : nullptr;
  y = {1.0, 0.0, 0.0};
  tol = c.tol;
  param[3] = 100000;  // MXSTEP
  param[9] = 2;       // INORM
  param[10] = 1e-8;
  param[11] = 2;      // BDF
  param[12] = c.miter;
  param[13] = c.mtype;
  param[14] = c.nlc;
  param[15] = c.nuc;
  int32_t ido = 1;
  struct Leg {
    double xend, bound;
    const double* ref;
  };
  for (const Leg& leg : {Leg{40.0, c.bound40, kRob40}, Leg{4.0e10, c.bound4e10, kRob4e10}}) {
    if (leg.bound == 0.0) break;
    xend = leg.xend;
    call(ido);
    ASSERT_EQ(type(), 0) << text();
    EXPECT_EQ(ido, 2);
    EXPECT_EQ(x, leg.xend);
    EXPECT_LT(rel_error(y.data(), leg.ref, 3), leg.bound) << "at " << leg.xend;
    EXPECT_NEAR(y[0] + y[1] + y[2], 1.0, c.conservation) << "at " << leg.xend;
  }
  if (c.miter == 1) {
    EXPECT_EQ(param[35], g_jac);  // NJE counts the Jacobians
  } else {
    EXPECT_EQ(g_jac, 0);
    EXPECT_GT(param[35], 0);
  }
  EXPECT_EQ(param[34], g_fcn);
}

// The difference Jacobians perturb y2 by EPSJ * YMAX(2), far above y2 once it
// has decayed, so their late steps are many and less accurate; the diagonal
// approximation is no Newton method for this coupled system: its corrections
// keep the sum only to the corrector's accuracy, and it is run to 40 only.
INSTANTIATE_TEST_SUITE_P(
    Jacobians, PagRobertson,
    ::testing::Values(RobCase{"analytic", 1, 0, 0, 0, 1e-6, 1e-5, 1e-4, 1e-9},
                      RobCase{"difference_full", 2, 0, 0, 0, 1e-6, 1e-5, 1e-2, 1e-9},
                      RobCase{"difference_band", 2, 1, 1, 2, 1e-6, 1e-5, 1e-2, 1e-9},
                      RobCase{"diagonal", 3, 0, 0, 0, 1e-7, 1e-4, 0.0, 1e-5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pag_test

namespace pag_test {
namespace {

struct HeatCase {
  const char* name;
  int meth, miter, mtype;
  bool with_jac;
};

class PagHeat : public PagTest, public ::testing::WithParamInterface<HeatCase> {};

// Every storage type and Jacobian source on y' = K y: the error after the
// fast mode has died and the slow one has decayed by e^-2, against the exact
// modes.
TEST_P(PagHeat, ExactModes) {
  const HeatCase& c = GetParam();
  neq = kHeatN;
  fcn = heat;
  fcnj = c.with_jac ? heat_jac : nullptr;
  g_mtype = c.mtype;
  y.assign(kHeatN, 0.0);
  heat_start(y.data());
  tol = 1e-7;
  param[3] = 100000;
  param[11] = c.meth;
  param[12] = c.miter;
  param[13] = c.mtype;
  param[14] = c.mtype == 1 ? 1 : 0;
  param[15] = c.mtype == 1 || c.mtype == 3 ? 1 : 0;
  const double t1 = -2.0 / heat_lambda(1);
  double want[kHeatN];
  int32_t ido = 1;
  for (double t : {0.1 * t1, t1}) {
    xend = t;
    call(ido);
    ASSERT_EQ(type(), 0) << text();
    ASSERT_EQ(ido, 2);
    heat_exact(heat_lambda, t, want);
    for (int i = 0; i < kHeatN; ++i) EXPECT_NEAR(y[i], want[i], 2e-5) << "component " << i + 1 << " at " << t;
  }
  if (c.miter == 0) EXPECT_EQ(param[35], 0);
  if (c.miter == 1) EXPECT_EQ(param[35], g_jac);
  if (c.miter != 0) EXPECT_GT(param[35], 0);
  EXPECT_EQ(param[34], g_fcn);
}

INSTANTIATE_TEST_SUITE_P(
    StorageAndJacobian, PagHeat,
    ::testing::Values(HeatCase{"full_analytic", 2, 1, 0, true},
                      HeatCase{"band_analytic", 2, 1, 1, true},
                      HeatCase{"spd_analytic", 2, 1, 2, true},
                      HeatCase{"spd_band_analytic", 2, 1, 3, true},
                      HeatCase{"full_difference", 2, 2, 0, false},
                      HeatCase{"band_difference", 2, 2, 1, false},
                      HeatCase{"spd_difference", 2, 2, 2, false},
                      HeatCase{"spd_band_difference", 2, 2, 3, false},
                      HeatCase{"diagonal", 2, 3, 0, false},
                      HeatCase{"adams_functional", 1, 0, 0, false},
                      HeatCase{"adams_newton_band", 1, 1, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pag_test

namespace pag_test {
namespace {

// The Adams method with functional iteration on the oscillator: the global
// error follows TOL down.
TEST_F(PagTest, AdamsOscillator) {
  neq = 2;
  fcn = oscillator;
  double last = 1.0;
  for (double t : {1e-4, 1e-7, 1e-10}) {
    fresh_solver();
    y = {1.0, 0.0};
    x = 0.0;
    tol = t;
    for (double& v : param) v = 0.0;
    param[3] = 100000;
    int32_t ido = 1;
    double err = 0.0;
    for (double out = 1.0; out <= 10.0; out += 1.0) {
      xend = out;
      call(ido);
      ASSERT_EQ(type(), 0) << text();
      err = std::fmax(err, std::fmax(std::fabs(y[0] - std::cos(out)), std::fabs(y[1] + std::sin(out))));
    }
    EXPECT_LT(err, 200.0 * t) << t;
    EXPECT_LT(err, last);
    last = err;
    EXPECT_EQ(param[35], 0);  // functional iteration forms no matrix
    end();
  }
}

}  // namespace
}  // namespace pag_test

// The reverse-communication loops as the header writes them for a host,
// run through the exports: the consultations answered by passing the value
// back, and the way on after an error (set IDO = 2 or 3 instead of passing
// back what IDO holds).  Results against closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "diffeq_fixture.h"
#include "frame/errors.h"
#include "zolm32.h"

namespace {

const int32_t kOne = 1;

// y1' = -y1, y2' = y1 - 2 y2 from (1, 0): y1 = e^-x, y2 = e^-x - e^-2x.
void ZOLM_CALL decay(const int32_t*, const double*, const double* y, double* yp) {
  yp[0] = -y[0];
  yp[1] = y[0] - 2.0 * y[1];
}
void ZOLM_CALL decay_jac(const int32_t* n, const double*, const double*, double* pd) {
  pd[0] = -1.0;
  pd[1] = 1.0;
  pd[0 + *n] = 0.0;
  pd[1 + *n] = -2.0;
}
double err_decay(double x, const double* y) {
  return std::fmax(std::fabs(y[0] - std::exp(-x)), std::fabs(y[1] - std::exp(-x) + std::exp(-2 * x)));
}

class HostLoops : public diffeq_test::SolverTest {
 protected:
  void SetUp() override {
    fresh_errors();
    // Whatever run an earlier test left open ends here, as a host ends it.
    int32_t ido = 3, n = 2;
    double x = 0.0, xend = 0.0, tol = 1.0, param[50] = {}, y[2] = {}, yp[2] = {};
    F_DIVPRK(&ido, &n, decay, &x, &xend, &tol, param, y);
    ido = 3;
    F_DIVPAG(&ido, &n, decay, nullptr, y, &x, &xend, &tol, param, y);
    ido = 3;
    F_DIVMRK(&ido, &n, decay, &x, &xend, y, yp);
    fresh_errors();
  }
  void TearDown() override { SetUp(); }
  // The type as a host reads it, through the export (the code, n1rcd, is
  // the code of types 5 to 7 too).
  static int type() { return FC_IERCD(&kOne); }
};

TEST_F(HostLoops, DivprkConsultationsAndTheWayOnAfterAStepLimit) {
  const int32_t neq = 2;
  const double tol = 1e-9;
  // INTRP1 and INTRP2 on: every consultation is answered with the value
  // returned (5 accepts, 6 rejects what the test said).
  double x = 0.0, xend = 0.0, y[2] = {1.0, 0.0}, param[35] = {};
  param[6] = 1.0;
  param[7] = 1.0;
  int32_t ido = 1;
  int consultations = 0;
  for (double out : {0.5, 1.0, 2.0}) {
    xend = out;
    F_DIVPRK(&ido, &neq, decay, &x, &xend, &tol, param, y);
    while (ido >= 4 && type() < 4) {
      ++consultations;
      F_DIVPRK(&ido, &neq, decay, &x, &xend, &tol, param, y);
    }
    ASSERT_EQ(type(), 0);
    ASSERT_EQ(ido, 2);
    EXPECT_EQ(x, out);
    EXPECT_LT(err_decay(x, y), 1e-8);
  }
  EXPECT_GE(consultations, 2 * static_cast<int>(param[33]));  // a 4 and a 5 per step
  ido = 3;
  F_DIVPRK(&ido, &neq, decay, &x, &xend, &tol, param, y);
  EXPECT_EQ(type(), 0);

  // The step limit: IDO reads 5 after the error; passing it back is refused,
  // IDO = 2 meets the limit again at once (it counts the whole run), and
  // X, Y stay the last accepted point.
  x = 0.0, y[0] = 1.0, y[1] = 0.0;
  std::memset(param, 0, sizeof param);
  param[3] = 4.0;
  xend = 10.0;
  ido = 1;
  F_DIVPRK(&ido, &neq, decay, &x, &xend, &tol, param, y);
  EXPECT_EQ(type(), 4);
  EXPECT_EQ(F_IERCD(), 3);
  EXPECT_EQ(ido, 5);
  EXPECT_EQ(param[33], 4.0);
  EXPECT_LT(err_decay(x, y), 1e-8);
  const double x_stop = x;
  F_DIVPRK(&ido, &neq, decay, &x, &xend, &tol, param, y);
  EXPECT_EQ(type(), 5);
  EXPECT_EQ(code(), 11);
  ido = 2;
  F_DIVPRK(&ido, &neq, decay, &x, &xend, &tol, param, y);
  EXPECT_EQ(type(), 4);
  EXPECT_EQ(F_IERCD(), 3);
  EXPECT_EQ(x, x_stop);
  ido = 3;
  F_DIVPRK(&ido, &neq, decay, &x, &xend, &tol, param, y);
  EXPECT_EQ(type(), 0);
}

// Past F_DIVPRK's step limit: each run ends with IDO = 3 and a new one
// starts with IDO = 1 from the X, Y returned (the counts start anew), until
// XEND is reached; a PARAM(4) in (0, 1) truncates to 0, which means no limit.
TEST_F(HostLoops, DivprkGoesPastAStepLimitWithNewRuns) {
  const int32_t neq = 2;
  const double tol = 1e-9, xend = 10.0;
  struct Case {
    double mxstep;
    int runs_min, runs_max;  // runs needed to reach XEND
  };
  for (const Case c : {Case{4.0, 3, 1000}, Case{0.5, 1, 1}}) {
    SCOPED_TRACE(c.mxstep);
    double x = 0.0, y[2] = {1.0, 0.0}, param[35] = {};
    param[3] = c.mxstep;
    int32_t ido = 1;
    int runs = 1;
    F_DIVPRK(&ido, &neq, decay, &x, &xend, &tol, param, y);
    while (type() == 4 && F_IERCD() == 3 && runs <= c.runs_max) {
      EXPECT_EQ(param[33], 4.0);
      EXPECT_LT(err_decay(x, y), 1e-8);
      ido = 3;
      F_DIVPRK(&ido, &neq, decay, &x, &xend, &tol, param, y);
      ido = 1;
      F_DIVPRK(&ido, &neq, decay, &x, &xend, &tol, param, y);
      ++runs;
    }
    EXPECT_EQ(type(), 0);
    EXPECT_EQ(ido, 2);
    EXPECT_EQ(x, xend);
    EXPECT_GE(runs, c.runs_min);
    EXPECT_LE(runs, c.runs_max);
    EXPECT_LT(err_decay(x, y), 1e-8);
    if (c.mxstep < 1.0) EXPECT_GT(param[33], 4.0);
    ido = 3;
    F_DIVPRK(&ido, &neq, decay, &x, &xend, &tol, param, y);
    EXPECT_EQ(type(), 0);
  }
}

TEST_F(HostLoops, DivpagConsultationsAndTheWayOnAfterAStepLimit) {
  const int32_t neq = 2;
  const double tol = 1e-8, a = 0.0;
  double x = 0.0, xend = 0.0, y[2] = {1.0, 0.0}, param[36] = {};
  param[6] = 1.0;   // INTRP1
  param[7] = 1.0;   // INTRP2
  param[11] = 2.0;  // BDF
  param[12] = 1.0;  // Jacobian from FCNJ, full storage
  int32_t ido = 1;
  for (double out : {0.5, 3.0}) {
    xend = out;
    F_DIVPAG(&ido, &neq, decay, decay_jac, &a, &x, &xend, &tol, param, y);
    while (ido >= 4 && type() < 4) F_DIVPAG(&ido, &neq, decay, decay_jac, &a, &x, &xend, &tol, param, y);
    ASSERT_EQ(type(), 0);
    ASSERT_EQ(ido, 2);
    EXPECT_EQ(x, out);
    EXPECT_LT(err_decay(x, y), 2e-6);
  }
  EXPECT_GT(param[35], 0.0);  // Jacobians evaluated
  ido = 3;
  F_DIVPAG(&ido, &neq, decay, decay_jac, &a, &x, &xend, &tol, param, y);
  EXPECT_EQ(type(), 0);

  // The step limit on the first call: IDO stays 1 (passing it back is a
  // second start, refused for the storage the run holds), IDO = 2 meets the
  // limit again after one more step, X and Y stay as given.
  x = 0.0, y[0] = 1.0, y[1] = 0.0;
  std::memset(param, 0, sizeof param);
  param[3] = 3.0;
  xend = 10.0;
  ido = 1;
  F_DIVPAG(&ido, &neq, decay, nullptr, &a, &x, &xend, &tol, param, y);
  EXPECT_EQ(type(), 4);
  EXPECT_EQ(F_IERCD(), 3);
  EXPECT_EQ(ido, 1);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y[0], 1.0);
  F_DIVPAG(&ido, &neq, decay, nullptr, &a, &x, &xend, &tol, param, y);
  EXPECT_EQ(type(), 5);
  EXPECT_EQ(code(), 5);
  ido = 2;
  F_DIVPAG(&ido, &neq, decay, nullptr, &a, &x, &xend, &tol, param, y);
  EXPECT_EQ(type(), 4);
  EXPECT_EQ(F_IERCD(), 3);
  ido = 3;
  F_DIVPAG(&ido, &neq, decay, nullptr, &a, &x, &xend, &tol, param, y);
  EXPECT_EQ(type(), 0);
  EXPECT_EQ(param[33], 4.0);  // one step more, then the limit; readable after the end
}

// F_DIVMRK: IDO = 5 after a return at TEND is refused (the log names code
// 14, then 36 for the statistics) and marks the run so that the next 5 is
// refused too (codes 10 and 36); a new set-up with IDO = 2 goes on from the
// point reached.
TEST_F(HostLoops, DivmrkNewEndPointsTakeTwoNotFive) {
  const int32_t n = 2;
  double t = 0.0, tend = 1.0, y[2] = {1.0, 0.0}, yp[2];
  int32_t ido = 1;
  F_DIVMRK(&ido, &n, decay, &t, &tend, y, yp);
  ASSERT_EQ(type(), 0);
  EXPECT_EQ(ido, 2);
  EXPECT_EQ(t, 1.0);
  tend = 2.0;
  ido = 5;
  F_DIVMRK(&ido, &n, decay, &t, &tend, y, yp);
  EXPECT_EQ(type(), 5);
  EXPECT_EQ(t, 1.0);
  ido = 5;
  F_DIVMRK(&ido, &n, decay, &t, &tend, y, yp);
  EXPECT_EQ(type(), 5);
  EXPECT_EQ(t, 1.0);
  ido = 2;
  F_DIVMRK(&ido, &n, decay, &t, &tend, y, yp);
  EXPECT_EQ(type(), 0);
  EXPECT_EQ(t, 2.0);
  EXPECT_LT(err_decay(t, y), 1e-9);
  EXPECT_NEAR(yp[0], -y[0], 1e-15);
  ido = 3;
  F_DIVMRK(&ido, &n, decay, &t, &tend, y, yp);
  EXPECT_EQ(type(), 0);
}

}  // namespace

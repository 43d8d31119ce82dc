// Statistics, step geometry, the host's consultations (IDO = 4, 5, 6), the
// host calls (private abscissa, user-call switch), the limits and options.
#include <cmath>
#include <vector>

#include "diffeq/core/ivnorm.h"
#include "diffeq_rkv_fixture.h"

namespace prk_test {
namespace {

// What a run with consultations saw.
struct Trace {
  int fours = 0, accepts = 0, rejects = 0;
  std::vector<double> trial_x, trial_h;  // X + PARAM(31) and PARAM(31) at each trial return
};

class PrkProtocol : public PrkTest {
 protected:
  void orbit_start() {
    neq = 4;
    x = 0.0;
    xend = 2.0 * M_PI;
    tol = 1e-7;
    param[3] = 10000;
    kepler_start(y);
  }
  // Answers every consultation with the value the solver returned, until
  // the run returns 2 or an error.
  Trace drive(int32_t& ido, ZOLM_FCN f) {
    Trace t;
    call(ido, f);
    while (type() == 0 && ido != 2) {
      if (ido == 4) {
        ++t.fours;
      } else {
        EXPECT_TRUE(ido == 5 || ido == 6) << ido;
        (ido == 5 ? t.accepts : t.rejects) += 1;
        t.trial_x.push_back(x + param[30]);
        t.trial_h.push_back(param[30]);
      }
      call(ido, f);
    }
    return t;
  }
};

// Consultations change nothing in the arithmetic; the counts in PARAM match
// what the host saw, and every trial step was announced by a 4.
TEST_F(PrkProtocol, ConsultationsAndStatistics) {
  orbit_start();
  EXPECT_EQ(start(kepler), 2);
  ASSERT_EQ(type(), 0);
  const double plain[4] = {y[0], y[1], y[2], y[3]};
  const double nstep = param[33], nfcn = param[34];
  EXPECT_EQ(nfcn, g_calls.count);
  int32_t end = 3;
  call(end, kepler);

  g_calls = Calls{};
  for (double& v : param) v = 0.0;
  orbit_start();
  param[6] = 1;  // INTRP1
  param[7] = 1;  // INTRP2
  int32_t ido = 1;
  const Trace t = drive(ido, kepler);
  EXPECT_EQ(ido, 2);
  EXPECT_EQ(x, xend);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(y[i], plain[i]) << i;
  EXPECT_EQ(param[33], nstep);
  EXPECT_EQ(param[34], nfcn);
  EXPECT_EQ(t.accepts, nstep);
  EXPECT_GT(t.rejects, 0);  // the orbit at this tolerance rejects a few steps
  EXPECT_EQ(t.fours, t.accepts + t.rejects);
  // Each trial evaluated 8 stages, or 7 after a rejection (K1 kept).
  EXPECT_EQ(g_calls.count, 8 * t.accepts + 7 * t.rejects);
}

// The stage abscissae: K1 at the host's own X, the others at private copies,
// every call with the user-call switch on and the last at X + PARAM(31).
TEST_F(PrkProtocol, HostCallsUsePrivateAbscissaAndTheSwitch) {
  neq = 1;
  y[0] = 1.0;
  xend = 0.5;
  param[7] = 1;
  int32_t ido = 1;
  call(ido, grow);
  ASSERT_EQ(ido, 5);
  ASSERT_EQ(g_calls.count, 8);
  const double h = param[30];
  EXPECT_EQ(g_calls.xp[0], &x);
  const double nodes[8] = {0, h / 6.0, h * 4.0 / 15.0, h * 2.0 / 3.0, h * 5.0 / 6.0, h, h / 15.0, h};
  for (int j = 0; j < 8; ++j) {
    if (j > 0) EXPECT_NE(g_calls.xp[j], &x) << j;
    EXPECT_EQ(g_calls.xs[j], 0.0 + nodes[j]) << j;
    EXPECT_EQ(g_calls.switch_on[j], 1) << j;
  }
  EXPECT_EQ(x, 0.0);  // not advanced while the host holds the trial solution
  EXPECT_NEAR(y[0], std::exp(h), 1e-9);  // one step of the sixth-order formula
  auto& s = zolm::frame::state();
  EXPECT_EQ(s.usrflg[s.level + 2] & 1, 0);  // the switch is off again
}

// At a return with 5 the host may replace the trial solution: the solver
// takes what Y holds as the new solution; a 6 rejects a step that passed.
TEST_F(PrkProtocol, HostEditsAndRejectsTrialSteps) {
  neq = 2;
  y[0] = 1.0;
  y[1] = 0.0;
  xend = 3.0;
  param[6] = 1;
  param[7] = 1;
  int32_t ido = 1;
  call(ido, oscillator);
  ASSERT_EQ(ido, 4);
  EXPECT_EQ(g_calls.count, 1);  // K1 and the step size, nothing more
  call(ido, oscillator);
  ASSERT_EQ(ido, 5);
  EXPECT_EQ(g_calls.count, 8);
  // Reject a step that passed: the next trial needs 7 evaluations.
  const double first_h = param[30];
  ido = 6;
  call(ido, oscillator);
  ASSERT_EQ(ido, 4);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y[0], 1.0);
  EXPECT_EQ(y[1], 0.0);
  EXPECT_EQ(g_calls.count, 8);
  call(ido, oscillator);
  ASSERT_EQ(ido, 5);
  EXPECT_EQ(g_calls.count, 15);
  EXPECT_EQ(param[33], 0);
  EXPECT_LE(std::fabs(param[30]), 2 * std::fabs(first_h));
  // Accept with edited values.
  const double xt = x + param[30];
  y[0] = 0.25;
  y[1] = -0.75;
  call(ido, oscillator);
  ASSERT_EQ(ido, 4);
  EXPECT_EQ(x, xt);
  EXPECT_EQ(y[0], 0.25);
  EXPECT_EQ(y[1], -0.75);
  EXPECT_EQ(param[33], 1);
  EXPECT_EQ(param[34], 16);
}

// Step geometry with an exact (zero) error estimate: steps double up to
// HMAX, a remaining interval shorter than 2H is halved, the last step lands
// on XEND; backwards the steps are negative.
TEST_F(PrkProtocol, StepGeometryBackwards) {
  xend = -2.5;
  param[0] = 1.0;  // HINIT
  param[2] = 1.0;  // HMAX
  param[7] = 1;
  int32_t ido = 1;
  const Trace t = drive(ido, zero_rhs);
  EXPECT_EQ(ido, 2);
  EXPECT_EQ(t.trial_x, (std::vector<double>{-1.0, -1.75, -2.5}));
  EXPECT_EQ(t.trial_h, (std::vector<double>{-1.0, -0.75, -0.75}));
  EXPECT_EQ(x, -2.5);
  // The first step of the next interval is at most twice the last one.
  xend = 10.0;
  ido = 2;
  param[2] = 100.0;  // options are read only at the start
  const Trace u = drive(ido, zero_rhs);
  ASSERT_FALSE(u.trial_h.empty());
  EXPECT_EQ(u.trial_h[0], 1.0);  // HMAX of the run still 1
  EXPECT_EQ(param[32], 1.0);
}

struct FirstStep {
  double hinit, hmax, tol, want;
};

TEST_F(PrkProtocol, FirstTrialStep) {
  const FirstStep cases[] = {
      {0.0, 0.0, 1e-6, 2.0 * 0.1},   // HMAX * TOL^(1/6)
      {0.0, 1.0, 1e-12, 1.0 * 0.01},
      {0.3, 0.0, 1e-6, 0.3},         // HINIT
      {5.0, 0.0, 1e-6, 2.0},         // clamped to HMAX
  };
  for (const FirstStep& c : cases) {
    zolm::rkv::prk_state() = zolm::rkv::PrkState{};
    g_calls = Calls{};
    for (double& v : param) v = 0.0;
    x = 0.0;
    xend = 100.0;
    y[0] = 1.0;
    tol = c.tol;
    param[0] = c.hinit;
    param[2] = c.hmax;
    param[7] = 1;
    int32_t ido = 1;
    call(ido, decay);
    EXPECT_NEAR(param[30], c.want, 1e-15) << c.hinit << " " << c.tol;
    int32_t end = 3;
    call(end, decay);
  }
}

TEST_F(PrkProtocol, XendEqualsXTakesOneZeroStep) {
  x = xend = 1.5;
  y[0] = 2.0;
  EXPECT_EQ(start(grow), 2);
  EXPECT_EQ(type(), 0);
  EXPECT_EQ(param[33], 1);
  EXPECT_EQ(param[34], 8);
  EXPECT_EQ(g_calls.count, 8);
  EXPECT_EQ(param[30], 0.0);
  EXPECT_EQ(x, 1.5);
  EXPECT_EQ(y[0], 2.0);
}

// A run started with XEND = X = 0 goes on as a fresh start would: the zero
// step leaves the step size as it was (from 0 the steps would have to
// double from HMIN = 10*TINY, and the step limit would end the run).
TEST_F(PrkProtocol, ContinueAfterAZeroStep) {
  y[0] = 1.0;
  xend = 1.0;
  EXPECT_EQ(start(decay), 2);
  ASSERT_EQ(type(), 0);
  const double fresh_y = y[0], fresh_nstep = param[33], fresh_nfcn = param[34];
  int32_t end = 3;
  call(end, decay);

  x = 0.0;
  xend = 0.0;
  y[0] = 1.0;
  EXPECT_EQ(start(decay), 2);
  xend = 1.0;
  int32_t ido = 2;
  call(ido, decay);
  EXPECT_EQ(type(), 0) << text();
  EXPECT_EQ(ido, 2);
  EXPECT_EQ(x, 1.0);
  EXPECT_NEAR(y[0], std::exp(-1.0), 1e-7);
  EXPECT_EQ(y[0], fresh_y);  // the same steps as the fresh run
  EXPECT_EQ(param[33], fresh_nstep + 1);
  EXPECT_EQ(param[34], fresh_nfcn + 8);
}

TEST_F(PrkProtocol, ScaleBoundsHmaxAndResultsAreWritten) {
  param[8] = 4.0;  // SCALE
  y[0] = 1.0;
  xend = 0.0;
  start(grow);
  EXPECT_EQ(param[32], 0.5);  // HMAX = min(2, 2/SCALE)
  EXPECT_EQ(param[31], 10.0 * std::fmax(2.220446049250313e-16 * 0.0, 2.2250738585072014e-308));
}

TEST_F(PrkProtocol, NormOptionsBelongToTheRun) {
  param[9] = 2.0;    // INORM
  param[10] = 1e-3;  // FLOOR
  y[0] = 1.0;
  start(decay);
  EXPECT_EQ(zolm::rkv::prk_state().norm.inorm, 2);
  EXPECT_EQ(zolm::rkv::prk_state().norm.floor, 1e-3);
  int32_t end = 3;
  call(end, decay);
  for (double& v : param) v = 0.0;
  param[9] = 3.4;  // rounds to 3: accepted, truncated to 3
  start(decay);
  EXPECT_EQ(type(), 0);
  EXPECT_EQ(zolm::rkv::prk_state().norm.inorm, 3);
  EXPECT_EQ(zolm::rkv::prk_state().norm.floor, 1.0);
  call(end, decay);
  for (double& v : param) v = 0.0;
  param[9] = 3.5;  // rounds to 4
  start(decay);
  EXPECT_EQ(type(), 5);
  EXPECT_EQ(code(), 10);
  EXPECT_EQ(text(), "The argument PARAM(10) = INORM = 3.500000000000000D+00.  It must be less than four.");
}

// The function-evaluation limit: MXFCN = 20 stops before the third step of
// a fresh start; after a rejection the next step needs only 7.
TEST_F(PrkProtocol, EvaluationLimit) {
  y[0] = 1.0;
  xend = 100.0;
  param[2] = 0.1;
  param[4] = 20;
  int32_t ido = 1;
  call(ido, decay);
  EXPECT_EQ(type(), 4);
  EXPECT_EQ(code(), 2);
  EXPECT_EQ(text(),
            "Completion of the next step would make the number of function evaluations 24, but only 20 "
            "evaluations are allowed.");
  EXPECT_EQ(param[33], 2);
  EXPECT_EQ(param[34], 16);
  EXPECT_EQ(g_calls.count, 16);
  // The limit counts the whole run: continuing recurs at once.
  ido = 2;
  call(ido, decay);
  EXPECT_EQ(code(), 2);
  EXPECT_EQ(g_calls.count, 16);
}

TEST_F(PrkProtocol, EvaluationLimitAfterARejection) {
  y[0] = 1.0;
  xend = 100.0;
  param[2] = 0.1;
  param[4] = 15;
  param[7] = 1;
  int32_t ido = 1;
  call(ido, decay);
  ASSERT_EQ(ido, 5);
  ido = 6;
  call(ido, decay);  // the next trial needs 7: 15 in all
  ASSERT_EQ(ido, 5);
  EXPECT_EQ(param[34], 15);
  call(ido, decay);  // accepted; the next step would need 8
  EXPECT_EQ(code(), 2);
  EXPECT_NE(text().find("evaluations 23, but only 15 evaluations"), std::string::npos);
}

TEST_F(PrkProtocol, StepLimit) {
  y[0] = 1.0;
  xend = 1.0;
  param[2] = 1e-3;  // HMAX: 1000 steps needed
  EXPECT_EQ(start(decay), 5);  // a step was in progress
  EXPECT_EQ(type(), 4);
  EXPECT_EQ(code(), 3);
  EXPECT_EQ(text(), "Maximum number of steps allowed, 500, used.  The problem may be stiff.");
  EXPECT_EQ(param[33], 500);
  int32_t ido = 2;
  call(ido, decay);
  EXPECT_EQ(code(), 3);
  EXPECT_EQ(param[33], 500);
  int32_t end = 3;
  call(end, decay);

  // A limit that truncates to 0 means none.
  for (double& v : param) v = 0.0;
  x = 0.0;
  y[0] = 1.0;
  param[2] = 1e-3;
  param[3] = 0.5;
  EXPECT_EQ(start(decay), 2);
  EXPECT_EQ(type(), 0);
  EXPECT_GE(param[33], 1000);  // the last steps may halve a short remainder
  EXPECT_LE(param[33], 1004);
  EXPECT_NEAR(y[0], std::exp(-1.0), 1e-12);
  call(end, decay);

  for (double& v : param) v = 0.0;
  x = 0.0;
  y[0] = 1.0;
  param[2] = 1e-3;
  param[3] = 3;
  EXPECT_EQ(start(decay), 5);
  EXPECT_EQ(text(), "Maximum number of steps allowed, 3, used.  The problem may be stiff.");
}

TEST_F(PrkProtocol, ToleranceTooSmall) {
  neq = 2;
  y[0] = 1.0;
  xend = 1.0;
  tol = 1e-300;  // below any roundoff of the error estimate
  EXPECT_EQ(start(oscillator), 6);
  EXPECT_EQ(type(), 4);
  EXPECT_EQ(code(), 1);
  EXPECT_EQ(text(), "Unable to satisfy the error requirement.  TOL = 1.000000000000000-300 may be too small.");
  EXPECT_EQ(param[33], 0);
  EXPECT_EQ(param[31], 10.0 * 2.220446049250313e-16);  // the default HMIN, reached by halving
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y[0], 1.0);
  EXPECT_EQ(y[1], 0.0);
}

TEST_F(PrkProtocol, HminAboveHmax) {
  y[0] = 1.0;
  param[1] = 1.0;
  param[2] = 0.5;
  start(grow);
  EXPECT_EQ(type(), 5);
  EXPECT_EQ(code(), 7);
  EXPECT_EQ(text(), "HMIN = 1.000000000000000D+00 is greater than HMAX = 5.000000000000000D-01.");
}

// A library routine that the host function calls ends with a fatal error:
// the solver returns at once with IDO unchanged, nothing advanced.
void ZOLM_CALL failing(const int32_t* n, const double* x, const double* y, double* f) {
  note(x);
  for (int i = 0; i < *n; ++i) f[i] = y[i];
  if (g_calls.count == 3) {
    zolm::Routine r("HOSTLIB");
    zolm::e1mes(4, 7, "failure inside the host function");
  }
}

TEST_F(PrkProtocol, HostFunctionErrorStopsAtOnce) {
  y[0] = 1.0;
  param[6] = 1;
  int32_t ido = 1;
  call(ido, failing);
  ASSERT_EQ(ido, 4);
  call(ido, failing);
  EXPECT_EQ(ido, 4);
  EXPECT_EQ(type(), 4);
  EXPECT_EQ(code(), 7);
  EXPECT_EQ(g_calls.count, 3);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y[0], 1.0);
  EXPECT_EQ(param[34], 3);
  // The run goes on from where it was.
  ido = 2;
  g_calls.count = 10;
  call(ido, failing);
  EXPECT_EQ(type(), 0);
  EXPECT_EQ(ido, 4);
}

// An F_DIVPAG run on y' = -y (Adams, default norm 0) from 1, driven one
// call at a time; every return's X, Y and statistics kept in order.
struct DecayPagRun {
  int32_t ido = 1;
  const int32_t neq = 1;
  double x = 0.0, xend = 0.0, y[1] = {1.0}, param[50] = {}, a[1] = {};
  const double tol = 1e-9;
  std::vector<double> seen;
  void to(double t) {
    xend = t;
    F_DIVPAG(&ido, &neq, decay, nullptr, a, &x, &xend, &tol, param, y);
    EXPECT_EQ(ido, 2);
    seen.insert(seen.end(), {x, y[0], param[30], param[33], param[34]});
  }
  void end() {
    ido = 3;
    F_DIVPAG(&ido, &neq, decay, nullptr, a, &x, &xend, &tol, param, y);
  }
};

// The norm settings belong to the run: an F_DIVPRK run with norm 2 (FLOOR
// 1.0E-3, relative below |y| = 1 where norm 0 is absolute) continued across
// an F_DIVPAG start with norm 0 steps exactly as it does alone, and the
// F_DIVPAG run gives its own bits too.
TEST_F(PrkProtocol, NormOfAnOpenRunSurvivesAnAdamsBdfStart) {
  DecayPagRun pag_alone;
  pag_alone.to(1.0);
  pag_alone.to(2.0);
  pag_alone.end();
  tol = 1e-8;
  std::vector<double> alone;
  for (bool with_pag : {false, true}) {
    SCOPED_TRACE(with_pag ? "across an F_DIVPAG start" : "alone");
    for (double& p : param) p = 0.0;
    param[9] = 2.0;    // INORM
    param[10] = 1e-3;  // FLOOR
    x = 0.0;
    y[0] = 1.0;
    std::vector<double> seen;
    DecayPagRun pag;
    int32_t ido = 1;
    for (double t : {2.0, 5.0, 9.0}) {
      xend = t;
      call(ido, decay);
      ASSERT_EQ(ido, 2);
      ASSERT_EQ(type(), 0) << text();
      seen.insert(seen.end(), {x, y[0], param[30], param[33], param[34]});
      if (with_pag && t == 2.0) pag.to(1.0);
      if (with_pag && t == 5.0) pag.to(2.0);
    }
    ido = 3;
    call(ido, decay);
    if (with_pag) {
      pag.end();
      EXPECT_EQ(pag.seen, pag_alone.seen);
      EXPECT_EQ(seen, alone);
    } else {
      alone = seen;
    }
  }
}

}  // namespace
}  // namespace prk_test

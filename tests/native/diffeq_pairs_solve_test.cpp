// Integration through divmrk: closed-form problems at the suite's tolerance,
// the first and last steps, output points and continuation, the
// 50000-evaluation warning, the stiffness diagnosis, the step-size failure.
#include <cmath>
#include <string>

#include "diffeq_pairs_fixture.h"

namespace mrk_test {
namespace {

using prk_test::decay;
using prk_test::kepler;
using prk_test::oscillator;

struct ClosedForm {
  const char* name;
  ZOLM_FCN f;
  int32_t n;
  double tend;
  double bound;  // on the largest error of a component at TEND
};

TEST_F(MrkTest, ClosedFormsAtTheSuiteTolerance) {
  // exp(-t); cos/sin over ten radians; the Kepler orbit of eccentricity
  // 0.5 over one period 2 pi (closed form by Kepler's equation).  The
  // bounds are a few TOL: the error per unit step is held below TOL.
  const double two_pi = 8.0 * std::atan(1.0);
  const ClosedForm cases[] = {
      {"decay", decay, 1, 1.0, 1e-9},
      {"oscillator", oscillator, 2, 10.0, 1e-8},
      {"kepler", kepler, 4, two_pi, 5.0 * kTol},
  };
  for (const ClosedForm& c : cases) {
    SCOPED_TRACE(c.name);
    n = c.n;
    t = 0.0;
    tend = c.tend;
    double exact[4] = {};
    if (c.f == decay) {
      y[0] = 1.0;
      exact[0] = std::exp(-tend);
    } else if (c.f == oscillator) {
      y[0] = 1.0;
      y[1] = 0.0;
      exact[0] = std::cos(tend);
      exact[1] = -std::sin(tend);
    } else {
      prk_test::kepler_start(y);
      prk_test::kepler_exact(tend, exact);
    }
    EXPECT_EQ(start(c.f), 2);
    ended(0, 0);
    EXPECT_EQ(t, tend);  // the last step lands exactly on TEND
    for (int i = 0; i < n; ++i) EXPECT_NEAR(y[i], exact[i], c.bound) << i;
    double f[4];
    prk_test::g_calls.count = 0;
    c.f(&n, &t, y, f);
    for (int i = 0; i < n; ++i) EXPECT_EQ(yp[i], f[i]) << "Y' at the point returned";
    int32_t end = 3;
    call(end, c.f);
    EXPECT_EQ(end, 3);
  }
}

TEST_F(MrkTest, FirstStepAndLastStage) {
  // y' = -y on [0, 1]: the first trial step is TOL^(1/8) = 2^-3.25, below
  // (TEND - T)/8; its second stage is at c(2) h = h/18.  Stages of node 1
  // in the last step are evaluated at TEND itself.
  y[0] = 1.0;
  start(decay);
  const auto& xs = g_calls.xs;
  ASSERT_GT(xs.size(), 2u);
  EXPECT_EQ(xs[0], 0.0);
  EXPECT_NEAR(xs[1], std::pow(2.0, -3.25) / 18.0, 1e-17);
  int at_end = 0;
  for (double x : xs) {
    EXPECT_LE(x, 1.0);
    at_end += x == 1.0;
  }
  // stages 12 and 13 and the derivative at the new point
  EXPECT_EQ(at_end, 3);
}

TEST_F(MrkTest, OutputPointsWithIdo2) {
  // Each IDO = 2 starts anew at the point reached, towards the next TEND.
  y[0] = 1.0;
  int32_t ido = 1;
  for (int k = 1; k <= 8; ++k) {
    tend = 0.25 * k;
    call(ido, decay);
    ASSERT_EQ(ido, 2);
    ended(0, 0);
    EXPECT_EQ(t, tend);
    EXPECT_NEAR(y[0], std::exp(-tend), 1e-9);
  }
  // 4 and 6 restart at the point reached too (6 fixes the options again)
  for (int32_t v : {4, 6}) {
    tend += 0.25;
    call(ido = v, decay);
    EXPECT_EQ(ido, 2);
    ended(0, 0);
    EXPECT_EQ(t, tend);
    EXPECT_NEAR(y[0], std::exp(-tend), 1e-9);
  }
  // the same TEND again: T = TEND, nothing integrated, IDO stays 2
  const int before = g_calls.count;
  call(ido, decay);
  EXPECT_EQ(ido, 2);
  ended(5, 5);
  EXPECT_EQ(text(), "T and TEND have been set so that T = TEND = 2.500000000000000D+00.");
  EXPECT_EQ(g_calls.count, before);
}

TEST_F(MrkTest, ManyEvaluationsWarnThenContinue) {
  // cos/sin over 3000 radians costs about 100000 evaluations: the run stops
  // once after 50000 with (3,33), IDO = 5 goes on counting from 0 (no
  // stiffness: the eigenvalues are imaginary).
  n = 2;
  y[0] = 1.0;
  y[1] = 0.0;
  tend = 3000.0;
  int32_t ido = 1;
  call(ido, oscillator);
  EXPECT_EQ(ido, 2);
  ended(3, 33);
  EXPECT_EQ(text(),
            "Approximately 50000 function evaluations have been used to compute the solution since "
            "the integration started or since this message was last printed.");
  EXPECT_LT(t, tend);
  EXPECT_GT(g_calls.count, 50000);
  EXPECT_LT(g_calls.count, 50020);  // the check comes before each step
  EXPECT_NEAR(y[0], std::cos(t), 1e-6);
  int calls = g_calls.count;
  const double t1 = t;
  ido = 5;
  call(ido, oscillator);
  EXPECT_EQ(ido, 2);
  // on to TEND, or a second warning 50000 evaluations later
  if (t != tend) {
    ended(3, 33);
    EXPECT_GT(g_calls.count - calls, 50000);
    calls = g_calls.count;
    call(ido = 5, oscillator);
  }
  ended(0, 0);
  EXPECT_GT(t, t1);
  EXPECT_EQ(t, tend);
  EXPECT_NEAR(y[0], std::cos(tend), 1e-5);
  EXPECT_NEAR(y[1], -std::sin(tend), 1e-5);
  EXPECT_LE(g_calls.count - calls, 50020);
}

TEST_F(MrkTest, ShortContinuationsRaiseTheEfficiencyFlag) {
  // After the 50000-evaluation warning, IDO = 5 calls that each move TEND a
  // little (one step each) count as inefficient once they number at least
  // 100 and a third of the successful steps: (5,18), at the point reached.
  n = 2;
  y[0] = 1.0;
  y[1] = 0.0;
  tend = 3000.0;
  start(oscillator);
  ended(3, 33);
  const int32_t okstp = zolm::mrk::mrk_state().okstp;
  int calls = 0;
  int32_t ido = 2;
  const double t0 = t;
  while (calls < 5000) {
    ++calls;
    tend = t0 + 0.001 * calls;
    call(ido = 5, oscillator);
    if (type() != 0) break;
    ASSERT_EQ(t, tend);
  }
  ended(5, 18);
  EXPECT_EQ(ido, 2);
  EXPECT_EQ(t, t0 + 0.001 * (calls - 1));  // the flag comes before the step
  // Calls 2..k are counted (the first follows a return short of TEND), and
  // each takes about one step: the flag comes near the first k with
  // 3 (k - 1) >= okstp + (k - 1).
  EXPECT_NEAR(calls - 1, okstp / 2.0, 5.0);
  // the run goes on
  call(ido = 5, oscillator);
  ended(0, 0);
  EXPECT_EQ(t, tend);
}

TEST_F(MrkTest, StiffnessDiagnosedAndContinued) {
  // Robertson's kinetics to t = 40: the step size is held by the stability
  // of the pair, and the rest would cost far more than 50000 evaluations.
  n = 3;
  y[0] = 1.0;
  tend = 40.0;
  start(robertson);
  ended(3, 56);
  const std::string m = text();
  EXPECT_EQ(m.rfind("The problem has been diagnosed as stiff.  The the situation persists, it will cost roughly ", 0), 0u) << m;
  EXPECT_NE(m.find(" times as much to reach TEND as it has cost to reach TNOW.  You should probably change to a code intended for stiff problems."), std::string::npos) << m;
  EXPECT_GT(t, 0.1);
  EXPECT_LT(t, tend);
  EXPECT_NEAR(y[0] + y[1] + y[2], 1.0, 1e-14);
  // IDO = 5 continues the same run (no new first step from T), and a TEND
  // short of the set-up's is reached exactly.
  const double t1 = t;
  int32_t ido = 5;
  tend = t1 + 0.01;
  const int before = g_calls.count;
  call(ido, robertson);
  EXPECT_EQ(ido, 2);
  ended(0, 0);
  EXPECT_EQ(t, tend);
  EXPECT_LT(g_calls.count - before, 2000);
  EXPECT_NEAR(y[0] + y[1] + y[2], 1.0, 1e-14);
  // The set-up's TEND can be kept after that: the diagnosis comes again.
  tend = 40.0;
  call(ido = 5, robertson);
  ended(3, 56);
  EXPECT_GT(t, t1 + 0.01);
}

TEST_F(MrkTest, StiffButCheapIsNotReported) {
  // The same kinetics to t = 1: the rest never costs more than 50000
  // evaluations at the average step, so it is integrated to the end.
  n = 3;
  y[0] = 1.0;
  tend = 1.0;
  start(robertson);
  ended(0, 0);
  EXPECT_EQ(t, 1.0);
  EXPECT_NEAR(y[0] + y[1] + y[2], 1.0, 1e-14);
}

TEST_F(MrkTest, StepSizeTooSmall) {
  // y' = y^2 blows up at t = 1: (4,32) names H and the point reached, and
  // the run cannot be continued, only restarted.
  y[0] = 1.0;
  tend = 2.0;
  EXPECT_EQ(start(blow_up), 2);
  ended(4, 32);
  EXPECT_NEAR(t, 1.0, 1e-8);
  EXPECT_LT(t - 1.0, 1e-8);
  EXPECT_EQ(text().rfind("In order to satisfy the error requirement I6MRK would have to use a step size of ", 0), 0u);
  EXPECT_NE(text().find(" at TNOW = 1.0000000"), std::string::npos) << text();
  int32_t ido = 5;
  call(ido, blow_up);
  EXPECT_EQ(ido, 2);
  ended(5, 36);  // (5,13) from the interval integrator, then the statistics
  EXPECT_EQ(zolm::mrk::mrk_state().states[zolm::mrk::kMrkInterval], zolm::mrk::kMrkCatastrophic);
}

TEST_F(MrkTest, NaNFromTheHostEndsInStepFailure) {
  y[0] = 1.0;
  start(nan_after);
  ended(4, 32);
  EXPECT_LE(t, 0.3);
  EXPECT_GT(t, 0.29);
  EXPECT_LT(g_calls.count, 5000);
}

TEST_F(MrkTest, RunAfterRun) {
  // A second run in the process starts afresh: the same bits as the first.
  double first[2] = {};
  for (int run = 0; run < 2; ++run) {
    n = 2;
    t = 0.0;
    tend = 10.0;
    y[0] = 1.0;
    y[1] = 0.0;
    g_calls = prk_test::Calls{};
    start(oscillator);
    ended(0, 0);
    if (run == 0) {
      first[0] = y[0];
      first[1] = y[1];
    } else {
      EXPECT_EQ(y[0], first[0]);
      EXPECT_EQ(y[1], first[1]);
    }
    int32_t end = 3;
    call(end, oscillator);
  }
}

TEST_F(MrkTest, BackwardRunIsControlledAlike) {
  // y' = -y from 1 back to 0: y(0) = e, with the same accuracy and about
  // the same work as forwards.
  y[0] = std::exp(-1.0);
  t = 1.0;
  tend = 0.0;
  start(decay);
  ended(0, 0);
  EXPECT_EQ(t, 0.0);
  EXPECT_NEAR(y[0], 1.0, 1e-9);
  EXPECT_LT(g_calls.count, 80);
}

}  // namespace
}  // namespace mrk_test

// Numerical derivative: closed forms at several scales, the refinement's
// sample pattern and call order, the difference formulas' exactness, the
// failure messages and every argument check.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frame/errors.h"
#include "quadrature/dderiv.h"
#include "quadrature/dderiv_weights.h"
#include "quadrature_multi_util.h"

namespace {

// The function under test and a record of its calls.
double (*g_fn)(double) = nullptr;
std::vector<double> g_args;
bool g_switch_ok = true;

double ZOLM_CALL recorded(const double* x) {
  g_args.push_back(*x);
  if (!qm::user_call_on()) g_switch_ok = false;
  return g_fn(*x);
}

double call_dderiv(double (*fn)(double), int32_t k, double x, double step, double tol) {
  g_fn = fn;
  g_args.clear();
  g_switch_ok = true;
  return F_DDERIV(recorded, &k, &x, &step, &tol);
}

class QmDerivTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    F_INITZOLM();
  }
};

struct Smooth {
  const char* name;
  double (*f)(double);
  double d[3];  // derivatives 1..3 at x
  double x, step, tol;
};

double quartic(double x) { return 3.0 - 2.0 * x + 0.5 * x * x - x * x * x + 0.25 * x * x * x * x; }

}  // namespace

// Orders 1 to 3 of smooth functions reach TOL at several scales of X and
// BGSTEP; no message.
TEST_F(QmDerivTest, SmoothFunctionsReachTolerance) {
  const double e = std::exp(1.0), c7 = std::cos(0.7), s7 = std::sin(0.7);
  const std::vector<Smooth> cases = {
      {"exp at 0", [](double x) { return std::exp(x); }, {1, 1, 1}, 0.0, 0.1, 1e-8},
      {"exp at 1, small step", [](double x) { return std::exp(x); }, {e, e, e}, 1.0, 1e-2, 1e-7},
      {"sin at 0.7", [](double x) { return std::sin(x); }, {c7, -s7, -c7}, 0.7, 0.05, 1e-8},
      {"log at 2", [](double x) { return std::log(x); }, {0.5, -0.25, 0.25}, 2.0, 0.1, 1e-8},
      {"runge at 0.5", [](double x) { return 1.0 / (1.0 + x * x); },
       {-0.64, -0.256, 3.6864}, 0.5, 0.02, 1e-7},
      {"x^5 at 1000, step 10", [](double x) { return x * x * x * x * x * 1e-12; },
       {5.0, 0.02, 6e-5}, 1000.0, 10.0, 1e-9},
      {"sin(1000x) at 1e-3, step 1e-4", [](double x) { return std::sin(1000.0 * x); },
       {1000.0 * std::cos(1.0), -1e6 * std::sin(1.0), -1e9 * std::cos(1.0)}, 1e-3, 1e-4, 1e-8},
  };
  for (const Smooth& c : cases) {
    for (int k = 1; k <= 3; ++k) {
      // TOL relative to the size of the derivative, below 1 as it must be.
      const double tol = std::fmin(c.tol * std::fmax(1.0, std::fabs(c.d[k - 1])), 0.5);
      const double d = call_dderiv(c.f, k, c.x, c.step, tol);
      EXPECT_EQ(qm::last_type(), 0) << c.name << " k=" << k;
      EXPECT_LE(std::fabs(d - c.d[k - 1]), tol) << c.name << " k=" << k << " got " << d;
      EXPECT_TRUE(g_switch_ok);
    }
  }
}

// A quartic: levels 1 and 2 are exact to rounding, so the first derivative
// is accepted at level 2 after 11 + 4 calls, in the pattern's order.
TEST_F(QmDerivTest, QuarticAcceptedAtLevelTwoWithTheSampleOrder) {
  // 4*BGSTEP = 1 makes the abscissae the pattern itself.
  const double d = call_dderiv(quartic, 1, 0.0, 0.25, 1e-6);
  EXPECT_NEAR(d, -2.0, 1e-13);
  EXPECT_EQ(qm::last_type(), 0);
  const std::vector<double> want = {-0.125, 0.125, -0.25, 0.25, -0.375, 0.375, -1.0, -0.5,
                                    0.0,    0.5,   1.0,   -3.0 / 16, 3.0 / 16, -1.0 / 16, 1.0 / 16};
  EXPECT_EQ(g_args, want);
  EXPECT_TRUE(g_switch_ok);
  // Second and third derivative of the same quartic at x = 1.
  EXPECT_NEAR(call_dderiv(quartic, 2, 1.0, 0.25, 1e-6), 1.0 - 6.0 + 3.0, 1e-10);
  EXPECT_NEAR(call_dderiv(quartic, 3, 1.0, 0.25, 1e-6), -6.0 + 6.0, 1e-9);
}

// Every used formula, on the abscissae DD3RIV and DDRFIN build, gives k!
// for t^k and 0 for the other powers up to the degree it is exact for
// (level 1: k + 3; refined levels: n - 1), with the stated symmetry.
TEST_F(QmDerivTest, DifferenceFormulasAreExactForTheirDegree) {
  double xs[zolm::quad::kDdMax], fs[zolm::quad::kDdMax], xs2[zolm::quad::kDdMax],
      fs2[zolm::quad::kDdMax];
  g_fn = [](double) { return 0.0; };
  zolm::quad::dd3riv(recorded, 0.0, 0.25, 11, xs, fs);
  int n = 11;
  for (int level = 1; level <= 6; ++level) {
    ASSERT_EQ(n, zolm::quad::kDdpoints[level - 1]);
    for (int j = 1; j < n; ++j) ASSERT_LT(xs[j - 1], xs[j]) << "level " << level;
    for (int k = 1; k <= 3 && level <= 7 - k; ++k) {
      const double* w = zolm::quad::kDdcoef[k - 1][level - 1];
      const int deg = level == 1 ? k + 3 : n - 1;
      for (int m = 0; m <= deg; ++m) {
        long double s = 0, mag = 0;
        for (int j = 0; j < n; ++j) {
          const long double term = static_cast<long double>(w[j]) * std::pow((long double)xs[j], m);
          s += term;
          mag += std::fabs(term);
        }
        const double want = m == k ? std::tgamma(k + 1.0) : 0.0;
        EXPECT_NEAR(static_cast<double>(s), want, 1e-14 * static_cast<double>(mag) + 1e-15)
            << "level " << level << " k " << k << " m " << m;
      }
      for (int j = 0; j < n; ++j) {
        EXPECT_EQ(w[j], (k % 2 ? -1.0 : 1.0) * w[n - 1 - j]) << "level " << level << " k " << k;
      }
      for (int j = n; j < zolm::quad::kDdMax; ++j) EXPECT_EQ(w[j], 0.0);
    }
    if (level < 6) {
      const int nnew = 2 * n - 9;
      zolm::quad::ddrfin(recorded, n, nnew, xs, xs2, fs2, 0.0, fs, 0.25);
      std::copy(xs2, xs2 + nnew, xs);
      n = nnew;
    }
  }
  // The last pattern: 1/256 .. 34/256, 1/2, 1 and their negatives.
  EXPECT_EQ(xs[36], 0.0);
  EXPECT_EQ(xs[37], 1.0 / 256);
  EXPECT_EQ(xs[70], 34.0 / 256);
  EXPECT_EQ(xs[71], 0.5);
  EXPECT_EQ(xs[72], 1.0);
}

// TOL = 0: the agreement test never passes, the roundoff test stops at
// level 2 and the level-1 estimate comes back with the (3, 2) warning.
TEST_F(QmDerivTest, ZeroToleranceGivesRoundoffWarningAndLevelOneEstimate) {
  const double d = call_dderiv(quartic, 1, 0.0, 0.25, 0.0);
  EXPECT_NEAR(d, -2.0, 1e-13);
  EXPECT_EQ(qm::last_type(), 3);
  EXPECT_EQ(qm::last_code(), 2);
  EXPECT_EQ(g_args.size(), 15u);
  F_FREEZOLM();
  EXPECT_TRUE(qm::log_has(log_text(),
      "WARNING ERROR 2 from DDERIV.  Roundoff error may become dominant with BGSTEP = "
      "2.500000000000000D-01 and TOL = 0.000000000000000D+00.  Increase precision, increase "
      "TOL and/or change BGSTEP. The last approximation is returned."))
      << log_text();
}

// A tiny step: roundoff dominates before the estimates agree.
TEST_F(QmDerivTest, TinyStepPostsRoundoff) {
  const double d = call_dderiv([](double x) { return std::exp(x); }, 2, 0.0, 1e-6, 1e-9);
  EXPECT_EQ(qm::last_type(), 3);
  EXPECT_EQ(qm::last_code(), 2);
  EXPECT_TRUE(std::isfinite(d));
}

// |x| has no second derivative at 0: the estimates grow as the spacing
// shrinks, (4, 1) names X and the result is NaN.  (The symmetric first
// derivative formula gives 0 for it, and agrees.)
TEST_F(QmDerivTest, NoDerivativeGivesFatalAndNaN) {
  const double d = call_dderiv([](double x) { return std::fabs(x); }, 2, 0.0, 1.0, 1e-6);
  EXPECT_TRUE(std::isnan(d));
  EXPECT_EQ(qm::last_type(), 4);
  EXPECT_EQ(qm::last_code(), 1);
  EXPECT_EQ(g_args.size(), 11u + 4 + 6 + 10 + 18);  // all four refinements of order 2
  F_FREEZOLM();
  EXPECT_TRUE(qm::log_has(log_text(),
      "FATAL ERROR 1 from DDERIV.  Unable to achieve desired tolerance. Increase precision, "
      "increase TOL = 1.000000000000000D-06 and/or change BGSTEP = 1.000000000000000D+00.  If "
      "this error continues the function may not have a derivative at X = "
      "0.000000000000000D+00"))
      << log_text();
}

// Non-finite samples propagate; the routine ends with a message, not a crash.
TEST_F(QmDerivTest, NaNSamplesEndWithAMessage) {
  const double d = call_dderiv([](double) { return std::numeric_limits<double>::quiet_NaN(); }, 1,
                               0.0, 1.0, 1e-6);
  EXPECT_TRUE(std::isnan(d));
  EXPECT_GE(qm::last_type(), 3);
}

// Every argument check: its code and text, F not called, the result NaN.
TEST_F(QmDerivTest, ArgumentChecks) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = INFINITY;
  struct Case {
    int32_t k;
    double x, step, tol;
    int code;
    const char* text;
  };
  const std::vector<Case> cases = {
      {0, 0, 1, 1e-3, 1, "The order of the derivative desired KORDER = 0.  It must be either 1, 2, or 3."},
      {4, 0, 1, 1e-3, 1, "KORDER = 4."},
      {1, 0, 0, 1e-3, 2, "The beginning step size BGSTEP = 0.000000000000000D+00.  It must be greater than 0."},
      {1, 0, -1, 1e-3, 2, "BGSTEP = -1.000000000000000D+00."},
      {1, 0, nan, 1e-3, 2, "BGSTEP = NaN.  It must be greater than 0."},
      {1, 0, 1, -1e-3, 3, "The tolerance desired TOL = -1.000000000000000D-03.  It must be at least zero."},
      {1, 0, 1, nan, 3, "TOL = NaN.  It must be at least zero."},
      {1, 0, 1, 1.0, 4, "The tolerance desired TOL = 1.000000000000000D+00.  When TOL is greater than or equal to one, zero can always be returned as an answer."},
      {1, 0, 1, inf, 4, "TOL = Infinity."},
      {1, 0, inf, 1e-3, 5, "The beginning step size BGSTEP = Infinity.  It must be finite."},
      {1, nan, 1, 1e-3, 6, "The point X = NaN.  It must be finite."},
      {1, -inf, 1, 1e-3, 6, "The point X = -Infinity.  It must be finite."},
  };
  for (const Case& c : cases) {
    zolm::frame::log_close_delete();
    zolm::frame::log_open();
    const double d = call_dderiv([](double x) { return x; }, c.k, c.x, c.step, c.tol);
    EXPECT_TRUE(std::isnan(d)) << c.text;
    EXPECT_TRUE(g_args.empty()) << c.text;
    EXPECT_EQ(qm::last_type(), 5) << c.text;
    EXPECT_EQ(qm::last_code(), c.code) << c.text;
    zolm::frame::log_close_keep();
    const std::string log = log_text();
    EXPECT_TRUE(qm::log_has(log, "TERMINAL ERROR " + std::to_string(c.code) + " from DDERIV."))
        << log;
    EXPECT_TRUE(qm::log_has(log, c.text)) << log;
  }
  // All failing checks are posted; the last one decides the code.
  const double d = call_dderiv([](double x) { return x; }, 9, 0.0, -1.0, 2.0);
  EXPECT_TRUE(std::isnan(d));
  EXPECT_EQ(qm::last_code(), 4);
}

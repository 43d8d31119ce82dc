// Iterated two-dimensional quadrature: regions between two curves with
// closed-form integrals, the call order of F, G and H and the user-call
// switch, the inner and outer messages, every argument check and the
// storage failure.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "quadrature/dtwodq.h"
#include "frame/workspace.h"
#include "quadrature_multi_util.h"

namespace {

// The problem under test and a record of the calls.
std::function<double(double, double)> g_f;
std::function<double(double)> g_g, g_h;
std::string g_calls;  // one letter per call: F, G, H (only while recording)
bool g_record = false;
long g_nf = 0, g_ng = 0, g_nh = 0;
bool g_switch_ok = true;

double ZOLM_CALL fxy(const double* x, const double* y) {
  ++g_nf;
  if (g_record) g_calls += 'F';
  if (!qm::user_call_on()) g_switch_ok = false;
  return g_f(*x, *y);
}
double ZOLM_CALL gx(const double* x) {
  ++g_ng;
  if (g_record) g_calls += 'G';
  if (qm::user_call_on()) g_switch_ok = false;
  return g_g(*x);
}
double ZOLM_CALL hx(const double* x) {
  ++g_nh;
  if (g_record) g_calls += 'H';
  if (qm::user_call_on()) g_switch_ok = false;
  return g_h(*x);
}

struct Out {
  double result = -7.0, esterr = -7.0;
};

Out run(double a, double b, double errabs, double errrel, int32_t irule) {
  g_nf = g_ng = g_nh = 0;
  g_calls.clear();
  g_switch_ok = true;
  Out o;
  F_DTWODQ(fxy, &a, &b, gx, hx, &errabs, &errrel, &irule, &o.result, &o.esterr);
  return o;
}

class QmTwoDTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    F_INITZOLM();
  }
  void TearDown() override {
    zolm::frame::fail_work_request(0);
    FrameTest::TearDown();
  }
};

struct Region {
  const char* name;
  double a, b;
  std::function<double(double)> g, h;
  std::function<double(double, double)> f;
  double truth;
};

}  // namespace

// Regions between two curves: the true error is within the tolerance for
// every rule, and the estimate bounds it.
TEST_F(QmTwoDTest, RegionsBetweenCurvesReachTolerance) {
  const double e = std::exp(1.0), pi = std::acos(-1.0);
  const auto circle_lo = [](double x) { return -std::sqrt(std::fmax(0.0, 1 - x * x)); };
  const auto circle_hi = [](double x) { return std::sqrt(std::fmax(0.0, 1 - x * x)); };
  const std::vector<Region> cases = {
      {"disc, x^2 + y^2", -1, 1, circle_lo, circle_hi,
       [](double x, double y) { return x * x + y * y; }, pi / 2},
      {"triangle, exp(x + y)", 0, 1, [](double) { return 0.0; }, [](double x) { return x; },
       [](double x, double y) { return std::exp(x + y); }, (e - 1) * (e - 1) / 2},
      {"triangle reversed (B < A)", 1, 0, [](double) { return 0.0; }, [](double x) { return x; },
       [](double x, double y) { return std::exp(x + y); }, -(e - 1) * (e - 1) / 2},
      {"G > H for x > 1/2, x*y", 0, 1, [](double x) { return x; }, [](double x) { return 1 - x; },
       [](double x, double y) { return x * y; }, -1.0 / 12},
      {"parabola band, cos(x) sin(y)", -1, 2, [](double x) { return x * x; },
       [](double x) { return x * x + 1; },
       [](double x, double y) { return std::cos(x) * std::sin(y); },
       // /usr/bin/python3 tools/quadrature_multi_ref.py (mpmath, 30 digits)
       1.286310436349577558518342},
  };
  for (const Region& c : cases) {
    g_f = c.f;
    g_g = c.g;
    g_h = c.h;
    for (int32_t rule = 1; rule <= 6; ++rule) {
      const double errrel = 1e-10;
      const Out o = run(c.a, c.b, 0.0, errrel, rule);
      EXPECT_EQ(qm::last_type(), 0) << c.name << " rule " << rule;
      EXPECT_LE(std::fabs(o.result - c.truth), errrel * std::fabs(c.truth))
          << c.name << " rule " << rule << " got " << o.result;
      EXPECT_LE(std::fabs(o.result - c.truth), o.esterr + 1e-15) << c.name << " rule " << rule;
      EXPECT_TRUE(g_switch_ok);
    }
  }
}

// One outer rule application with rule 6 on a polynomial: G and H 61 times
// each, 61 inner integrations of 61 evaluations of F; at each node G, then
// H, then the inner integration.
TEST_F(QmTwoDTest, CallOrderAndCounts) {
  g_f = [](double x, double y) { return 1 + x * y; };
  g_g = [](double) { return 0.0; };
  g_h = [](double x) { return 1 + x; };
  g_record = true;
  const Out o = run(0, 1, 1e-10, 0.0, 6);
  g_record = false;
  EXPECT_EQ(qm::last_type(), 0);
  EXPECT_NEAR(o.result, 1.5 + (0.5 + 2.0 / 3 + 0.25) / 2, 1e-13);
  EXPECT_EQ(g_ng, 61);
  EXPECT_EQ(g_nh, 61);
  EXPECT_EQ(g_nf, 61 * 61);
  const std::string node = "GH" + std::string(61, 'F');
  std::string want;
  for (int i = 0; i < 61; ++i) want += node;
  EXPECT_EQ(g_calls, want);
  EXPECT_TRUE(g_switch_ok);
}

// A = B: the outer half-length is 0, so the result and the estimate are 0.
// The inner tolerances are infinite (also for ERRABS = 0, where 0/0 would
// make them NaN), so each of the 21 inner integrations stops after one
// application of the 21-point rule instead of running to 250 subintervals.
TEST_F(QmTwoDTest, EmptyOuterInterval) {
  g_f = [](double x, double y) { return std::exp(x * y); };
  g_g = [](double) { return 0.0; };
  g_h = [](double) { return 1.0; };
  for (double errabs : {1e-8, 0.0}) {
    const Out o = run(0.5, 0.5, errabs, 1e-8, 2);
    EXPECT_EQ(o.result, 0.0) << errabs;
    EXPECT_EQ(o.esterr, 0.0) << errabs;
    EXPECT_EQ(qm::last_type(), 0) << errabs;
    EXPECT_EQ(g_ng, 21) << errabs;
    EXPECT_EQ(g_nf, 21 * 21) << errabs;
  }
}

// Inner integrations that reach the subinterval limit report (4, 1) with
// the inner text; every call reports it, not only the first in the process.
TEST_F(QmTwoDTest, InnerLimitReportedOnEveryCall) {
  g_f = [](double, double y) { return std::sin(2000.0 * y); };
  g_g = [](double) { return 0.0; };
  g_h = [](double) { return 1.0; };
  for (int call = 0; call < 2; ++call) {
    zolm::frame::log_close_delete();
    zolm::frame::log_open();
    const Out o = run(0, 1, 1e-12, 0.0, 1);
    EXPECT_EQ(qm::last_type(), 4) << call;
    EXPECT_EQ(qm::last_code(), 1) << call;
    EXPECT_NEAR(o.result, (1 - std::cos(2000.0)) / 2000.0, 1e-6);
    zolm::frame::log_close_keep();
    EXPECT_TRUE(qm::log_has(log_text(),
        "FATAL ERROR 1 from DTWODQ.  The maximum number of subintervals allowed MAXSUB = 250 has "
        "been reached.  Use dT2ODQ and increase MAXSUB.  Dimension adjustments may be "
        "necessary."))
        << log_text();
  }
}

// The outer limit: an outer integrand with a jump in every bisection.
TEST_F(QmTwoDTest, OuterLimitMessage) {
  g_f = [](double x, double) { return std::sin(3000.0 * x); };
  g_g = [](double) { return 0.0; };
  g_h = [](double) { return 1.0; };
  const Out o = run(0, 1, 1e-12, 0.0, 1);
  EXPECT_NEAR(o.result, (1 - std::cos(3000.0)) / 3000.0, 1e-6);
  EXPECT_EQ(qm::last_type(), 4);
  EXPECT_EQ(qm::last_code(), 1);
  F_FREEZOLM();
  EXPECT_TRUE(qm::log_has(log_text(), "MAXSUB = 250 has been reached.  Use DT2ODQ and increase"))
      << log_text();
}

// Every argument check of DT2ODQ: code and text, nothing called, results
// untouched; ERRREL = 0.5 with ERRABS = 0 is accepted.
TEST_F(QmTwoDTest, ArgumentChecks) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = INFINITY;
  g_f = [](double, double) { return 1.0; };
  g_g = [](double) { return 0.0; };
  g_h = [](double) { return 1.0; };
  struct Case {
    double a, b, ea, er;
    int32_t irule, maxsub;
    int code;
    const char* text;
  };
  const std::vector<Case> cases = {
      {0, 1, 1e-6, 0, 1, 0, 1, "The maximum number of subintervals MAXSUB = 0.  It must be at least 1."},
      {0, 1, 1e-6, 0, 0, 250, 2, "The quadrature rule IRULE = 0.  It must be in the range 1 to 6."},
      {0, 1, 1e-6, 0, 7, 250, 2, "IRULE = 7."},
      {0, 1, -1, 0, 1, 250, 3, "The absolute error desired ERRABS = -1.000000000000000D+00.  It must be at least zero."},
      {0, 1, 0, -1, 1, 250, 4, "The relative error desired ERRREL = -1.000000000000000D+00.  It must be at least zero."},
      {0, 1, 0, 0, 1, 250, 5, "The error tolerance arguments ERRABS and ERRREL are both equal to zero.  At least one of them must be greater than zero."},
      {0, 1, 0, 1, 1, 250, 6, "The relative error desired ERRREL = 1.000000000000000D+00.  When ERRREL is greater than or equal to one, zero can always be returned as an answer."},
      {0, inf, 1e-6, 0, 1, 250, 7, "The limits of integration A = 0.000000000000000D+00 and B = Infinity.  Both must be finite."},
      {nan, 1, 1e-6, 0, 1, 250, 7, "A = NaN"},
      {0, 1, nan, 1e-3, 1, 250, 8, "The error tolerances ERRABS = NaN and ERRREL = 1.000000000000000D-03.  Neither may be NaN."},
  };
  std::vector<double> l(1000), r(1000), s(1000), er(1000), wk(4000);
  std::vector<int32_t> ord(1000), iwk(1000);
  for (const Case& c : cases) {
    zolm::frame::log_close_delete();
    zolm::frame::log_open();
    g_nf = g_ng = g_nh = 0;
    Out o;
    int32_t nfeval = -1, nsubs = -1;
    {
      zolm::Routine host("DTWODQ");  // the level the export would give
      zolm::quad::dt2odq(fxy, c.a, c.b, gx, hx, c.ea, c.er, c.irule, o.result, o.esterr,
                         c.maxsub, nfeval, nsubs, l.data(), r.data(), s.data(), er.data(),
                         ord.data(), wk.data(), iwk.data());
    }
    EXPECT_EQ(g_nf + g_ng + g_nh, 0) << c.text;
    EXPECT_EQ(o.result, -7.0);
    EXPECT_EQ(o.esterr, -7.0);
    EXPECT_EQ(qm::last_type(), 5) << c.text;
    EXPECT_EQ(qm::last_code(), c.code) << c.text;
    zolm::frame::log_close_keep();
    const std::string log = log_text();
    EXPECT_TRUE(qm::log_has(log, "TERMINAL ERROR " + std::to_string(c.code) + " from DT2ODQ."))
        << log;
    EXPECT_TRUE(qm::log_has(log, c.text)) << log;
  }
  const Out o = run(0, 1, 0.0, 0.5, 1);
  EXPECT_EQ(qm::last_type(), 0);
  EXPECT_NEAR(o.result, 1.0, 1e-14);
  // Through the export: the check belongs to DT2ODQ's level.
  run(0, 1, 0.0, 0.0, 1);
  EXPECT_EQ(qm::last_type(), 5);
  EXPECT_EQ(qm::last_code(), 5);
}

// A failed list request (the seven lists come in one): (5, 2) from DTWODQ,
// nothing computed.
TEST_F(QmTwoDTest, StorageFailure) {
  g_f = [](double, double) { return 1.0; };
  g_g = [](double) { return 0.0; };
  g_h = [](double) { return 1.0; };
  zolm::frame::fail_work_request(1);
  const Out o = run(0, 1, 1e-6, 0.0, 1);
  EXPECT_EQ(o.result, -7.0);
  EXPECT_EQ(g_nf + g_ng + g_nh, 0);
  EXPECT_EQ(qm::last_type(), 5);
  EXPECT_EQ(qm::last_code(), 2);
  zolm::frame::fail_work_request(0);
  F_FREEZOLM();
  EXPECT_TRUE(qm::log_has(log_text(),
      "TERMINAL ERROR 2 from DTWODQ.  The required storage cannot be allocated.  The workspace "
      "allocation is based on MAXSUB = 250."))
      << log_text();
}

// An inverse square root peak in y: the inner subdivision becomes too fine
// near it and the inner (3, 3) message names the inner subinterval with the
// largest error, which holds the peak.
TEST_F(QmTwoDTest, InnerDegradedPrecision) {
  g_f = [](double, double y) { return 1.0 / std::sqrt(std::fabs(y - 1.0 / 3.0)); };
  g_g = [](double) { return 0.0; };
  g_h = [](double) { return 1.0; };
  const Out o = run(0, 1, 1e-300, 1e-13, 1);
  EXPECT_NEAR(o.result, 2.0 * (std::sqrt(1.0 / 3.0) + std::sqrt(2.0 / 3.0)), 1e-6);
  EXPECT_EQ(qm::last_type(), 3);
  EXPECT_EQ(qm::last_code(), 3);
  F_FREEZOLM();
  const std::string log = log_text();
  EXPECT_TRUE(qm::log_has(log,
      "WARNING ERROR 3 from DTWODQ.  Precision is degraded due to too fine a subdivision "
      "relative to the requested tolerance.  This may be due to bad integrand behavior in the "
      "interval (3.33333333333"))
      << log;
  // The interval around the peak, a few spacings of 1/3 wide.
  const std::string sq = qm::squash(log);
  const size_t at = sq.find("interval(");
  ASSERT_NE(at, std::string::npos);
  auto num = [&](size_t pos) {  // d.ddddddddddddddddD-ee
    std::string t = sq.substr(pos, 21);
    t[17] = 'e';
    return std::stod(t);
  };
  const double lo = num(at + 9), hi = num(at + 31);
  EXPECT_LT(lo, 1.0 / 3.0);
  EXPECT_GT(hi, 1.0 / 3.0);
  EXPECT_LT(hi - lo, 1e-12);
}

// Box quadrature: separable integrands with closed-form values in 1, 2, 5
// and 20 dimensions, the stage budget at its boundaries, the point order,
// degenerate and reversed boxes, the messages and every argument check.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "quadrature/dqand.h"
#include "quadrature/gauss_legendre.h"
#include "quadrature_multi_util.h"

namespace {

double (*g_fn)(int, const double*) = nullptr;
long g_calls = 0;
bool g_switch_ok = true;
const int32_t* g_n_addr = nullptr;
bool g_n_addr_ok = true;
std::vector<std::vector<double>> g_points;  // first points, when recording
size_t g_keep = 0;

double ZOLM_CALL box_fn(const int32_t* n, const double* x) {
  ++g_calls;
  if (!qm::user_call_on()) g_switch_ok = false;
  if (n != g_n_addr) g_n_addr_ok = false;
  if (g_points.size() < g_keep) g_points.emplace_back(x, x + *n);
  return g_fn(*n, x);
}

struct Out {
  double result, esterr;
};

Out run(double (*fn)(int, const double*), int32_t n, const std::vector<double>& a,
        const std::vector<double>& b, double errabs, double errrel, int32_t maxfcn,
        double init = -7.0) {
  g_fn = fn;
  g_calls = 0;
  g_switch_ok = g_n_addr_ok = true;
  g_n_addr = &n;
  g_points.clear();
  Out o{init, init};
  F_DQAND(box_fn, &n, a.data(), b.data(), &errabs, &errrel, &maxfcn, &o.result, &o.esterr);
  return o;
}

class QmBoxTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    F_INITZOLM();
  }
};

double prod_exp(int n, const double* x) {
  double s = 0;
  for (int i = 0; i < n; ++i) s += x[i];
  return std::exp(s);
}
double prod_cubic(int n, const double* x) {  // degree 3 in each variable
  double p = 1;
  for (int i = 0; i < n; ++i) p *= 1.0 + x[i] + x[i] * x[i] * x[i];
  return p;
}

}  // namespace

// The tables hold the rules of 2, 4, ..., 256 points at the published
// sample entries; each rule's weights add up to 2.
TEST(QmBoxTables, SampleEntriesAndWeightSums) {
  using zolm::quad::kGlNode;
  using zolm::quad::kGlWght;
  EXPECT_EQ(kGlNode[0], 0.5773502691896257);
  EXPECT_EQ(kGlWght[0], 1.0);
  EXPECT_EQ(kGlNode[1], 0.8611363115940526);
  EXPECT_EQ(kGlNode[2], 0.33998104358485626);
  EXPECT_EQ(kGlWght[1], 0.34785484513745385);
  EXPECT_EQ(kGlWght[2], 0.6521451548625461);
  EXPECT_EQ(kGlNode[127], 0.9999560500189922);
  EXPECT_EQ(kGlWght[127], 0.00011278901782227218);
  for (int n = 2; n <= 256; n *= 2) {
    double s = 0;
    for (int j = n / 2 - 1; j < n - 1; ++j) s += 2 * kGlWght[j];
    EXPECT_NEAR(s, 2.0, 1e-14) << n;
  }
}

// Separable integrands with known values reach the tolerance.
TEST_F(QmBoxTest, SeparableIntegralsReachTolerance) {
  const double e1 = std::exp(1.0) - 1.0;
  struct Case {
    int32_t n;
    double lo, hi, truth, errrel;
    int32_t maxfcn;  // at most 256^N, so no (3, 1) warning
  };
  const std::vector<Case> cases = {
      {1, 0.0, 1.0, e1, 1e-12, 200},
      {2, -1.0, 2.0, std::pow(std::exp(2.0) - std::exp(-1.0), 2), 1e-12, 65536},
      {5, 0.0, 1.0, std::pow(e1, 5), 1e-10, 2000000000},
  };
  for (const Case& c : cases) {
    const Out o = run(prod_exp, c.n, std::vector<double>(c.n, c.lo), std::vector<double>(c.n, c.hi),
                      0.0, c.errrel, c.maxfcn);
    EXPECT_EQ(qm::last_type(), 0) << c.n;
    EXPECT_LE(std::fabs(o.result - c.truth), c.errrel * c.truth) << c.n;
    EXPECT_LE(o.esterr, c.errrel * std::fabs(o.result)) << c.n;
    EXPECT_TRUE(g_switch_ok);
    EXPECT_TRUE(g_n_addr_ok);
  }
  // Mixed limits and a reversed coordinate: cos(x) cos(y) over
  // [0, 1] x [2, -1] is -sin(1) (sin(2) + sin(1)).
  const Out o = run([](int, const double* x) { return std::cos(x[0]) * std::cos(x[1]); }, 2,
                    {0.0, 2.0}, {1.0, -1.0}, 1e-12, 0.0, 65536);
  EXPECT_EQ(qm::last_type(), 0);
  EXPECT_NEAR(o.result, -std::sin(1.0) * (std::sin(2.0) + std::sin(1.0)), 1e-12);
}

// Degree 3 per variable: stages 1 and 2 agree to rounding, the run ends
// after 2^N + 4^N evaluations with a tiny estimate.
TEST_F(QmBoxTest, CubicsEndAfterTwoStages) {
  for (int32_t n : {1, 3, 5}) {
    const Out o = run(prod_cubic, n, std::vector<double>(n, 0.0), std::vector<double>(n, 1.0),
                      1e-10, 0.0, n == 1 ? 256 : 10000000);
    EXPECT_EQ(qm::last_type(), 0);
    EXPECT_EQ(g_calls, (1L << n) + (1L << 2 * n));
    EXPECT_NEAR(o.result, std::pow(1.75, n), 1e-13 * std::pow(1.75, n));
    EXPECT_LE(o.esterr, 1e-13 * o.result);
  }
}

// 20 dimensions: only the 2-point stage fits any budget, so the result is
// that stage's (exact for cubics) with (4, 2) and ESTERR untouched.
TEST_F(QmBoxTest, TwentyDimensionsRunOneStage) {
  const int32_t n = 20;
  const Out o = run(prod_cubic, n, std::vector<double>(n, 0.0), std::vector<double>(n, 1.0), 1e-6,
                    0.0, 2147483647);
  EXPECT_EQ(g_calls, 1L << 20);
  EXPECT_NEAR(o.result, std::pow(1.75, 20), 1e-10 * std::pow(1.75, 20));
  EXPECT_EQ(o.esterr, -7.0);
  EXPECT_EQ(qm::last_type(), 4);
  EXPECT_EQ(qm::last_code(), 2);
  F_FREEZOLM();
  EXPECT_TRUE(qm::log_has(log_text(),
      "FATAL ERROR 2 from DQAND.  After MAXFCN = 2147483647 function evaluations, convergence "
      "has not occured."));
}

// Budget boundaries: stage k runs only when (2n)^N / (2^N - 1) <= MAXFCN.
TEST_F(QmBoxTest, BudgetBoundaries) {
  const double two_point = std::exp(0.5 - 0.5 / std::sqrt(3.0)) / 2 + std::exp(0.5 + 0.5 / std::sqrt(3.0)) / 2;
  struct Case {
    int32_t n, maxfcn;
    long calls;
    bool esterr_set;
  };
  const std::vector<Case> cases = {
      {1, 3, 0, false}, {1, 4, 2, false}, {1, 7, 2, false}, {1, 8, 6, true},
      {2, 5, 0, false}, {2, 6, 4, false}, {2, 21, 4, false}, {2, 22, 20, true},
  };
  for (const Case& c : cases) {
    const Out o = run(prod_exp, c.n, std::vector<double>(c.n, 0.0), std::vector<double>(c.n, 1.0),
                      0.0, 1e-15, c.maxfcn);
    EXPECT_EQ(g_calls, c.calls) << c.n << " " << c.maxfcn;
    EXPECT_EQ(qm::last_type(), 4);
    EXPECT_EQ(qm::last_code(), 2);
    EXPECT_EQ(o.esterr != -7.0, c.esterr_set) << c.n << " " << c.maxfcn;
    if (c.calls == 0) EXPECT_EQ(o.result, 0.0);
    if (c.n == 1 && c.calls == 2) EXPECT_NEAR(o.result, two_point, 1e-15);
  }
}

// MAXFCN above 256^N: the (3, 1) warning; the run goes on with the
// caller's budget, so the 256-point stage is reached (510 evaluations).
TEST_F(QmBoxTest, LargeBudgetWarnsAndReachesTheLastStage) {
  const Out o = run([](int, const double* x) { return std::sqrt(x[0]); }, 1, {0.0}, {1.0}, 0.0,
                    1e-15, 1000);
  EXPECT_EQ(g_calls, 510);
  EXPECT_EQ(qm::last_type(), 4);  // sqrt is not integrated to 1e-15: (4, 2) replaces (3, 1)
  EXPECT_NEAR(o.result, 2.0 / 3.0, 1e-6);
  run(prod_exp, 1, {0.0}, {1.0}, 0.0, 1e-10, 300);
  EXPECT_EQ(qm::last_type(), 3);
  EXPECT_EQ(qm::last_code(), 1);
  F_FREEZOLM();
  EXPECT_TRUE(qm::log_has(log_text(),
      "WARNING ERROR 1 from DQAND.  The maximum number of function evaluations MAXFCN = 300,  "
      "N = 1.  MAXFCN was greater than 256**N.  It is reset to 256**N."));
}

// Points in odometer order, first coordinate fastest, lowest abscissa first.
TEST_F(QmBoxTest, PointOrder) {
  g_keep = 5;
  run(prod_exp, 2, {0.0, 10.0}, {2.0, 12.0}, 0.0, 1e-3, 100);
  g_keep = 0;
  const double r = 1.0 / std::sqrt(3.0);
  ASSERT_GE(g_points.size(), 5u);
  const std::vector<std::vector<double>> want = {
      {1 - r, 11 - r}, {1 + r, 11 - r}, {1 - r, 11 + r}, {1 + r, 11 + r}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(g_points[i][0], want[i][0], 1e-15);
    EXPECT_NEAR(g_points[i][1], want[i][1], 1e-14);
  }
  EXPECT_LT(g_points[4][0], g_points[1][0] - 0.5);  // stage 2 starts near A again
}

// A flat coordinate: every stage is 0, the run ends after stage 2.
TEST_F(QmBoxTest, DegenerateBoxGivesZero) {
  const Out o = run(prod_exp, 3, {0.0, 1.0, 0.0}, {1.0, 1.0, 1.0}, 1e-10, 0.0, 100000);
  EXPECT_EQ(o.result, 0.0);
  EXPECT_EQ(o.esterr, 0.0);
  EXPECT_EQ(qm::last_type(), 0);
  EXPECT_EQ(g_calls, 8 + 64);
}

// Every argument check: code, text, no evaluation, results untouched.
TEST_F(QmBoxTest, ArgumentChecks) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = INFINITY;
  struct Case {
    int32_t n;
    double ea, er;
    int32_t maxfcn;
    double a1;
    int code;
    const char* text;
  };
  const std::vector<Case> cases = {
      {0, 1e-6, 0, 100, 0, 1, "The dimension of the hyper-rectangle N = 0.  N must be greater than zero and less than or equal to twenty."},
      {21, 1e-6, 0, 100, 0, 1, "N = 21."},
      {2, -1, 0, 100, 0, 2, "The absolute error desired ERRABS = -1.000000000000000D+00.  It must be at least zero."},
      {2, nan, 1e-3, 100, 0, 8, "The error tolerances ERRABS = NaN and ERRREL = 1.000000000000000D-03.  Neither may be NaN."},
      {2, 0, -1, 100, 0, 3, "The relative error desired ERRREL = -1.000000000000000D+00.  It must be at least zero."},
      {2, 1e-3, nan, 100, 0, 8, "ERRREL = NaN."},
      {2, 0, 0, 100, 0, 4, "The error tolerance arguments ERRABS and ERRREL are both equal to zero.  At least one of them must be greater than zero."},
      {2, 0, 1, 100, 0, 5, "The relative error desired ERRREL = 1.000000000000000D+00.  When ERRREL is greater than or equal to one, zero can always be returned as an answer."},
      {2, 1e-3, 0, 0, 0, 6, "The maximum number of function evaluations MAXFCN = 0.  It must be greater than zero."},
      {2, 1e-3, 0, 100, nan, 7, "The limits of coordinate 1 are A = NaN and B = 1.000000000000000D+00.  Both must be finite."},
      {2, 1e-3, 0, 100, -inf, 7, "A = -Infinity"},
  };
  for (const Case& c : cases) {
    zolm::frame::log_close_delete();
    zolm::frame::log_open();
    std::vector<double> a(std::max(c.n, 1), 0.0), b(std::max(c.n, 1), 1.0);
    a[0] = c.a1;
    const Out o = run(prod_exp, c.n, a, b, c.ea, c.er, c.maxfcn);
    EXPECT_EQ(g_calls, 0) << c.text;
    EXPECT_EQ(o.result, -7.0);
    EXPECT_EQ(o.esterr, -7.0);
    EXPECT_EQ(qm::last_type(), 5) << c.text;
    EXPECT_EQ(qm::last_code(), c.code) << c.text;
    zolm::frame::log_close_keep();
    const std::string log = log_text();
    EXPECT_TRUE(qm::log_has(log, "TERMINAL ERROR " + std::to_string(c.code) + " from DQAND."))
        << log;
    EXPECT_TRUE(qm::log_has(log, c.text)) << log;
  }
}

TEST(QmBoxFill, Ifillv) {
  int32_t v[7] = {9, 9, 9, 9, 9, 9, 9};
  zolm::quad::ifillv(3, 4, v, 2);
  EXPECT_EQ(std::vector<int32_t>(v, v + 7), (std::vector<int32_t>{4, 9, 4, 9, 4, 9, 9}));
  zolm::quad::ifillv(0, 1, v, 1);
  EXPECT_EQ(v[0], 4);
}

// Spline construction: polynomials that each end condition must reproduce,
// the independent not-a-knot reference, and the argument checks.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "functions/spline.h"
#include "functions_spline_fixture.h"

namespace {

// p(x) = c0 + c1 x + c2 x^2 + c3 x^3 and its derivatives.
struct Poly {
  double c0, c1, c2, c3;
  double d(int k, double x) const {
    switch (k) {
      case 0: return c0 + x * (c1 + x * (c2 + x * c3));
      case 1: return c1 + x * (2 * c2 + x * 3 * c3);
      case 2: return 2 * c2 + 6 * c3 * x;
      case 3: return 6 * c3;
      default: return 0.0;
    }
  }
};

struct Built {
  std::vector<double> brk, coef;
  std::vector<int32_t> iwk;
  explicit Built(int n) : brk(n), coef(4 * n), iwk(n) {}
};

// Nonuniform abscissas in a scrambled order.
std::vector<double> scrambled_abscissas(int n) {
  std::vector<double> x(n);
  for (int i = 0; i < n; ++i) x[i] = -1.3 + 0.7 * i + 0.21 * std::sin(2.9 * i);
  for (int i = 0; i < n; ++i) std::swap(x[i], x[(7 * i + 3) % n]);
  return x;
}

}  // namespace

// Every end condition is met by a polynomial of low enough degree, given
// that polynomial's end values; the spline is then that polynomial: its
// coefficients are the polynomial's Taylor coefficients at every break.
TEST_F(SplineTest, EndConditionsReproduceTheirPolynomials) {
  struct Case {
    int n, ileft, iright, degree;
  };
  std::vector<Case> cases;
  for (int n : {2, 3, 4, 7})
    for (int l = 0; l <= 2; ++l)
      for (int r = 0; r <= 2; ++r) {
        int zeros = (l == 0) + (r == 0);
        int degree = 3;
        if (n == 2) degree = 3 - zeros;           // two ends not-a-knot: the chord
        if (n == 3 && zeros == 2) degree = 2;     // the parabola through three points
        cases.push_back({n, l, r, degree});
      }
  const Poly full{0.7, -1.1, 0.45, 0.3};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "n=" << c.n << " ileft=" << c.ileft << " iright="
                                    << c.iright);
    Poly p = full;
    if (c.degree < 3) p.c3 = 0;
    if (c.degree < 2) p.c2 = 0;
    const std::vector<double> x = scrambled_abscissas(c.n);
    std::vector<double> f(c.n);
    for (int i = 0; i < c.n; ++i) f[i] = p.d(0, x[i]);
    const double lo = *std::min_element(x.begin(), x.end());
    const double hi = *std::max_element(x.begin(), x.end());
    const double vl = c.ileft == 1 ? p.d(1, lo) : p.d(2, lo);
    const double vr = c.iright == 1 ? p.d(1, hi) : p.d(2, hi);
    Built s(c.n);
    zolm::dc2dec(c.n, x.data(), f.data(), c.ileft, vl, c.iright, vr, s.brk.data(), s.coef.data(),
                 s.iwk.data());
    ASSERT_EQ(type(), 0);
    EXPECT_TRUE(std::is_sorted(s.brk.begin(), s.brk.end()));
    for (int i = 1; i <= c.n; ++i) {
      const double t = s.brk[i - 1];
      const int rows = i < c.n ? 4 : 2;  // the last column holds value and slope
      for (int k = 1; k <= rows; ++k) {
        // Higher derivatives come from differences over short intervals.
        const double tol = (k <= 2 ? 1e-13 : 2e-12) * (1 + std::fabs(p.d(k - 1, t)));
        EXPECT_NEAR(s.coef[(i - 1) * 4 + k - 1], p.d(k - 1, t), tol) << "row " << k << " break " << i;
      }
    }
  }
}

// A cubic through scattered points is reproduced everywhere, beyond the
// ends included, and its data come back exactly at the breaks.
TEST_F(SplineTest, NotAKnotReproducesACubicEverywhere) {
  const Poly p{-2.0, 0.5, 1.25, -0.375};
  for (int n : {4, 5, 12, 40}) {
    const std::vector<double> x = scrambled_abscissas(n);
    std::vector<double> f(n);
    for (int i = 0; i < n; ++i) f[i] = p.d(0, x[i]);
    Built s(n);
    zolm::dc2int(n, x.data(), f.data(), s.brk.data(), s.coef.data(), s.iwk.data());
    ASSERT_EQ(type(), 0);
    const double lo = s.brk.front() - 1.0, hi = s.brk.back() + 1.0;
    double scale = 0;
    for (int k = 0; k <= 3; ++k)
      for (double t : {lo, hi}) scale = std::max(scale, std::fabs(p.d(k, t)));
    for (int j = 0; j <= 200; ++j) {
      const double t = lo + (hi - lo) * j / 200.0;
      for (int k = 0; k <= 3; ++k)
        EXPECT_NEAR(zolm::dcsder(k, t, n - 1, s.brk.data(), s.coef.data()), p.d(k, t),
                    2e-13 * scale)
            << "n=" << n << " t=" << t << " deriv " << k;
    }
    for (int i = 0; i < n - 1; ++i)
      EXPECT_EQ(zolm::dcsder(0, s.brk[i], n - 1, s.brk.data(), s.coef.data()), s.coef[4 * i]);
  }
}

// Against the not-a-knot spline computed elsewhere in 60 digits.
TEST_F(SplineTest, AgreesWithIndependentNotAKnotSpline) {
  const SplineReference ref = SplineReference::load();
  const int n = static_cast<int>(ref.x.size());
  ASSERT_GT(n, 10);
  ASSERT_GT(ref.t.size(), 100u);
  Built s(n);
  const zolm::SplineForm sp{n, s.brk.data(), s.coef.data()};
  zolm::dc2int(n, ref.x.data(), ref.f.data(), sp, s.iwk.data());
  ASSERT_EQ(type(), 0);
  double d1max = 0, d2max = 0;
  for (size_t j = 0; j < ref.t.size(); ++j) {
    d1max = std::max(d1max, std::fabs(ref.d1[j]));
    d2max = std::max(d2max, std::fabs(ref.d2[j]));
  }
  double worst = 0;
  for (size_t j = 0; j < ref.t.size(); ++j) {
    const double t = ref.t[j];
    const double v = zolm::dcsder(0, t, sp);
    worst = std::max(worst, rel_err(v, ref.v[j]));
    EXPECT_LE(rel_err(v, ref.v[j]), 1e-13) << "t=" << t;
    EXPECT_NEAR(zolm::dcsder(1, t, sp), ref.d1[j], 1e-12 * d1max) << "t=" << t;
    EXPECT_NEAR(zolm::dcsder(2, t, sp), ref.d2[j], 1e-11 * d2max) << "t=" << t;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3g", worst);
  RecordProperty("worst_relative_value_error", buf);
}

TEST_F(SplineTest, ConstructionArgumentChecks) {
  const double x[3] = {0, 1, 2}, f[3] = {1, 2, 0};
  double brk[3], coef[12];
  int32_t iwk[3];
  struct Case {
    int n, ileft, iright, code;
    const char* text;
  } cases[] = {
      {1, 0, 0, 1, "The number of data points must be 2 or more while NDATA = 1 is given."},
      {-4, 0, 0, 1, "The number of data points must be 2 or more while NDATA = -4 is given."},
      {3, 3, 0, 2, "The argument ILEFT = 3.  It must be 0, 1 or 2."},
      {3, 0, -1, 3, "The argument IRIGHT = -1.  It must be 0, 1 or 2."},
  };
  for (const Case& c : cases) {
    std::fill(std::begin(brk), std::end(brk), -7.0);
    zolm::dc2dec(c.n, x, f, c.ileft, 0.0, c.iright, 0.0, brk, coef, iwk);
    EXPECT_EQ(type(), 5);
    EXPECT_EQ(code(), c.code);
    EXPECT_TRUE(logged(std::string("from DC2DEC.  ") + c.text)) << flat_log();
    EXPECT_EQ(brk[0], -7.0);  // nothing built
  }
}

// Repeated abscissas are found where the data are already increasing up to
// the repeat and, after sorting, with their positions in the caller's data;
// NaNs are refused before any ordering.
TEST_F(SplineTest, RepeatedAndNanDataAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::vector<double> x, f;
    int code;
    const char* text;
  } cases[] = {
      {{0, 1, 1, 3}, {1, 2, 3, 4}, 2,
       "Points in the data point abscissas array, XDATA, must be distinct, but XDATA(2) = "
       "XDATA(3) = 1.000000000000000D+00."},
      {{5, 2.5, 0, 7, 2.5}, {1, 2, 3, 4, 5}, 2,
       "Points in the data point abscissas array, XDATA, must be distinct, but XDATA(2) = "
       "XDATA(5) = 2.500000000000000D+00."},
      {{0, nan, 2}, {1, 2, 3}, 3,
       "Points in the data point abscissas array, XDATA, must be numbers, but XDATA(2) is NaN."},
      {{0, 1, 2}, {1, 2, nan}, 4,
       "Values in the data point values array, FDATA, must be numbers, but FDATA(3) is NaN."},
  };
  for (const Case& c : cases) {
    F_CLEARZOLMERR();
    const int n = static_cast<int>(c.x.size());
    std::vector<double> brk(n + 1, -7.0), coef(4 * n + 1, -7.0);
    std::vector<int32_t> iwk(n + 1, -7);
    zolm::dc2int(n, c.x.data(), c.f.data(), brk.data(), coef.data(), iwk.data());
    EXPECT_EQ(type(), 5);
    EXPECT_EQ(code(), c.code);
    EXPECT_TRUE(logged(std::string("from DC1SOR.  ") + c.text)) << flat_log();
    EXPECT_EQ(brk[n], -7.0);
    EXPECT_EQ(coef[4 * n], -7.0);
    EXPECT_EQ(iwk[n], -7);
    for (int i = 0; i < 4 * n; i += 4) EXPECT_EQ(coef[i + 2], -7.0);  // no spline computed
  }
}

// Interval search, derivatives of piecewise polynomials at one point and
// at sorted points.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "functions/function_state.h"
#include "functions/spline.h"
#include "functions_spline_fixture.h"

namespace {

// The interval that the search must give, found by a plain scan.
int32_t scan_left(const std::vector<double>& brk, int32_t nintv, double x) {
  // A point left of the first break stays in interval 1 and one past the last interval ends in
  // nintv, so the outer pieces reach outwards without limit. The >= gives a break to the interval
  // on its right: for breaks 0, 1, 2 and nintv = 2, x = 1 gives 2.
  int32_t left = 1;
  for (int32_t i = 1; i <= nintv; ++i)
    if (x >= brk[i - 1]) left = i;
  return left;
}

// p(x) = sum a_j x^j (degree 4) and its derivatives.
double quartic(int k, double x) {
  static const double a[5] = {1.5, -0.8, 0.35, 0.12, -0.02};
  double v = 0;
  // Horner's rule on the k-th derivative: a_j x^j turns into j(j-1)...(j-k+1) a_j x^(j-k), so the
  // terms below j = k are gone. For k = 2 the factors are 12, 6 and 2. With k above 4 the loop
  // never runs and the result is 0.
  for (int j = 4; j >= k; --j) {
    double c = a[j];
    for (int m = 0; m < k; ++m) c *= (j - m);
    v = v * x + c;
  }
  return v;
}

// The Taylor form of a single polynomial (degree < korder) over the breaks.
std::vector<double> taylor_form(const std::vector<double>& brk, int korder,
                                double (*p)(int, double)) {
  // One block of korder numbers per break, with the k-th derivative at i * korder + k, not divided
  // by k!. The last break gets a block too, although no interval starts there.
  std::vector<double> coef(korder * brk.size());
  for (size_t i = 0; i < brk.size(); ++i)
    for (int k = 0; k < korder; ++k) coef[i * korder + k] = p(k, brk[i]);
  return coef;
}

// An order of 4 or more falls to the default 0, which the tests that ask for derivatives past the
// cubic's degree rely on.
double cubic(int k, double x) {  // 2 - x + 0.5 x^2 + 0.25 x^3
  switch (k) {
    case 0: return 2 - x + 0.5 * x * x + 0.25 * x * x * x;
    case 1: return -1 + x + 0.75 * x * x;
    case 2: return 1 + 1.5 * x;
    case 3: return 1.5;
    default: return 0;
  }
}

}  // namespace

// Whatever the order of the queries, and after searches over more break
// points, the answer is the scan's.
TEST_F(SplineTest, IntervalSearchFromAnyStart) {
  std::vector<double> brk;
  // The steps between breaks grow from 0.501 to about 2.5 and the last break is 1497.501, so
  // queries from -10 to 1500 can fall off both ends.
  for (int i = 0; i < 1000; ++i) brk.push_back(i * 0.5 + 0.001 * i * i);
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> u(-10.0, 1500.0);
  std::vector<double> xs;
  for (int i = 0; i < 3000; ++i) xs.push_back(u(gen));
  // Random draws hardly ever hit a break exactly, so some breaks are added by hand: there a search
  // that mixes up > and >= gives the wrong side.
  for (double b : {brk.front(), brk[1], brk[500], brk[998], brk.back()}) xs.push_back(b);
  std::vector<double> up = xs, down = xs;
  std::sort(up.begin(), up.end());
  std::sort(down.rbegin(), down.rend());
  for (int32_t nintv : {1, 2, 3, 17, 999}) {
    for (const auto* order : {&xs, &up, &down}) {
      for (double x : *order) {
        // -1 is no interval number, so an output that is left unset fails the comparison.
        int32_t left = -1;
        zolm::dbrklc(4, nintv, brk.data(), x, left);
        ASSERT_EQ(left, scan_left(brk, nintv, x)) << "nintv=" << nintv << " x=" << x;
      }
    }
    // A search over many breaks leaves a large saved index behind.
    int32_t left = 0;
    // brk[990] is the 991st break and opens interval 991. When the next round searches only 2, 3
    // or 17 intervals, the remembered index lies outside its range and must not be trusted as a
    // start.
    zolm::dbrklc(4, 999, brk.data(), brk[990], left);
    ASSERT_EQ(left, 991);
  }
  int32_t left = 0;
  // Comparisons with NaN are false, so no interval is the right one. The result must still lie in
  // 1 .. 999, because it serves as an index into the coefficients.
  zolm::dbrklc(4, 999, brk.data(), std::numeric_limits<double>::quiet_NaN(), left);
  EXPECT_GE(left, 1);
  EXPECT_LE(left, 999);
}

// Increasing arguments walk forward: each search starts from the last one's
// interval.
TEST_F(SplineTest, IntervalSearchRemembersItsAnswer) {
  std::vector<double> brk(101);
  for (int i = 0; i <= 100; ++i) brk[i] = i;
  int32_t left = 0;
  for (int i = 0; i < 100; ++i) {
    zolm::dbrklc(4, 100, brk.data(), i + 0.5, left);
    ASSERT_EQ(left, i + 1);
    // The saved index is read straight from the shared state, as a correct answer alone would not
    // show that it was kept.
    EXPECT_EQ(zolm::special::functions.brklc_left, i + 1);
  }
}

// The derivatives of a quartic held as a piecewise polynomial of order 5,
// inside the breaks and beyond them, and zero from the order on.
TEST_F(SplineTest, PiecewisePolynomialDerivatives) {
  const std::vector<double> brk = {-1.0, -0.2, 0.3, 1.7, 2.0, 3.5};
  const int32_t nintv = static_cast<int32_t>(brk.size()) - 1;
  const std::vector<double> coef = taylor_form(brk, 5, quartic);
  // The points lie before the first break, on breaks, between them and after the last. All pieces
  // carry the same quartic, so the outer ones must extend it exactly; a wrongly chosen piece would
  // give the same value up to rounding and is not what this test detects.
  for (double x : {-2.5, -1.0, -0.6, 0.0, 0.3, 1.0, 2.0, 3.4, 3.5, 5.0}) {
    for (int k = 0; k <= 6; ++k) {
      const double want = k <= 4 ? quartic(k, x) : 0.0;
      EXPECT_NEAR(zolm::dppder(k, x, 5, nintv, brk.data(), coef.data()), want,
                  1e-13 * (1 + std::fabs(want)))
          << "x=" << x << " k=" << k;
      EXPECT_EQ(type(), 0);
    }
  }
}

TEST_F(SplineTest, CubicSplineDerivatives) {
  const std::vector<double> brk = {0.0, 0.4, 1.1, 2.5};
  const std::vector<double> coef = taylor_form(brk, 4, cubic);
  // sp is given pointers into brk and coef, so both vectors must outlive it. The casts are there
  // because they are declared const.
  const zolm::SplineForm sp{4, const_cast<double*>(brk.data()), const_cast<double*>(coef.data())};
  for (double x : {-1.0, 0.0, 0.2, 0.4, 1.3, 2.5, 4.0}) {
    for (int k = 0; k <= 4; ++k)
      EXPECT_NEAR(zolm::dcsder(k, x, sp), cubic(k, x), 1e-13 * (1 + std::fabs(cubic(k, x))));
  }
  // The third derivative is the piece's fourth coefficient, exactly.
  std::vector<double> c2 = coef;
  // Block 1 belongs to the piece from 0.4 to 1.1, which holds 0.5, and its fourth number is
  // element 7. The other pieces keep 1.5, so 7.25 can come from the right piece alone.
  c2[4 * 1 + 3] = 7.25;
  EXPECT_EQ(zolm::dcsder(3, 0.5, 3, brk.data(), c2.data()), 7.25);
  EXPECT_EQ(zolm::dcsder(4, 0.5, 3, brk.data(), c2.data()), 0.0);
}

TEST_F(SplineTest, DerivativeArgumentChecks) {
  const double brk[2] = {0, 1}, coef[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  struct Case {
    int ideriv, korder, nintv, code;
    const char* text;
  } cases[] = {
      {0, 4, 0, 1, "The number of intervals must be at least 1 while NINTV = 0 is given. "},
      {-1, 4, 1, 2, "The order of the derivative must be positive while IDERIV = -1 is given."},
      {0, 0, 1, 3,
       "The order of the interpolating polynomial must be positive while KORDER = 0 is given."},
  };
  for (const Case& c : cases) {
    // A refused call still returns a number, 0.0, so the error type and code are what tell it from
    // a true zero.
    EXPECT_EQ(zolm::dppder(c.ideriv, 0.5, c.korder, c.nintv, brk, coef), 0.0);
    EXPECT_EQ(type(), 5);
    EXPECT_EQ(code(), c.code);
    EXPECT_TRUE(logged(std::string("from DPPDER.  ") + c.text)) << flat_log();
  }
}

// At increasing points: each derivative of the cubic, zero from order 4.
TEST_F(SplineTest, SortedPointsGiveEveryDerivative) {
  const std::vector<double> brk = {-1.0, 0.5, 0.75, 2.0, 3.0};
  const std::vector<double> coef = taylor_form(brk, 4, cubic);
  std::vector<double> x;
  // The points run from -2.0 to 3.9, past both end breaks, and strictly increase as dc21gd
  // demands.
  for (int i = 0; i < 60; ++i) x.push_back(-2.0 + i * 0.1);
  const int n = static_cast<int>(x.size());
  std::vector<double> value(n), work(n), work2(n);
  std::vector<int32_t> iwork(n);
  for (int k = 0; k <= 5; ++k) {
    zolm::dc21gd(k, n, x.data(), 4, brk.data(), coef.data(), value.data(), iwork.data(),
                 work.data(), work2.data());
    EXPECT_EQ(type(), 0);
    // The near check ties the values to the cubic, the exact one ties them to dcsder. Reordering
    // the operations in just one of the two routines can pass the first and fail the second.
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(value[i], cubic(k, x[i]), 1e-13 * (1 + std::fabs(cubic(k, x[i]))));
      EXPECT_EQ(value[i], zolm::dcsder(k, x[i], 4, brk.data(), coef.data()));  // same arithmetic
    }
  }
}

TEST_F(SplineTest, SortedPointsChecks) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> brk = {0.0, 1.0, 2.0};
  const std::vector<double> coef = taylor_form(brk, 4, cubic);
  double value[4], work[4], work2[4];
  int32_t iwork[4];
  // Equal neighbours count as out of order, and the message names the first bad pair counted from
  // 1. NaN must be refused as well: a test for x(i) >= x(i+1) would let it through, since that
  // comparison is false.
  struct Case {
    int ideriv, n, nintv;
    std::vector<double> x;
    int type, code;
    const char* text;
  } cases[] = {
      {0, 3, 2, {0.5, 0.5, 1.0}, 4, 4,
       "The X data values must be strictly increasing, but XVEC(1) = 5.000000000000000D-01 and "
       "XVEC(2) = 5.000000000000000D-01."},
      {0, 3, 2, {0.5, 1.5, 1.0}, 4, 4,
       "The X data values must be strictly increasing, but XVEC(2) = 1.500000000000000D+00 and "
       "XVEC(3) = 1.000000000000000D+00."},
      {0, 3, 2, {0.5, nan, 1.0}, 4, 4,
       "The X data values must be strictly increasing, but XVEC(1) = 5.000000000000000D-01 and "
       "XVEC(2) = NaN."},
      {0, 3, 0, {0, 1, 2}, 5, 1,
       "The number of intervals must be at least 1 while NINTV = 0 is given. "},
      {-2, 3, 2, {0, 1, 2}, 5, 2,
       "The order of the derivative must be positive while IDERIV = -2 is given."},
      {0, 0, 2, {0, 1, 2}, 5, 3, "The length of XVEC must be at least 1 while N = 0 is given. "},
  };
  for (const Case& c : cases) {
    std::fill(std::begin(value), std::end(value), -7.0);
    zolm::dc21gd(c.ideriv, c.n, c.x.data(), c.nintv, brk.data(), coef.data(), value, iwork, work,
                 work2);
    EXPECT_EQ(type(), c.type);
    EXPECT_EQ(code(), c.code);
    EXPECT_TRUE(logged(c.text)) << flat_log();
    // Even a refused call sets the first n values to zero. The arrays have 4 elements and n is at
    // most 3, so the element after them shows a write too far; for n = 0 that is value[0].
    for (int i = 0; i < c.n; ++i) EXPECT_EQ(value[i], 0.0);
    EXPECT_EQ(value[std::max(c.n, 0)], -7.0);
  }
  // The texts in the table leave out the routine's name, so it is looked for here once.
  EXPECT_TRUE(logged("from DC21GD."));
}

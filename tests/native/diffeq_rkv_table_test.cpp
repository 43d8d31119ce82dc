// The coefficient table, the sixth root of the step control and the
// default error norm IVNORM.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "diffeq/core/ivnorm.h"
#include "diffeq/rkv/rkvcof.h"
#include "diffeq/core/root6.h"

namespace {

struct Entry {
  int index;  // 1-based position in the table
  double p, q;
};

// Entries as published for the pair: stage coefficients, sixth-order
// weights and error weights (p/q in double rounds to nearest, as the table
// must).
constexpr Entry kPublished[] = {
    {1, 1, 6},      {2, 4, 75},        {3, 16, 75},      {27, 3850, 26703},
    {28, 3, 40},    {29, 0, 1},        {30, 875, 2244},  {31, 23, 72},
    {32, 264, 1955}, {33, 0, 1},       {34, 125, 11592}, {35, 43, 616},
    {36, 1, 160},   {37, 0, 1},        {38, 125, 17952}, {39, -1, 144},
    {40, 12, 1955}, {41, 3, 44},       {42, -125, 11592}, {43, -43, 616},
};

TEST(DiffeqRkvcof, PublishedEntriesExactly) {
  double c[43];
  zolm::rkv::rkvcof(c);
  for (const Entry& e : kPublished) EXPECT_EQ(c[e.index - 1], e.p / e.q) << "entry " << e.index;
}

// Order conditions in double: row sums equal the nodes, the quadrature
// conditions sum b c^(k-1) = 1/k up to order 6 (5 for the embedded weights
// b + e), two conditions with the stage coefficients, and an error vector
// that sums to zero but is no sixth-order formula.
TEST(DiffeqRkvcof, OrderConditions) {
  double t[43];
  zolm::rkv::rkvcof(t);
  double a[9][9] = {};
  int k = 0;
  for (int i = 2; i <= 8; ++i)
    for (int j = 1; j < i; ++j) {
      if (i == 7 && j == 6) continue;
      a[i][j] = t[k++];
    }
  ASSERT_EQ(k, 27);
  const double c[9] = {0, 0, 1.0 / 6, 4.0 / 15, 2.0 / 3, 5.0 / 6, 1, 1.0 / 15, 1};
  double b[9], bh[9], e[9];
  for (int i = 1; i <= 8; ++i) {
    b[i] = t[26 + i];
    e[i] = t[34 + i];
    bh[i] = b[i] + e[i];
  }
  for (int i = 2; i <= 8; ++i) {
    double s = 0;
    for (int j = 1; j < i; ++j) s += a[i][j];
    EXPECT_NEAR(s, c[i], 4e-15) << "row " << i;
  }
  for (int p = 1; p <= 6; ++p) {
    double sb = 0, sh = 0;
    for (int i = 1; i <= 8; ++i) {
      sb += b[i] * std::pow(c[i], p - 1);
      sh += bh[i] * std::pow(c[i], p - 1);
    }
    EXPECT_NEAR(sb, 1.0 / p, 1e-15) << "order " << p;
    if (p <= 5) EXPECT_NEAR(sh, 1.0 / p, 1e-15) << "embedded order " << p;
    if (p == 6) EXPECT_GT(std::fabs(sh - 1.0 / 6), 1e-6);  // a real error estimate
  }
  // sum b_i a_ij c_j^k = 1/((k+1)(k+2)) for k = 1 (order 3) and k = 4 (order 6).
  double s1 = 0, s2 = 0;
  for (int i = 1; i <= 8; ++i) {
    double ac = 0, ac4 = 0;
    for (int j = 1; j < i; ++j) {
      ac += a[i][j] * c[j];
      ac4 += a[i][j] * std::pow(c[j], 4);
    }
    s1 += b[i] * ac;
    s2 += b[i] * ac4;
  }
  EXPECT_NEAR(s1, 1.0 / 6, 1e-15);
  EXPECT_NEAR(s2, 1.0 / 30, 1e-15);
  double se = 0;
  for (int i = 1; i <= 8; ++i) se += e[i];
  EXPECT_NEAR(se, 0.0, 1e-16);
}

TEST(DiffeqSixthRoot, MatchesPowWithinTwoUlps) {
  for (double x : {1e-300, 3e-200, 1e-30, 1e-10, 0.5, 1.0, 2.0, 7.0, 64.0, 1e10, 1e300,
                   std::numeric_limits<double>::denorm_min(), 5e-320,
                   std::numeric_limits<double>::max()}) {
    // (pow with the rounded exponent 1/6 is itself off by |ln x| * 1e-17)
    const double want = static_cast<double>(std::pow(static_cast<long double>(x), 1.0L / 6.0L));
    EXPECT_NEAR(zolm::ode::sixth_root(x), want, 2 * (std::nextafter(want, 1e308) - want)) << x;
  }
  EXPECT_EQ(zolm::ode::sixth_root(64.0), 2.0);
  EXPECT_EQ(zolm::ode::sixth_root(1e-12), 1e-2);
  EXPECT_EQ(zolm::ode::sixth_root(0.0), 0.0);
  EXPECT_TRUE(std::isinf(zolm::ode::sixth_root(INFINITY)));
  EXPECT_TRUE(std::isnan(zolm::ode::sixth_root(-1.0)));
  EXPECT_TRUE(std::isnan(zolm::ode::sixth_root(NAN)));
}

struct NormCase {
  const char* what;
  int inorm;
  double floor;
  int n;
  double v[3], y[3], ymax[3];
  double want;
};

TEST(DiffeqIvnorm, Cases) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const NormCase cases[] = {
      // norm 0: absolute where |y| <= 1, relative to |y| beyond
      {"0 mixed", 0, 1.0, 3, {1e-3, -8e-3, 2e-4}, {0.5, -4.0, 1.0}, {9, 9, 9}, 2e-3},
      {"0 absolute", 0, 1.0, 2, {3e-3, 1e-3}, {1e-9, 0.0}, {}, 3e-3},
      {"0 NaN ratio skipped", 0, 1.0, 3, {nan, 2e-3, 1e-3}, {1, 1, 1}, {}, 2e-3},
      {"0 NaN y counts as 1", 0, 1.0, 2, {4e-3, 1e-3}, {nan, 1.0}, {}, 4e-3},
      {"0 no components", 0, 1.0, 0, {}, {}, {}, 0.0},
      // norm 1: the first largest |v|
      {"1", 1, 1.0, 3, {1.0, -3.0, 3.0}, {100, 100, 100}, {}, 3.0},
      {"1 no components", 1, 1.0, 0, {}, {}, {}, 0.0},
      // norm 2: the relative measure starts at FLOOR
      {"2 floor 1e-3", 2, 1e-3, 3, {1e-6, 1e-6, 1e-6}, {1e-3, 1e-4, 1e-2}, {}, 1e-3},
      {"2 NaN y counts as FLOOR", 2, 1e-2, 2, {1e-6, 0.0}, {nan, 0.0}, {}, 1e-4},
      // norm 3: Euclidean, relative to max(1, |ymax|)
      {"3 plain", 3, 1.0, 2, {3e-3, 4e-3}, {50, 50}, {0.5, 0.25}, 5e-3},
      {"3 scaled", 3, 1.0, 2, {6e-3, 4e-3}, {0, 0}, {2.0, -1.0}, 5e-3},
      {"3 NaN ymax counts as 1", 3, 1.0, 1, {3e-3}, {0}, {nan}, 3e-3},
      {"3 no components", 3, 1.0, 0, {}, {}, {}, 0.0},
  };
  for (const NormCase& c : cases) {
    const zolm::ode::NormSettings norm{c.floor, c.inorm};
    double enorm = -1.0;
    zolm::ode::ivnorm(norm, c.n, c.v, c.y, c.ymax, enorm);
    EXPECT_NEAR(enorm, c.want, 1e-15 * c.want) << c.what;
  }
  // Any other norm leaves the result as it was.
  const zolm::ode::NormSettings other{1.0, 7};
  double enorm = 42.0;
  const double v[1] = {1.0}, y[1] = {1.0};
  zolm::ode::ivnorm(other, 1, v, y, y, enorm);
  EXPECT_EQ(enorm, 42.0);
}

}  // namespace

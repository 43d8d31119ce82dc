// The method coefficients: the values the method's description prints, and
// the identities that define the Nordsieck vectors and test constants.
#include <gtest/gtest.h>

#include <cmath>

#include "diffeq/adams/pag.h"

namespace {

struct Coef {
  double el[13] = {}, tq[4] = {};
  int32_t maxder = 0;
};
Coef coef(int meth, int q) {
  Coef c;
  c.el[1] = 1.0;  // EL(2) is set by the driver, not by DMCOEF
  zolm::pag::dmcoef(meth, q, c.el, c.tq, c.maxder);
  return c;
}
// sum_j l_j x^j and its derivative.
double lpoly(const Coef& c, int q, double x) {
  double s = 0.0, p = 1.0;
  for (int j = 0; j <= q; ++j, p *= x) s += c.el[j] * p;
  return s;
}
double lderiv(const Coef& c, int q, double x) {
  double s = 0.0, p = 1.0;
  for (int j = 1; j <= q; ++j, p *= x) s += j * c.el[j] * p;
  return s;
}
double factorial(int n) { return n <= 1 ? 1.0 : n * factorial(n - 1); }

TEST(PagCoefficients, PrintedValues) {
  struct Row {
    int meth, q;
    std::vector<double> el, tq;
  };
  const Row rows[] = {
      {1, 3, {5.0 / 12, 1, 0.75, 1.0 / 6}, {2, 24, 720.0 / 19}},
      {2, 2, {2.0 / 3, 1, 1.0 / 3}, {1, 4.5, 6}},
      {2, 5, {120.0 / 274, 1, 225.0 / 274, 85.0 / 274, 15.0 / 274, 1.0 / 274}, {1.0 / 24, 13.7, 15.983333333333333}},
  };
  for (const Row& r : rows) {
    const Coef c = coef(r.meth, r.q);
    for (size_t j = 0; j < r.el.size(); ++j) EXPECT_DOUBLE_EQ(c.el[j], r.el[j]) << r.meth << " " << r.q << " EL " << j + 1;
    for (size_t j = 0; j < r.tq.size(); ++j) EXPECT_DOUBLE_EQ(c.tq[j], r.tq[j]) << r.meth << " " << r.q << " TQ " << j + 1;
    EXPECT_DOUBLE_EQ(c.tq[3], c.tq[1] * 0.5 / (r.q + 2));
  }
  EXPECT_DOUBLE_EQ(coef(1, 5).el[0], 251.0 / 720);
  EXPECT_DOUBLE_EQ(coef(1, 5).tq[0], 6.0 / 19);
  EXPECT_EQ(coef(1, 1).tq[0], 0.0);
  EXPECT_EQ(coef(1, 12).tq[2], 0.0);
  EXPECT_EQ(coef(1, 4).maxder, 12);
  EXPECT_EQ(coef(2, 4).maxder, 5);
}

// Adams of order q: l(x) = int_{-1}^x p / p(0) with p(t) = (t+1)...(t+q-1),
// so l(-1) = 0 and l'(-k) = 0 for k = 1..q-1; the test constant of order q
// is q! / int_{-1}^0 (-t) p(t) dt, TQ(3) of order q that of order q+1 and
// TQ(1) of order q that of order q-1 over (q-1)! q.
TEST(PagCoefficients, AdamsIdentities) {
  for (int q = 1; q <= 12; ++q) {
    const Coef c = coef(1, q);
    EXPECT_NEAR(lpoly(c, q, -1.0), 0.0, 1e-13) << q;
    for (int k = 1; k < q; ++k) EXPECT_NEAR(lderiv(c, q, -k), 0.0, 1e-9 * std::pow(k, q)) << q << " " << k;
    // int_{-1}^0 (-t) p(t) dt = p(0) * int_{-1}^0 (-t) l'(t) dt, by 64-point
    // Gauss-Legendre on [-1, 0] (exact for these degrees).
    double integral = 0.0;
    {
      const int m = 64;
      for (int i = 1; i <= m; ++i) {
        // Gauss-Legendre nodes by Newton on P_m.
        double z = std::cos(M_PI * (i - 0.25) / (m + 0.5)), pp = 0.0;
        for (int it = 0; it < 100; ++it) {
          double p1 = 1.0, p2 = 0.0;
          for (int j = 1; j <= m; ++j) {
            const double p3 = p2;
            p2 = p1;
            p1 = ((2.0 * j - 1.0) * z * p2 - (j - 1.0) * p3) / j;
          }
          pp = m * (z * p1 - p2) / (z * z - 1.0);
          const double dz = p1 / pp;
          z -= dz;
          if (std::fabs(dz) < 1e-16) break;
        }
        const double w = 2.0 / ((1.0 - z * z) * pp * pp);
        const double t = -0.5 + 0.5 * z;
        integral += 0.5 * w * (-t) * lderiv(c, q, t);
      }
    }
    const double p0 = factorial(q - 1);
    EXPECT_NEAR(c.tq[1], factorial(q) / (p0 * integral), 1e-12 * c.tq[1]) << q;
    if (q < 12) EXPECT_DOUBLE_EQ(c.tq[2], coef(1, q + 1).tq[1]) << q;
    if (q > 1) EXPECT_NEAR(c.tq[0], coef(1, q - 1).tq[1] / (factorial(q - 1) * q), 1e-14 * c.tq[0]) << q;
  }
}

// BDF of order q: l(x) = (1+x)(1+x/2)...(1+x/q), zero at x = -1..-q; TQ(1) =
// 1/(q-1)!, TQ(2) = (q+1)/l_0, TQ(3) = (q+2)/l_0.
TEST(PagCoefficients, BdfIdentities) {
  for (int q = 1; q <= 5; ++q) {
    const Coef c = coef(2, q);
    for (int k = 1; k <= q; ++k) EXPECT_NEAR(lpoly(c, q, -k), 0.0, 1e-12 * std::pow(k, q)) << q << " " << k;
    double lead = 1.0;
    for (int i = 2; i <= q; ++i) lead /= i;
    // The leading coefficient: l_q / l_1 = (1/q!) / (1 + 1/2 + ... + 1/q).
    double h = 0.0;
    for (int i = 1; i <= q; ++i) h += 1.0 / i;
    EXPECT_NEAR(c.el[q], lead / h, 1e-15) << q;
    EXPECT_NEAR(c.tq[0], 1.0 / factorial(q - 1), 1e-15) << q;
    EXPECT_NEAR(c.tq[1], (q + 1) / c.el[0], 1e-13) << q;
    EXPECT_NEAR(c.tq[2], (q + 2) / c.el[0], 1e-13) << q;
  }
}

}  // namespace

// F_DFPS2H on manufactured solutions: the order of the error for every
// class of boundary types, Helmholtz coefficients of both signs and
// transform lengths of every kind of factor; polynomials reproduced to
// rounding; periodic copies, corner means, mean removal and host calls.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "transforms_dfps2h_fixture.h"

namespace {

using fps2h_test::current;
using fps2h_test::Mesh;

constexpr double kTwoPi = 6.283185307179586;

struct Class {
  const char* name;
  std::array<int, 4> ibcty;  // sides x = BX, y = AY, x = AX, y = BY
};
constexpr Class kClasses[] = {
    {"all Dirichlet", {1, 1, 1, 1}},       {"all Neumann", {2, 2, 2, 2}},
    {"doubly periodic", {3, 3, 3, 3}},     {"x periodic, y Dirichlet", {3, 1, 3, 1}},
    {"x Dirichlet, y periodic", {1, 3, 1, 3}}, {"x periodic, y Neumann", {3, 2, 3, 2}},
    {"mixed D/N", {2, 1, 1, 2}},           {"mixed N/D", {1, 2, 2, 1}},
    {"three Neumann", {2, 2, 1, 2}},       {"Neumann x, periodic y", {2, 3, 2, 3}},
};

bool up_to_constant(const std::array<int, 4>& t, double hcoef) {
  return t[0] != 1 && t[1] != 1 && t[2] != 1 && t[3] != 1 && hcoef == 0.0;
}

// x intervals m (the length of every x transform: powers of 2, 3 and 5,
// and 7, 11, 13 alone or doubled) and y intervals 3m/4 or so; h halves
// from each pair to the next.  On these coarse meshes the fourth-order
// ratio with Neumann sides still comes down to 16 from above (about 17 to
// 23 at 11 to 22 intervals, 16.1 at 176), hence the bounds 0.8 to 1.5
// times 4 or 16.
struct Sizes {
  int mx, my;
};
constexpr Sizes kSizes[] = {{16, 12}, {15, 9}, {14, 11}, {22, 13}, {26, 20}, {25, 15}, {24, 18}, {11, 8}, {13, 10}};

TEST(TransformsDfps2h, ErrorFallsWithTheOrderPerHalvingOfH) {
  int rotate = 0;
  for (const Class& c : kClasses)
    for (double hcoef : {0.0, -4.0, 1.0})
      for (int order : {2, 4}) {
        const Sizes s = kSizes[rotate++ % std::size(kSizes)];
        // One period in each direction over the rectangle of the coarse mesh.
        const double h = 1.0 / s.mx;
        current().exact = fps2h_test::trig(kTwoPi, kTwoPi / (s.my * h));
        double err[2];
        for (int level = 0; level < 2; ++level) {
          const int f = 1 << level;
          const Mesh m = fps2h_test::mesh(s.mx * f, s.my * f, h / f, 0.25, -0.5);
          const std::vector<double> u = fps2h_test::solve(m, c.ibcty, hcoef, order);
          ASSERT_EQ(fps2h_test::last_type(), 0);
          err[level] = fps2h_test::max_error(m, u, up_to_constant(c.ibcty, hcoef));
        }
        const double ratio = err[0] / err[1];
        const double want = order == 2 ? 4.0 : 16.0;
        EXPECT_GT(ratio, 0.8 * want) << c.name << " HCOEF " << hcoef << " order " << order << " m " << s.mx
                                     << " errors " << err[0] << " " << err[1];
        EXPECT_LT(ratio, 1.5 * want) << c.name << " HCOEF " << hcoef << " order " << order << " m " << s.mx
                                     << " errors " << err[0] << " " << err[1];
      }
}

}  // namespace

namespace {

fps2h_test::Exact polynomial(int which) {
  if (which == 0)  // x^3 - 3 x y^2
    return {[](double x, double y) { return x * x * x - 3 * x * y * y; },
            [](double x, double y) { return 3 * x * x - 3 * y * y; },
            [](double x, double y) { return -6 * x * y; }, [](double, double) { return 0.0; }};
  return {[](double x, double y) { return x * x - y * y; }, [](double x, double) { return 2 * x; },
          [](double, double y) { return -2 * y; }, [](double, double) { return 0.0; }};
}

// Harmonic polynomials that both schemes reproduce: the cubic with
// Dirichlet sides, the quadratic (whose Neumann data is constant along each
// side) with any mix of Dirichlet and Neumann sides.
TEST(TransformsDfps2h, HarmonicPolynomialsToRounding) {
  struct Case {
    int poly;
    std::array<int, 4> ibcty;
  };
  const Case cases[] = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 1}}, {1, {2, 2, 2, 2}},
                        {1, {2, 1, 1, 2}}, {1, {1, 2, 2, 2}}};
  const Sizes sizes[] = {{3, 3}, {8, 5}, {12, 12}, {10, 7}};
  for (const Case& c : cases)
    for (const Sizes& s : sizes)
      for (int order : {2, 4}) {
        current().exact = polynomial(c.poly);
        const Mesh m = fps2h_test::mesh(s.mx, s.my, 0.125, -0.5, 0.25);
        const std::vector<double> u = fps2h_test::solve(m, c.ibcty, 0.0, order);
        ASSERT_EQ(fps2h_test::last_type(), 0);
        EXPECT_LT(fps2h_test::max_error(m, u, up_to_constant(c.ibcty, 0.0)), 1e-13)
            << c.poly << " types " << c.ibcty[0] << c.ibcty[1] << c.ibcty[2] << c.ibcty[3] << " order "
            << order << " mesh " << s.mx << "x" << s.my;
      }
}

// Periodic pairs: the last line is an exact copy of the first, and BCFN is
// called only for the other sides, once per node of the side.
TEST(TransformsDfps2h, PeriodicCopiesAndBoundaryCalls) {
  current().exact = fps2h_test::trig(kTwoPi, kTwoPi);
  for (const Class& c : kClasses)
    for (int order : {2, 4}) {
      const Mesh m = fps2h_test::mesh(10, 10, 0.1);
      fps2h_test::reset_calls();
      const std::vector<double> u = fps2h_test::solve(m, c.ibcty, -1.0, order);
      for (int side = 1; side <= 4; ++side) {
        const int len = side % 2 == 1 ? m.ny : m.nx;
        EXPECT_EQ(current().bc_calls[side], c.ibcty[side - 1] == 3 ? 0 : len) << c.name << " side " << side;
      }
      EXPECT_EQ(current().rhs_calls, m.nx * m.ny + (order == 4 ? (m.nx - 1) * (m.ny - 1) : 0));
      if (c.ibcty[0] == 3)
        for (int j = 0; j < m.ny; ++j) EXPECT_EQ(u[(m.nx - 1) + j * m.nx], u[j * m.nx]) << c.name;
      if (c.ibcty[1] == 3)
        for (int i = 0; i < m.nx; ++i) EXPECT_EQ(u[i + (m.ny - 1) * m.nx], u[i]) << c.name;
    }
}

// Host calls: RHSFN at the nodes in rows (x inner), then for the fourth
// order at the cell centres, then BCFN for the sides 1, 2, 3, 4; the
// coordinates are the lower bound plus a count of steps h (the bound itself
// on a side).
TEST(TransformsDfps2h, HostCallOrderAndCoordinates) {
  current().exact = fps2h_test::trig(1.0, 2.0);
  current().keep_order = true;
  const Mesh m = fps2h_test::mesh(5, 4, 0.3, 0.1, -0.7);
  const double h = m.h();
  fps2h_test::reset_calls();
  fps2h_test::solve(m, {1, 2, 1, 2}, 0.0, 4);
  current().keep_order = false;
  const auto& order = current().order;
  const auto& at = current().at;
  size_t k = 0;
  for (int j = 0; j < m.ny; ++j)
    for (int i = 0; i < m.nx; ++i, ++k) {
      ASSERT_EQ(order[k], 0);
      EXPECT_EQ(at[k][0], m.ax + i * h);
      EXPECT_EQ(at[k][1], m.ay + j * h);
    }
  for (int j = 0; j < m.ny - 1; ++j)
    for (int i = 0; i < m.nx - 1; ++i, ++k) {
      ASSERT_EQ(order[k], 0);
      EXPECT_EQ(at[k][0], m.ax + h / 2 + i * h);
      EXPECT_EQ(at[k][1], m.ay + h / 2 + j * h);
    }
  for (int side = 1; side <= 4; ++side) {
    const int len = side % 2 == 1 ? m.ny : m.nx;
    for (int n = 0; n < len; ++n, ++k) {
      ASSERT_EQ(order[k], side);
      const double fixed = side == 1 ? m.bx : side == 2 ? m.ay : side == 3 ? m.ax : m.by;
      const double along = (side % 2 == 1 ? m.ay : m.ax) + n * h;
      EXPECT_EQ(at[k][0], side % 2 == 1 ? fixed : along);
      EXPECT_EQ(at[k][1], side % 2 == 1 ? along : fixed);
    }
  }
  EXPECT_EQ(k, order.size());
}

// A corner between two Dirichlet sides holds the mean of their values there.
TEST(TransformsDfps2h, DirichletCornersTakeTheMeanOfTheirSides) {
  current().exact = fps2h_test::trig(1.0, 1.0);
  current().side_offset = {0.0, 0.5, 0.25, 0.125, 1.0};
  const Mesh m = fps2h_test::mesh(6, 7, 0.2);
  const double h = m.h(), xl = m.ax + (m.nx - 1) * h, yl = m.ay + (m.ny - 1) * h;
  // The data of side k at (x, y), as BCFN gave it.
  const auto side = [&](int k, double x, double y) { return current().exact.u(x, y) + current().side_offset[k]; };
  for (int order : {2, 4}) {
    const std::vector<double> u = fps2h_test::solve(m, {1, 1, 1, 1}, 0.0, order);
    const auto at = [&](int i, int j) { return u[(i - 1) + (j - 1) * m.nx]; };
    EXPECT_EQ(at(1, 1), (side(2, m.ax, m.ay) + side(3, m.ax, m.ay)) / 2);
    EXPECT_EQ(at(m.nx, 1), (side(1, m.bx, m.ay) + side(2, xl, m.ay)) / 2);
    EXPECT_EQ(at(1, m.ny), (side(3, m.ax, yl) + side(4, m.ax, m.by)) / 2);
    EXPECT_EQ(at(m.nx, m.ny), (side(4, xl, m.by) + side(1, m.bx, yl)) / 2);
  }
  current().side_offset = {};
}

// Without a Dirichlet side and with |HCOEF| below the machine spacing the
// solution is made of zero mean; a larger HCOEF removes nothing.
TEST(TransformsDfps2h, MeanRemovalOnlyForNegligibleHcoef) {
  current().exact = fps2h_test::trig(kTwoPi, kTwoPi);
  const auto u0 = current().exact.u;
  current().exact.u = [u0](double x, double y) { return u0(x, y) + 0.7; };  // of mean 0.7
  const Mesh m = fps2h_test::mesh(12, 12, 1.0 / 12);
  for (const auto& t : {std::array<int, 4>{2, 2, 2, 2}, std::array<int, 4>{3, 3, 3, 3}})
    for (double hcoef : {0.0, 1e-20, 1e-3}) {
      const std::vector<double> u = fps2h_test::solve(m, t, hcoef, 2);
      // The mean over the unknowns: all nodes, or all but the periodic copies.
      const int nx = t[0] == 3 ? m.nx - 1 : m.nx, ny = t[1] == 3 ? m.ny - 1 : m.ny;
      double sum = 0.0, size = 0.0;
      for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
          sum += u[i + j * m.nx];
          size = std::fmax(size, std::fabs(u[i + j * m.nx]));
        }
      const double mean = sum / (nx * ny);
      if (hcoef == 1e-3)
        EXPECT_NEAR(mean, 0.7, 0.05) << t[0];  // (the discrete data are compatible only to O(h^2))
      else
        EXPECT_LT(std::fabs(mean), 1e-15 * size) << t[0] << " " << hcoef;
    }
}

}  // namespace

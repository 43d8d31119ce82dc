// What the box solver reproduces to rounding: cubic polynomials with all
// sides Dirichlet, linear ones with Dirichlet and Neumann sides (the
// Neumann rules are exact for them), functions constant along periodic
// directions, on grids down to 4 lines a direction and on the shapes whose
// work arrays are tightest (NX NY small against NZ, y Neumann or periodic);
// the rule for Dirichlet edges and corners; the singular problems' mean and
// periodic copies; U outside NX x NY untouched.
#include <cmath>
#include <string>

#include "transforms/poisson/box.h"
#include "transforms_box_fixture.h"

namespace {

using namespace box_test;

Exact polynomial(std::function<double(double, double, double)> u,
                 std::function<double(double, double, double)> lap,
                 std::function<double(int, double, double, double)> grad) {
  return {std::move(u), std::move(lap), std::move(grad)};
}

// x^3 - 3 x y^2 + y^2 z + 2 z^3 - x z + 1, Laplacian 14 z.
Exact cubic() {
  return polynomial(
      [](double x, double y, double z) {
        return x * x * x - 3 * x * y * y + y * y * z + 2 * z * z * z - x * z + 1;
      },
      [](double, double, double z) { return 14 * z; },
      [](int d, double x, double y, double z) {
        if (d == 0) return 3 * x * x - 3 * y * y - z;
        if (d == 1) return -6 * x * y + 2 * y * z;
        return y * y + 6 * z * z - x;
      });
}

// a + b.(x, y, z).
Exact linear(double a, double bx, double by, double bz) {
  return polynomial([=](double x, double y, double z) { return a + bx * x + by * y + bz * z; },
                    [](double, double, double) { return 0.0; },
                    [=](int d, double, double, double) { return d == 0 ? bx : d == 1 ? by : bz; });
}

struct Case {
  const char* name;
  std::array<int32_t, 6> ibcty;
  double hcoef;
  Exact exact;
  std::array<int32_t, 3> n;
  bool mean_free;
};

TEST_F(BoxSolver, ReproducesWhatTheSchemesAreExactFor) {
  const Case cases[] = {
      {"cubic, all Dirichlet", {D, D, D, D, D, D}, 0.0, cubic(), {7, 10, 8}, false},
      {"cubic, all Dirichlet, smallest", {D, D, D, D, D, D}, 0.0, cubic(), {4, 4, 4}, false},
      {"linear, all Dirichlet, Helmholtz", {D, D, D, D, D, D}, -2.0, linear(1, 2, -1, 0.5),
       {9, 6, 7}, false},
      {"linear, Neumann and Dirichlet in every pair", {N, N, D, D, D, N}, 0.0,
       linear(1, 2, -1, 0.5), {7, 9, 6}, false},
      {"linear, Neumann and Dirichlet, smallest", {D, D, N, N, N, D}, 0.0, linear(1, 2, -1, 0.5),
       {4, 4, 4}, false},
      {"linear, all Neumann", {N, N, N, N, N, N}, 0.0, linear(1, 2, -1, 0.5), {8, 6, 7}, true},
      {"linear, all Neumann, smallest", {N, N, N, N, N, N}, 0.0, linear(1, 2, -1, 0.5),
       {4, 4, 4}, true},
      {"linear, all Neumann, 4 x 4 x 40", {N, N, N, N, N, N}, 0.0, linear(1, 2, -1, 0.5),
       {4, 4, 40}, true},
      {"linear, y Neumann, 4 x 5 x 33", {D, N, D, N, D, N}, 0.0, linear(1, 2, -1, 0.5),
       {4, 5, 33}, false},
      {"linear in y and z, x periodic", {P, D, P, N, N, D}, 0.0, linear(1, 0, -1, 0.5),
       {6, 7, 5}, false},
      {"linear in y and z, x periodic, smallest", {P, D, P, N, N, D}, 0.0, linear(1, 0, -1, 0.5),
       {4, 4, 4}, false},
      {"linear in x and z, y periodic, 4 x 4 x 40", {D, P, N, P, D, D}, 0.0,
       linear(1, 2, 0, 0.5), {4, 4, 40}, false},
      {"linear in x, y and z periodic, smallest", {N, P, D, P, P, P}, 0.0, linear(1, 2, 0, 0),
       {4, 4, 4}, false},
      {"constant, all periodic, Helmholtz", {P, P, P, P, P, P}, 1.5, linear(2, 0, 0, 0),
       {6, 5, 7}, false},
      {"constant, all periodic, Helmholtz, smallest", {P, P, P, P, P, P}, 1.5,
       linear(2, 0, 0, 0), {4, 4, 4}, false},
      {"constant, all periodic, 4 x 4 x 40", {P, P, P, P, P, P}, -0.5, linear(2, 0, 0, 0),
       {4, 4, 40}, false},
  };
  for (int32_t order : {2, 4}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", order " + std::to_string(order));
      Problem p;
      p.exact = c.exact;
      p.ibcty = c.ibcty;
      p.hcoef = c.hcoef;
      p.iorder = order;
      p.h = 0.2;
      for (int d = 0; d < 3; ++d) p.n[d] = c.n[d];
      const Result r = solve(p, c.mean_free);
      const int32_t last = 1;
      EXPECT_EQ(FC_IERCD(&last), 0);
      EXPECT_LT(r.max_error, 2e-13 * (p.n[0] + p.n[1] + p.n[2])) << r.max_error;
    }
  }
}

// A node on two or three Dirichlet sides takes the value of the side
// written last in the order 2, 4, 3, 1, 5, 6.
TEST_F(BoxSolver, DirichletEdgesAndCornersTakeTheSideWrittenLast) {
  Problem p;
  p.exact = linear(0, 0, 0, 0);
  p.n[0] = 5, p.n[1] = 6, p.n[2] = 4;
  p.h = 0.25;
  HostState setup;
  setup.side_value = [](int side) { return 10.0 * side; };
  const Result r = solve(p, false, setup);
  const auto u = [&](int i, int j, int k) {
    return r.u[(i - 1) + p.n[0] * ((j - 1) + p.n[1] * (k - 1))];
  };
  const int nx = 5, ny = 6, nz = 4;
  EXPECT_EQ(u(1, 1, 1), 60.0);     // sides 3, 2, 6
  EXPECT_EQ(u(nx, ny, nz), 50.0);  // sides 1, 4, 5
  EXPECT_EQ(u(1, 3, nz), 50.0);    // sides 3, 5
  EXPECT_EQ(u(2, 1, 1), 60.0);     // sides 2, 6
  EXPECT_EQ(u(1, 1, 2), 30.0);     // sides 3, 2
  EXPECT_EQ(u(nx, 1, 3), 10.0);    // sides 1, 2
  EXPECT_EQ(u(1, ny, 2), 30.0);    // sides 3, 4
  EXPECT_EQ(u(nx, ny, 3), 10.0);   // sides 1, 4
  EXPECT_EQ(u(3, ny, 2), 40.0);    // side 4 alone
}

// All sides periodic and HCOEF = 0: the result has zero mean over the nodes
// 1 .. N-1 of each direction and its last lines repeat the first.  All
// Neumann with |HCOEF| below 2^-52 (0 or 1e-20) is treated alike; with
// HCOEF = 1e-3 no mean is removed.
TEST_F(BoxSolver, SingularProblemsHaveZeroMeanAndPeriodicCopies) {
  const Exact bumpy = polynomial(
      [](double x, double y, double z) { return std::cos(6.3 * x) * std::sin(3 * y + z); },
      [](double x, double y, double z) { return std::sin(x + 2 * y) - std::cos(z); },
      [](int, double x, double y, double z) { return x - y * z; });
  struct Singular {
    std::array<int32_t, 6> ibcty;
    double hcoef;
    bool mean_removed;
  };
  for (const Singular& c : {Singular{{P, P, P, P, P, P}, 0.0, true},
                            Singular{{N, N, N, N, N, N}, 0.0, true},
                            Singular{{N, N, N, N, N, N}, 1e-20, true},
                            Singular{{N, N, N, N, N, N}, 1e-3, false}}) {
    for (int32_t order : {2, 4}) {
      SCOPED_TRACE("HCOEF " + std::to_string(c.hcoef) + ", order " + std::to_string(order));
      Problem p;
      p.exact = bumpy;
      p.ibcty = c.ibcty;
      p.hcoef = c.hcoef;
      p.iorder = order;
      p.n[0] = 7, p.n[1] = 6, p.n[2] = 9;
      const Result r = solve(p);
      const int nx = p.n[0], ny = p.n[1], nz = p.n[2];
      const bool per = c.ibcty[0] == P;
      const auto u = [&](int i, int j, int k) { return r.u[(i - 1) + nx * ((j - 1) + ny * (k - 1))]; };
      double sum = 0.0, size = 0.0;
      for (int k = 1; k <= nz - per; ++k)
        for (int j = 1; j <= ny - per; ++j)
          for (int i = 1; i <= nx - per; ++i) {
            sum += u(i, j, k);
            size = std::max(size, std::fabs(u(i, j, k)));
          }
      const double mean = sum / ((nx - per) * (ny - per) * (nz - per));
      if (c.mean_removed) {
        EXPECT_LT(std::fabs(mean), 1e-15 * size);
      } else {
        EXPECT_GT(std::fabs(mean), 1e-3 * size);
      }
      if (!per) continue;
      for (int k = 1; k <= nz; ++k)
        for (int j = 1; j <= ny; ++j) EXPECT_EQ(u(nx, j, k), u(1, j, k));
      for (int k = 1; k <= nz; ++k)
        for (int i = 1; i <= nx; ++i) EXPECT_EQ(u(i, ny, k), u(i, 1, k));
      for (int j = 1; j <= ny; ++j)
        for (int i = 1; i <= nx; ++i) EXPECT_EQ(u(i, j, nz), u(i, j, 1));
    }
  }
}

// LDU > NX and MDU > NY: only U(1..NX, 1..NY, k) is written.
TEST_F(BoxSolver, WritesOnlyTheMeshPartOfU) {
  Problem p;
  p.exact = cubic();
  p.n[0] = 5, p.n[1] = 4, p.n[2] = 6;
  p.h = 0.25;
  host() = HostState{};
  host().p = &p;
  const int32_t ldu = 7, mdu = 6;
  std::vector<double> u(size_t(ldu) * mdu * p.n[2], -7.0);
  const double bx = 1.0, by = 0.75, bz = 1.25;
  F_DFPS3H(rhsfn, bcfn, &p.hcoef, &p.n[0], &p.n[1], &p.n[2], &p.lo[0], &bx, &p.lo[1], &by,
           &p.lo[2], &bz, p.ibcty.data(), &p.iorder, u.data(), &ldu, &mdu);
  for (int k = 1; k <= p.n[2]; ++k)
    for (int j = 1; j <= mdu; ++j)
      for (int i = 1; i <= ldu; ++i) {
        const double v = u[(i - 1) + ldu * ((j - 1) + mdu * (k - 1))];
        if (i <= p.n[0] && j <= p.n[1]) {
          EXPECT_NEAR(v, p.exact.u(coord(p, 0, i), coord(p, 1, j), coord(p, 2, k)), 1e-13);
        } else {
          EXPECT_EQ(v, -7.0);
        }
      }
}

// Ghost layers of a 4 x 4 x 4 interior: even reflection about the boundary
// node, or the periodic neighbour of layer 1 below it.
TEST(BoxKernels, GhostLayersReflectOrWrap) {
  for (bool xper : {false, true}) {
    std::vector<double> a(6 * 6 * 6);
    for (size_t m = 0; m < a.size(); ++m) a[m] = double(m);
    const zolm::Arr3<double> A(a.data(), 6, 6, 0);
    std::vector<double> before = a;
    const zolm::Arr3<double> B(before.data(), 6, 6, 0);
    zolm::poisson::box::dp3gst(1, 4, 4, 4, xper, false, false, a.data(), 5, 5);
    for (int k = 1; k <= 4; ++k)
      for (int j = 1; j <= 4; ++j) {
        EXPECT_EQ(A(0, j, k), B(xper ? 3 : 2, j, k));
        EXPECT_EQ(A(5, j, k), B(3, j, k));
        EXPECT_EQ(A(j, 0, k), B(j, 2, k));
        EXPECT_EQ(A(j, k, 5), B(j, k, 3));
      }
  }
}

}  // namespace

// The transform-space solver and the boundary-move kernel against a dense
// long-double solve of the same nine-point system, for every pair of
// boundary types in x and y, and the two tridiagonal solvers against
// elimination.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "transforms/poisson/pstsv.h"
#include "transforms_nine_point.h"

namespace {

using ninept::LD;

constexpr std::array<std::array<int, 2>, 5> kPairs = {{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 3}}};

struct Stencil {
  double cnode, cside, cdiag;
};
// Second order with HCOEF h^2 = 0, -0.3 and 0.05, and a fourth-order one.
constexpr std::array<Stencil, 4> kStencils = {
    {{-20.0, 4.0, 1.0}, {-21.8, 4.0, 1.0}, {-19.7, 4.0, 1.0}, {-20.6, 4.05, 1.03}}};

bool singular(const std::array<int, 4>& t, const Stencil& s) {
  return t[0] != 1 && t[1] != 1 && t[2] != 1 && t[3] != 1 &&
         std::fabs(s.cnode + 4 * s.cside + 4 * s.cdiag) < 1e-12;
}

// Random values, with the last line of a periodic direction a copy of the
// first (as the known values of a periodic problem are).
std::vector<double> random_grid(const std::array<int, 4>& t, int nx, int ny, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  std::vector<double> g(static_cast<size_t>(nx) * ny);
  for (double& v : g) v = dist(gen);
  if (t[0] == 3)
    for (int j = 0; j < ny; ++j) g[(nx - 1) + j * nx] = g[j * nx];
  if (t[1] == 3)
    for (int i = 0; i < nx; ++i) g[i + (ny - 1) * nx] = g[i];
  return g;
}

// Runs dp2bmv and dpstsv on a copy of the grid (leading dimension nx + 2, so
// that points beyond the grid rows are watched too).  Returns the solution
// with leading dimension nx, and checks that no point off the unknowns moved.
std::vector<double> library_solve(const ninept::Problem& p, const Stencil& s,
                                  const std::vector<double>& grid) {
  const int ld = p.nx + 2;
  std::vector<double> g(static_cast<size_t>(ld) * (p.ny + 1), 7.25);
  for (int j = 0; j < p.ny; ++j)
    for (int i = 0; i < p.nx; ++i) g[i + j * ld] = grid[i + j * p.nx];
  const ninept::Range r = ninept::unknowns(p);
  if (p.ibcty[0] == 1 || p.ibcty[1] == 1 || p.ibcty[2] == 1 || p.ibcty[3] == 1)
    zolm::poisson::dp2bmv(p.nx, p.ny, g.data(), ld, p.ibcty.data(), s.cside, s.cdiag, g.data());
  const std::vector<double> before = g;
  std::vector<double> work(zolm::poisson::dpstsv_work_size(r.ihi - r.ilo + 1, r.jhi - r.jlo + 1));
  zolm::poisson::dpstsv(s.cnode, s.cside, s.cdiag, p.ibcty.data(), g.data(), ld, r.ilo, r.ihi, r.jlo, r.jhi,
               work.data());
  for (int j = 1; j <= p.ny + 1; ++j)
    for (int i = 1; i <= ld; ++i) {
      const bool unknown = i >= r.ilo && i <= r.ihi && j >= r.jlo && j <= r.jhi;
      if (!unknown) EXPECT_EQ(g[(i - 1) + (j - 1) * ld], before[(i - 1) + (j - 1) * ld]) << i << "," << j;
    }
  std::vector<double> u(static_cast<size_t>(p.nx) * p.ny);
  for (int j = 0; j < p.ny; ++j)
    for (int i = 0; i < p.nx; ++i) u[i + j * p.nx] = g[i + j * ld];
  return u;
}

// Every pair in x with every pair in y, on lengths that exercise factors 2,
// 3, 5 and primes in the transforms.
TEST(TransformsPstsv, MatchesDenseNinePointSolve) {
  const std::array<std::array<int, 2>, 6> sizes = {{{9, 7}, {8, 13}, {14, 6}, {12, 9}, {4, 4}, {5, 4}}};
  unsigned seed = 1;
  for (const auto& sz : sizes)
    for (const auto& px : kPairs)
      for (const auto& py : kPairs)
        for (const Stencil& s : kStencils) {
          const ninept::Problem p{sz[0], sz[1], {px[1], py[0], px[0], py[1]}, s.cnode, s.cside, s.cdiag};
          const std::string what = "nx " + std::to_string(p.nx) + " ny " + std::to_string(p.ny) +
                                   " types " + std::to_string(p.ibcty[0]) + std::to_string(p.ibcty[1]) +
                                   std::to_string(p.ibcty[2]) + std::to_string(p.ibcty[3]) + " cnode " +
                                   std::to_string(s.cnode);
          std::vector<double> grid = random_grid(p.ibcty, p.nx, p.ny, seed++);
          if (singular(p.ibcty, s)) {
            // Determined up to a constant: with a right-hand side in the
            // range, the equations hold.
            grid = ninept::apply(p, grid);
            EXPECT_LT(ninept::residual(p, grid, library_solve(p, s, grid)), 1e-13) << what;
            continue;
          }
          const std::vector<double> u = library_solve(p, s, grid);
          const std::vector<LD> ref = ninept::solve(p, grid);
          LD scale = 0, err = 0;
          const ninept::Range r = ninept::unknowns(p);
          for (int j = r.jlo; j <= r.jhi; ++j)
            for (int i = r.ilo; i <= r.ihi; ++i) {
              const size_t k = (i - 1) + (j - 1) * p.nx;
              scale = std::max(scale, std::fabs(ref[k]));
              err = std::max(err, std::fabs(ref[k] - u[k]));
            }
          EXPECT_LT(err / scale, 1e-11) << what;  // indefinite cases are less well conditioned
        }
}

// The singular mode of a Neumann or periodic y direction: its last unknown
// is fixed at 0 (the constant mode of the all-Neumann and doubly periodic
// problems).
TEST(TransformsPstsv, SingularModeFixesLastUnknown) {
  for (const auto& py : {std::array<int, 2>{2, 2}, std::array<int, 2>{3, 3}}) {
    const ninept::Problem p{8, 9, {2, py[0], 2, py[1]}, -20, 4, 1};
    const std::vector<double> u = library_solve(p, kStencils[0], random_grid(p.ibcty, 8, 9, 99));
    // The x mode 1 is the column sum (cosine transform weights 1, 2, ..., 2, 1).
    const ninept::Range r = ninept::unknowns(p);
    LD last = 0;
    for (int i = 1; i <= 8; ++i) last += (i == 1 || i == 8 ? 1 : 2) * static_cast<LD>(u[(i - 1) + (r.jhi - 1) * 8]);
    EXPECT_NEAR(static_cast<double>(last), 0.0, 1e-12);
  }
}

std::vector<LD> dense_tridiagonal(int n, const std::vector<double>& d, const std::vector<double>& e,
                                  double corner, const std::vector<double>& r) {
  ninept::System s;
  s.n = n;
  s.a.assign(static_cast<size_t>(n) * n, 0.0L);
  s.b.assign(r.begin(), r.end());
  for (int k = 0; k < n; ++k) {
    s.a[k * n + k] += d[k];
    if (k + 1 < n) {
      s.a[k * n + k + 1] += e[k];
      s.a[(k + 1) * n + k] += e[k];
    }
  }
  if (n > 1) {
    s.a[n - 1] += corner;
    s.a[(n - 1) * n] += corner;
  }
  return ninept::gauss(s);
}

TEST(TransformsPstsv, TridiagonalSolversAgreeWithElimination) {
  std::mt19937_64 gen(5);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  for (int n = 1; n <= 7; ++n)
    for (bool cyclic : {false, true}) {
      std::vector<double> d(n), e(n), r(n), w(n);
      for (int k = 0; k < n; ++k) {
        d[k] = 4.0 + dist(gen);
        e[k] = dist(gen);
        r[k] = dist(gen);
      }
      const double corner = cyclic ? dist(gen) : 0.0;
      const std::vector<LD> ref = dense_tridiagonal(n, d, e, corner, r);
      if (cyclic) {
        EXPECT_EQ(zolm::poisson::dpctri(n, d.data(), e.data(), corner, r.data(), w.data()), 0);
      } else {
        zolm::poisson::dpstrd(n, d.data(), e.data(), r.data());
      }
      for (int k = 0; k < n; ++k) EXPECT_NEAR(r[k], static_cast<double>(ref[k]), 1e-14) << n << cyclic;
    }
  double d0[2] = {0.0, 1.0}, e0[2] = {1.0, 0.0}, r0[2] = {1.0, 1.0}, w0[2];
  EXPECT_EQ(zolm::poisson::dpctri(2, d0, e0, 0.0, r0, w0), 1);
  EXPECT_EQ(zolm::poisson::dpctri(0, d0, e0, 0.0, r0, w0), -1);
}

// Eigenvalues: the transform of a line turns u(k-1) + u(k+1) (ends by the
// pair) into eig(k) times the transform of u.
TEST(TransformsPstsv, EigenvaluesDiagonaliseTheLineCoupling) {
  for (const auto& pr : kPairs)
    for (int n : {5, 6, 7, 11}) {
      const int left = pr[0], right = pr[1];
      std::vector<double> u(n + 1), cu(n + 1), eig(n), tab(zolm::poisson::dpstin_table_size(n));
      std::mt19937_64 gen(n * 10 + left);
      std::uniform_real_distribution<double> dist(-1.0, 1.0);
      for (int k = 0; k < n; ++k) u[k] = dist(gen);
      for (int k = 0; k < n; ++k) {
        const auto at = [&](int q) -> double {  // q from -1 to n
          if (q >= 0 && q < n) return u[q];
          if (left == 3) return u[(q + n) % n];
          if (q < 0) return left == 2 ? u[1] : 0.0;
          return right == 2 ? u[n - 2] : 0.0;
        };
        cu[k] = at(k - 1) + at(k + 1);
      }
      zolm::poisson::dpstin(left, right, n, tab.data());
      zolm::poisson::dpseig(left, right, eig.data(), n);
      zolm::poisson::dpstfw(left, right, n, u.data(), tab.data());
      zolm::poisson::dpstfw(left, right, n, cu.data(), tab.data());
      for (int k = 0; k < n; ++k)
        EXPECT_NEAR(cu[k], eig[k] * u[k], 1e-12) << left << right << n << " k " << k;
      // dpstbw inverts dpstfw.
      std::vector<double> v = u;
      zolm::poisson::dpstbw(left, right, n, v.data(), tab.data());
      zolm::poisson::dpstfw(left, right, n, v.data(), tab.data());
      for (int k = 0; k < n; ++k) EXPECT_NEAR(v[k], u[k], 1e-13);
    }
}

}  // namespace

// The collocation of the method of lines without the time integration: the
// Hermite tables, the matrix A, the right-hand side F and the initial slopes,
// checked against polynomials that cubic Hermite collocation reproduces
// exactly, on a non-uniform mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "diffeq/mol/mol.h"
#include "diffeq/mol/mol_hermite_table.h"
#include "frame/errors.h"
#include "frame_fixture.h"
#include "linsys/band_view.h"

namespace {

using zolm::mol::kHermite;
using zolm::mol::Problem;
using zolm::mol::Shape;

// Equation k (1-based) of the fixture: p_k(x) = c0 + c1 x + c2 x^2 + c3 x^3,
// a different cubic per equation.
double cubic(int k, double x, int deriv) {
  const double c[3][4] = {{1.0, -2.0, 0.5, 0.75}, {-0.25, 1.5, -1.0, 2.0}, {3.0, 0.0, 1.25, -0.5}};
  const double* a = c[(k - 1) % 3];
  switch (deriv) {
    case 0: return a[0] + x * (a[1] + x * (a[2] + x * a[3]));
    case 1: return a[1] + x * (2 * a[2] + x * 3 * a[3]);
    default: return 2 * a[2] + 6 * a[3] * x;
  }
}

// What the host functions saw, and the end conditions they return.
struct Seen {
  std::vector<char> who;  // 'P' FCNPDE, 'B' FCNBND, in call order
  std::vector<double> x;
  std::vector<std::vector<double>> u, ux, uxx;
  double alpha[2][3] = {}, beta[2][3] = {};  // [end][k]
  double t_seen = 0.0;
};
Seen g_seen;

// u_t = 100*k + 10*(call index) + row, so each block can be recognised.
void ZOLM_CALL record_pde(const int32_t* np, const double* x, const double* t, const double* u,
                          const double* ux, const double* uxx, double* ut) {
  g_seen.who.push_back('P');
  g_seen.x.push_back(*x);
  g_seen.t_seen = *t;
  g_seen.u.emplace_back(u, u + *np);
  g_seen.ux.emplace_back(ux, ux + *np);
  g_seen.uxx.emplace_back(uxx, uxx + *np);
  for (int k = 0; k < *np; ++k) ut[k] = 1000.0 * static_cast<double>(g_seen.u.size()) + k;
}
void ZOLM_CALL record_bnd(const int32_t* np, const double* x, const double*, double* alpha,
                          double* beta, double* gamma) {
  g_seen.who.push_back('B');
  g_seen.x.push_back(*x);
  const int end = g_seen.x.size() > 1 && *x > g_seen.x.front() ? 1 : 0;
  for (int k = 0; k < *np; ++k) {
    alpha[k] = g_seen.alpha[end][k];
    beta[k] = g_seen.beta[end][k];
    gamma[k] = -(10.0 * end + k + 1);
  }
}

class MolCollocation : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    g_seen = Seen{};
  }
  // A problem of np equations on the mesh, with its scratch.
  Problem problem(int32_t np) {
    scratch_.assign(5 * np, 0.0);
    Problem p;
    p.shape = Shape{np, static_cast<int32_t>(mesh_.size())};
    p.fcnpde = record_pde;
    p.fcnbnd = record_bnd;
    p.xbreak = mesh_.data();
    p.u = &scratch_[0];
    p.ux = &scratch_[np];
    p.uxx = &scratch_[2 * np];
    p.alpha = &scratch_[3 * np];
    p.beta = &scratch_[4 * np];
    return p;
  }
  // The state vector of the cubics, values and slopes at the mesh points.
  std::vector<double> cubic_state(const Shape& s) const {
    std::vector<double> y(s.n());
    for (int j = 1; j <= s.nx; ++j)
      for (int k = 1; k <= s.npdes; ++k) {
        y[s.iu(k, j) - 1] = cubic(k, mesh_[j - 1], 0);
        y[s.iux(k, j) - 1] = cubic(k, mesh_[j - 1], 1);
      }
    return y;
  }
  // The x of every collocation row block, in order: x_1, the Gauss points of
  // each interval, x_NX.
  std::vector<double> block_points() const {
    const double c = 1.0 / std::sqrt(3.0);
    std::vector<double> xs{mesh_.front()};
    for (size_t i = 0; i + 1 < mesh_.size(); ++i) {
      const double h = mesh_[i + 1] - mesh_[i];
      xs.push_back(mesh_[i] + h * (1 - c) / 2);
      xs.push_back(mesh_[i] + h * (1 + c) / 2);
    }
    xs.push_back(mesh_.back());
    return xs;
  }
  std::vector<double> mesh_{-0.5, -0.3, 0.2, 0.25, 0.9, 1.6};
  std::vector<double> scratch_;
};

TEST_F(MolCollocation, HermiteTablesAreTheBasisAtTheGaussPoints) {
  // Values quoted with the method, and the partition of unity.
  EXPECT_NEAR(kHermite[0][0][0], 0.884900179459751, 1e-15);
  EXPECT_NEAR(kHermite[0][0][2], 0.131445855765802, 1e-15);
  EXPECT_NEAR(kHermite[0][1][0], -1.0, 1e-15);
  EXPECT_NEAR(kHermite[0][1][2], 0.288675134594813, 1e-15);
  EXPECT_NEAR(kHermite[0][2][0], -3.46410161513775, 1e-14);
  EXPECT_NEAR(kHermite[0][2][2], -2.73205080756888, 1e-14);
  for (int g = 0; g < 2; ++g) {
    EXPECT_NEAR(kHermite[g][0][0] + kHermite[g][0][1], 1.0, 1e-16);
    EXPECT_NEAR(kHermite[g][1][0] + kHermite[g][1][1], 0.0, 1e-16);
    EXPECT_NEAR(kHermite[g][2][0] + kHermite[g][2][1], 0.0, 1e-15);
  }
}

// F at a cubic state: FCNPDE sees the cubic's exact u, u_x, u_xx at every
// collocation point, and the boundary rows take GAMMA only where ALPHA or
// BETA is non-zero.
TEST_F(MolCollocation, RightHandSideSeesTheCubicExactly) {
  Problem p = problem(3);
  const Shape& s = p.shape;
  // Left: Dirichlet, Neumann, PDE at the end; right: mixed, PDE, Dirichlet.
  g_seen.alpha[0][0] = 1.0;
  g_seen.beta[0][1] = 1.0;
  g_seen.alpha[1][0] = 2.0;
  g_seen.beta[1][0] = -0.5;
  g_seen.alpha[1][2] = 1.0;
  const std::vector<double> y = cubic_state(s);
  std::vector<double> f(s.n(), -7.0);
  zolm::mol::dmlrhs(p, 0.375, y.data(), f.data());

  const std::vector<double> xs = block_points();
  const size_t blocks = xs.size();
  ASSERT_EQ(g_seen.u.size(), blocks);  // 2*NX evaluations of FCNPDE
  // Order: FCNPDE at x_1, FCNBND at x_1, the Gauss points, FCNPDE and FCNBND at x_NX.
  std::vector<char> order{'P', 'B'};
  order.insert(order.end(), blocks - 2, 'P');
  order.push_back('P');
  order.push_back('B');
  EXPECT_EQ(g_seen.who, order);
  EXPECT_EQ(g_seen.t_seen, 0.375);
  size_t b = 0;
  for (size_t c = 0; c < g_seen.who.size(); ++c) {
    if (g_seen.who[c] != 'P') continue;
    EXPECT_NEAR(g_seen.x[c], xs[b], 1e-15);
    for (int k = 1; k <= 3; ++k) {
      const double x = g_seen.x[c];
      EXPECT_NEAR(g_seen.u[b][k - 1], cubic(k, x, 0), 1e-13) << "block " << b + 1 << " k " << k;
      EXPECT_NEAR(g_seen.ux[b][k - 1], cubic(k, x, 1), 1e-12) << "block " << b + 1 << " k " << k;
      EXPECT_NEAR(g_seen.uxx[b][k - 1], cubic(k, x, 2), 1e-10) << "block " << b + 1 << " k " << k;
    }
    ++b;
  }
  // Rows of F: u_t of its block, or GAMMA in the boundary rows.
  const double gamma_left[3] = {-1, -2, 1000.0 + 2}, gamma_right[3] = {-11, 1000.0 * blocks + 1, -13};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(f[k], gamma_left[k]);
    EXPECT_EQ(f[s.n() - 3 + k], gamma_right[k]);
  }
  for (size_t blk = 2; blk < blocks; ++blk)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(f[3 * (blk - 1) + k], 1000.0 * blk + k);
}

// A times the cubic state: the cubic at every Gauss point, ALPHA u + BETA u_x
// at the ends (u itself where both are 0); every entry inside the band.
TEST_F(MolCollocation, MatrixMapsTheStateToCollocationValues) {
  Problem p = problem(2);
  const Shape& s = p.shape;
  g_seen.alpha[0][0] = 3.0;
  g_seen.beta[0][0] = 0.5;  // left, equation 2: PDE (both 0)
  g_seen.beta[1][0] = 1.0;
  g_seen.alpha[1][1] = -1.0;
  g_seen.beta[1][1] = 2.0;
  std::vector<double> a(static_cast<size_t>(s.lda()) * s.n(), 99.0);
  zolm::mol::dmlcha(p, 0.0, a.data());
  EXPECT_EQ(s.lda(), 11);
  EXPECT_EQ(s.band(), 5);
  const zolm::BandView<double> av(a.data(), s.lda(), s.band());
  const std::vector<double> y = cubic_state(s);
  const std::vector<double> xs = block_points();
  for (int row = 1; row <= s.n(); ++row) {
    double sum = 0.0;
    for (int col = std::max(1, row - s.band()); col <= std::min(s.n(), row + s.band()); ++col)
      sum += av(row, col) * y[col - 1];
    const int blk = (row - 1) / 2 + 1, k = (row - 1) % 2 + 1;
    const double x = xs[blk - 1];
    double want = cubic(k, x, 0);
    if (blk == 1 && k == 1) want = 3.0 * cubic(1, x, 0) + 0.5 * cubic(1, x, 1);
    if (blk == s.nxx2() && k == 1) want = cubic(1, x, 1);
    if (blk == s.nxx2() && k == 2) want = -cubic(2, x, 0) + 2.0 * cubic(2, x, 1);
    EXPECT_NEAR(sum, want, 1e-13) << "row " << row;
  }
  // Outside the rows of the band the storage holds zeros (the 99s are gone).
  for (double v : a) EXPECT_NE(v, 99.0);
}

// Initial slopes: the not-a-knot spline reproduces a cubic, so its slopes
// are the cubic's; host slopes are taken as given; store_solution writes
// back values (and host slopes) into a Y with LDY > NPDES.
TEST_F(MolCollocation, InitialSlopesFromTheSplineOrTheHost) {
  const Shape s{2, static_cast<int32_t>(mesh_.size())};
  const int ldy = 4, nx = s.nx;
  std::vector<double> ybuf(ldy * 2 * nx, -5.0);
  zolm::Mat1<double> y(ybuf.data(), ldy);
  for (int j = 1; j <= nx; ++j)
    for (int k = 1; k <= 2; ++k) {
      y(k, j) = cubic(k, mesh_[j - 1], 0);
      y(k, nx + j) = 10.0 * k + j;  // host slopes
    }
  std::vector<double> state(s.n()), spline(6 * nx);
  std::vector<int32_t> iwk(s.n());
  zolm::mol::initial_state(s, mesh_.data(), zolm::Mat1<const double>(ybuf.data(), ldy), false,
                           state.data(), spline.data(), iwk.data());
  EXPECT_EQ(zolm::n1rty(0), 0);
  for (int j = 1; j <= nx; ++j)
    for (int k = 1; k <= 2; ++k) {
      EXPECT_EQ(state[s.iu(k, j) - 1], y(k, j));
      EXPECT_NEAR(state[s.iux(k, j) - 1], cubic(k, mesh_[j - 1], 1), 1e-12);
    }
  zolm::mol::initial_state(s, mesh_.data(), zolm::Mat1<const double>(ybuf.data(), ldy), true,
                           state.data(), spline.data(), iwk.data());
  for (int j = 1; j <= nx; ++j)
    for (int k = 1; k <= 2; ++k) EXPECT_EQ(state[s.iux(k, j) - 1], 10.0 * k + j);

  std::vector<double> back(ldy * 2 * nx, -5.0);
  zolm::mol::store_solution(s, state.data(), false, zolm::Mat1<double>(back.data(), ldy));
  zolm::mol::store_solution(s, state.data(), false, zolm::Mat1<double>(back.data(), ldy));
  for (int j = 1; j <= 2 * nx; ++j)
    for (int r = 1; r <= ldy; ++r) {
      const double v = back[(j - 1) * ldy + r - 1];
      if (j <= nx && r <= 2) {
        EXPECT_EQ(v, y(r, j));
      } else {
        EXPECT_EQ(v, -5.0);  // rows past NPDES and the slope columns untouched
      }
    }
  zolm::mol::store_solution(s, state.data(), true, zolm::Mat1<double>(back.data(), ldy));
  for (int j = 1; j <= nx; ++j) EXPECT_EQ(back[(nx + j - 1) * ldy], 10.0 + j);
}

}  // namespace

// Solutions of the method of lines against closed forms: the heat equation
// with Dirichlet and Neumann ends through both entry points, host-given
// slopes, a solution that the collocation and the integrator reproduce
// exactly, and a coupled pair with mixed ends and LDY > NPDES.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "diffeq_mol_fixture.h"

namespace mol_test {
namespace {

using MolSolve = MolTest;

// u = exp(-pi^2 t) sin(pi x): both entry points give the same bits, the
// error at the mesh points is that of a 21-point collocation, and T is TEND.
TEST_F(MolSolve, HeatDirichletBothEntryPoints) {
  std::vector<double> results[2];
  for (int own = 0; own < 2; ++own) {
    MolRun r = heat_run(21, own == 1);
    EXPECT_EQ(r.start(), 2);
    EXPECT_EQ(type(), 0) << text();
    EXPECT_EQ(r.t, 0.1);
    EXPECT_LT(heat_error(r), 2e-6);
    for (double te : {0.2, 0.35}) {
      r.to(te);
      EXPECT_EQ(type(), 0) << text();
      EXPECT_EQ(r.t, te);
      EXPECT_LT(heat_error(r), 2e-6);
    }
    results[own].assign(r.y.begin(), r.y.begin() + r.nx());
    r.end();
    EXPECT_EQ(type(), 0);
  }
  EXPECT_EQ(results[0], results[1]);
}

// u = exp(-pi^2 t) cos(pi x), u_x = 0 at both ends.  An end row keeps
// BETA (u_x)_t = 0, so u_x there stays at its initial value: exact when the
// host gives the slopes, the spline's O(h^3) end slope otherwise, which then
// limits the accuracy.
TEST_F(MolSolve, HeatNeumannEnds) {
  for (double host : {1.0, 0.0}) {
    SetUp();
    std::vector<double> opt = default_option();
    opt[16] = host;
    put_option(opt);
    MolRun r = heat_run(21, false);
    r.bnd = neumann0;
    const int nx = r.nx();
    for (int j = 1; j <= nx; ++j) {
      r.u(1, j) = std::cos(kPi * r.xbreak[j - 1]);
      r.u(1, nx + j) = -kPi * std::sin(kPi * r.xbreak[j - 1]);
    }
    EXPECT_EQ(r.start(), 2);
    EXPECT_EQ(type(), 0) << text();
    r.to(0.25);
    double e = 0.0;
    for (int j = 1; j <= nx; ++j)
      e = std::max(e, std::fabs(r.u(1, j) - std::exp(-kPi * kPi * 0.25) * std::cos(kPi * r.xbreak[j - 1])));
    EXPECT_LT(e, host != 0.0 ? 2e-6 : 1.5e-3);
    r.end();
  }
}

// PARAM(17) non-zero: the slopes come from Y(:, NX+1..2NX) and go back
// there; with 0 the slope columns are not written.
TEST_F(MolSolve, HostGivenSlopes) {
  for (double flag : {1.0, -2.0, 0.0}) {
    std::vector<double> opt = default_option();
    opt[16] = flag;
    put_option(opt);
    MolRun r = heat_run(21, true);
    const int nx = r.nx();
    for (int j = 1; j <= nx; ++j) r.u(1, nx + j) = kPi * std::cos(kPi * r.xbreak[j - 1]);
    if (flag == 0.0)
      for (int j = 1; j <= nx; ++j) r.u(1, nx + j) = 123.0;  // unused and untouched
    r.tend = 0.2;
    EXPECT_EQ(r.start(), 2);
    EXPECT_EQ(type(), 0) << text();
    EXPECT_LT(heat_error(r), 2e-6);
    const double e = std::exp(-kPi * kPi * 0.2);
    for (int j = 1; j <= nx; ++j) {
      if (flag != 0.0) {
        EXPECT_NEAR(r.u(1, nx + j), e * kPi * std::cos(kPi * r.xbreak[j - 1]), 2e-5);
      } else {
        EXPECT_EQ(r.u(1, nx + j), 123.0);
      }
    }
    r.end();
  }
}

// u = x^2 + 2t solves u_t = u_xx; a quadratic in x is in the collocation
// space and a solution linear in t is integrated exactly, so the result is
// exact up to rounding, on any mesh.
TEST_F(MolSolve, QuadraticIsReproducedOnANonUniformMesh) {
  for (bool own : {false, true}) {
    MolRun r;
    r.bnd = quadratic_ends;
    r.xbreak = {0.0, 0.03, 0.1, 0.35, 0.4, 0.72, 0.9, 1.0};
    r.own_work = own;
    r.size();
    for (int j = 1; j <= r.nx(); ++j) r.u(1, j) = r.xbreak[j - 1] * r.xbreak[j - 1];
    r.y.resize(r.nx());  // without host slopes Y needs only its first NX columns
    r.y.shrink_to_fit();
    r.tend = 0.5;
    EXPECT_EQ(r.start(), 2);
    EXPECT_EQ(type(), 0) << text();
    for (double te : {0.5, 1.25}) {
      if (te != 0.5) r.to(te);
      for (int j = 1; j <= r.nx(); ++j)
        EXPECT_NEAR(r.u(1, j), r.xbreak[j - 1] * r.xbreak[j - 1] + 2.0 * te, 1e-8);
    }
    r.end();
  }
}

// Two equations, mixed ends, LDY = 3 > NPDES, host-given slopes: rows 3 of
// Y are not written.
TEST_F(MolSolve, CoupledPairWithMixedEnds) {
  MolRun r;
  r.pde = coupled_pde;
  r.bnd = coupled_bnd;
  r.npdes = 2;
  r.ldy = 3;
  r.xbreak = uniform(26);
  r.size();
  const int nx = r.nx();
  for (int j = 1; j <= nx; ++j) {
    double u[2], ux[2];
    coupled_exact(r.xbreak[j - 1], 0.0, u, ux);
    for (int k = 1; k <= 2; ++k) {
      r.u(k, j) = u[k - 1];
      r.u(k, nx + j) = ux[k - 1];
    }
    r.u(3, j) = r.u(3, nx + j) = -9.0;
  }
  std::vector<double> opt = default_option();
  opt[16] = 1.0;
  put_option(opt);
  r.tol = 1e-7;
  for (double te : {0.05, 0.2}) {
    if (te == 0.05) {
      r.tend = te;
      EXPECT_EQ(r.start(), 2);
    } else {
      r.to(te);
    }
    EXPECT_EQ(type(), 0) << text();
    for (int j = 1; j <= r.nx(); ++j) {
      double u[2], ux[2];
      coupled_exact(r.xbreak[j - 1], te, u, ux);
      EXPECT_NEAR(r.u(1, j), u[0], 1e-6) << j;
      EXPECT_NEAR(r.u(2, j), u[1], 1e-6) << j;
      EXPECT_NEAR(r.u(1, nx + j), ux[0], 2e-5) << j;
      EXPECT_NEAR(r.u(2, nx + j), ux[1], 2e-5) << j;
      EXPECT_EQ(r.u(3, j), -9.0);
      EXPECT_EQ(r.u(3, nx + j), -9.0);
    }
  }
  r.end();
}

}  // namespace
}  // namespace mol_test

namespace mol_test {
namespace {

// Cubic Hermite collocation is fourth order at the mesh points: with the
// time error held small (TOL 1e-12) the error falls about 16 times per
// halving of the mesh.
TEST_F(MolSolve, FourthOrderInTheMesh) {
  double prev = 0.0;
  for (int nx : {11, 21, 41, 81}) {
    MolRun r = heat_run(nx, true);
    r.tol = 1e-12;
    EXPECT_EQ(r.start(), 2);
    EXPECT_EQ(type(), 0) << text();
    const double e = heat_error(r);
    if (prev > 0.0) {
      EXPECT_GT(prev / e, 12.0) << nx;
      EXPECT_LT(prev / e, 20.0) << nx;
    }
    prev = e;
    r.end();
  }
}

void ZOLM_CALL decay(const int32_t*, const double*, const double* y, double* f) { f[0] = -y[0]; }

// F_DIVPAG and the method of lines share the block PAGCOM: after an
// F_DIVPAG run that was ended, a method-of-lines run is as accurate as on
// its own, and as one of F_DIVPAG's after it.
TEST_F(MolSolve, AfterAnAdamsBdfRun) {
  MolRun alone = heat_run(21, false);
  alone.start();
  alone.end();
  auto divpag_run = [] {
    int32_t ido = 1;
    const int32_t neq = 1;
    double x = 0.0, y[1] = {1.0}, param[50] = {}, a[1] = {1.0};
    const double xend = 2.0, tol = 1e-8;
    param[11] = 2;  // BDF with a difference Jacobian
    param[12] = 2;
    F_DIVPAG(&ido, &neq, decay, nullptr, a, &x, &xend, &tol, param, y);
    EXPECT_EQ(zolm::n1rty(1), 0);
    EXPECT_NEAR(y[0], std::exp(-2.0), 1e-6);
    ido = 3;
    F_DIVPAG(&ido, &neq, decay, nullptr, a, &x, &xend, &tol, param, y);
  };
  divpag_run();
  MolRun after = heat_run(21, false);
  after.start();
  EXPECT_EQ(type(), 0) << text();
  EXPECT_EQ(after.y, alone.y);
  after.end();
  divpag_run();
}

// PAGCOM serves one run at a time: while one solver's run is open, a start
// of the other is refused, and the open run goes on as if it had not been.
TEST_F(MolSolve, NoStartWhileTheOtherSolversRunIsOpen) {
  int32_t ido = 1;
  const int32_t neq = 1;
  double x = 0.0, y[1] = {1.0}, param[50] = {}, a[1] = {1.0};
  double xend = 1.0;
  const double tol = 1e-8;
  param[11] = 2;
  param[12] = 2;
  F_DIVPAG(&ido, &neq, decay, nullptr, a, &x, &xend, &tol, param, y);
  ASSERT_EQ(ido, 2);
  const std::string busy =
      "A run of DIVPAG is open.  It shares the state of the method of lines: end it with IDO = 3 "
      "before IDO = 1 starts a run here.";
  for (bool own : {true, false}) {
    MolRun r = heat_run(11, own);
    EXPECT_EQ(r.start(), 1);
    EXPECT_EQ(type(), 5);
    EXPECT_EQ(code(), own ? 16 : 5);
    EXPECT_EQ(text(), busy);
  }
  xend = 2.0;
  F_DIVPAG(&ido, &neq, decay, nullptr, a, &x, &xend, &tol, param, y);
  EXPECT_EQ(zolm::n1rty(1), 0);
  EXPECT_NEAR(y[0], std::exp(-2.0), 1e-6);
  ido = 3;
  F_DIVPAG(&ido, &neq, decay, nullptr, a, &x, &xend, &tol, param, y);

  MolRun r = heat_run(21, true);
  EXPECT_EQ(r.start(), 2);
  ido = 1;
  x = 0.0;
  y[0] = 1.0;
  F_DIVPAG(&ido, &neq, decay, nullptr, a, &x, &xend, &tol, param, y);
  EXPECT_EQ(ido, 1);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(type(), 5);
  EXPECT_EQ(code(), 27);
  EXPECT_EQ(text(),
            "A run of the method of lines is open.  It shares the state of this solver: end it with "
            "IDO = 3 before IDO = 1 starts a run here.");
  r.to(0.2);
  EXPECT_EQ(type(), 0) << text();
  EXPECT_LT(heat_error(r), 2e-6);
  r.end();
}

}  // namespace
}  // namespace mol_test

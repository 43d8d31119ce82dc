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

// After an F_DIVPAG run that was ended, a method-of-lines run gives what it
// gives on its own, and so does F_DIVPAG's next run.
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

// y1' = y2, y2' = -y1 from (3, 0): components beyond 1, where the norms of
// F_DIVPAG (0 by default) and of the method of lines (3) measure differently.
void ZOLM_CALL swing(const int32_t*, const double*, const double* y, double* f) {
  f[0] = y[1];
  f[1] = -y[0];
}

// An F_DIVPAG run (BDF, difference Jacobian, default norm) driven one call
// at a time; every return's X, Y and statistics are kept in order.
struct SwingRun {
  int32_t ido = 1;
  const int32_t neq = 2;
  double x = 0.0, xend = 0.0, y[2] = {3.0, 0.0}, param[50] = {}, a[1] = {};
  const double tol = 1e-8;
  std::vector<double> seen;
  SwingRun() {
    param[11] = 2;
    param[12] = 2;
  }
  void to(double t) {
    xend = t;
    F_DIVPAG(&ido, &neq, swing, nullptr, a, &x, &xend, &tol, param, y);
    EXPECT_EQ(ido, 2);
    EXPECT_EQ(zolm::n1rty(1), 0);
    seen.insert(seen.end(), {x, y[0], y[1], param[30], param[33], param[34], param[35]});
  }
  void end() {
    ido = 3;
    F_DIVPAG(&ido, &neq, swing, nullptr, a, &x, &xend, &tol, param, y);
  }
};

// What a method-of-lines run returned: T and Y after each call.
void keep(const MolRun& r, std::vector<double>& seen) {
  seen.push_back(r.t);
  seen.insert(seen.end(), r.y.begin(), r.y.end());
}

// Runs of F_DIVPAG and of the method of lines each own their memory (and
// their norm settings): started and continued in turn, call by call, each
// returns exactly the bits it returns alone, whichever starts first.
TEST_F(MolSolve, InterleavedWithAnAdamsBdfRunGivesTheBitsOfEachAlone) {
  const double pag_ends[] = {0.5, 1.0, 1.5};
  const double mol_ends[] = {0.1, 0.2, 0.3};
  SwingRun pag_alone;
  for (double t : pag_ends) pag_alone.to(t);
  pag_alone.end();
  for (bool own : {true, false}) {
    MolRun mol_alone = heat_run(11, own);
    std::vector<double> mol_seen;
    for (int i = 0; i < 3; ++i) {
      if (i == 0) {
        ASSERT_EQ(mol_alone.start(), 2) << text();
      } else {
        mol_alone.to(mol_ends[i]);
      }
      keep(mol_alone, mol_seen);
    }
    mol_alone.end();
    for (bool mol_first : {true, false}) {
      SCOPED_TRACE(std::string(own ? "F_DM2LCH" : "F_DMOLCH") +
                   (mol_first ? ", started first" : ""));
      SwingRun pag;
      MolRun mol = heat_run(11, own);
      std::vector<double> seen;
      for (int i = 0; i < 3; ++i) {
        if (!mol_first) pag.to(pag_ends[i]);
        if (i == 0) {
          EXPECT_EQ(mol.start(), 2) << text();
        } else {
          mol.to(mol_ends[i]);
        }
        EXPECT_EQ(type(), 0) << text();
        keep(mol, seen);
        if (mol_first) pag.to(pag_ends[i]);
      }
      pag.end();
      mol.end();
      EXPECT_EQ(pag.seen, pag_alone.seen);
      EXPECT_EQ(seen, mol_seen);
    }
  }
}

}  // namespace
}  // namespace mol_test

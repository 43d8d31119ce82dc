// F_DM2LCH with WK and IWK of exactly the sizes the header states,
//   WK:  2*NX*NPDES*(24*NPDES + 8) + 5*NPDES doubles,
//   IWK: 2*NX*NPDES integers,
// each followed by guard words: a run must leave every guard as it was (the
// sizes are enough) and must have written the last word of each array (the
// sizes are not larger than needed).  The formulas are written out here, not
// taken from the library's partition.  Cases cover several NPDES and NX, the
// slopes from the spline and from the host, and the iteration matrices the
// method of lines takes (difference Jacobian in band and symmetric-band
// storage, A itself).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "diffeq_mol_fixture.h"

namespace mol_test {
namespace {

using MolWorkSizes = MolTest;

constexpr int kGuard = 64;
constexpr double kGuardValue = -7.25e300;
constexpr int32_t kGuardInt = -123456789;

int64_t documented_wk(int64_t npdes, int64_t nx) { return 2 * nx * npdes * (24 * npdes + 8) + 5 * npdes; }
int64_t documented_iwk(int64_t npdes, int64_t nx) { return 2 * nx * npdes; }

// u_k,t = u_k,xx + (u_(k-1) for k > 1): every equation decays and the
// band of the Jacobian is full between equations.
void ZOLM_CALL chain_pde(const int32_t* np, const double*, const double*, const double* u,
                         const double*, const double* uxx, double* ut) {
  for (int k = 0; k < *np; ++k) ut[k] = uxx[k] + (k > 0 ? u[k - 1] : 0.0);
}
// u = 0 at x = 0, u_x = 0 at x = 1 for every equation.
void ZOLM_CALL chain_ends(const int32_t* np, const double* x, const double*, double* alpha,
                          double* beta, double* gamma) {
  for (int k = 0; k < *np; ++k) {
    alpha[k] = *x == 0.0 ? 1.0 : 0.0;
    beta[k] = *x == 0.0 ? 0.0 : 1.0;
    gamma[k] = 0.0;
  }
}

struct Case {
  int32_t npdes, nx;
  double slopes, miter, mtype;  // option values 17, 13, 14
};

TEST_F(MolWorkSizes, DocumentedSizesSufficeAndAreUsedToTheLastWord) {
  const std::vector<Case> cases = {
      {1, 2, 0, 2, 1},  {1, 3, 0, 2, 1}, {1, 21, 0, 2, 1}, {1, 21, 1, 2, 1}, {2, 2, 0, 2, 1},
      {2, 7, 1, 2, 1},  {2, 16, 0, 2, 1}, {3, 5, 0, 2, 1}, {3, 12, 1, 2, 1}, {4, 9, 0, 2, 1},
      {2, 10, 0, 1, 1}, {3, 6, 0, 2, 3},  {1, 40, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("NPDES " + std::to_string(c.npdes) + " NX " + std::to_string(c.nx) +
                 " slopes " + std::to_string(c.slopes) + " MITER " + std::to_string(c.miter) +
                 " MTYPE " + std::to_string(c.mtype));
    SetUp();
    std::vector<double> opt = default_option();
    opt[16] = c.slopes;
    opt[12] = c.miter;
    opt[13] = c.mtype;
    put_option(opt);

    const int64_t lw = documented_wk(c.npdes, c.nx), liw = documented_iwk(c.npdes, c.nx);
    const std::vector<double> xbreak = uniform(c.nx);
    const int32_t ldy = c.npdes + 1;  // a leading dimension above NPDES
    // One run with the given arrays; Y at the end.
    auto run = [&](std::vector<double>& wk, std::vector<int32_t>& iwk) {
      std::vector<double> y(static_cast<size_t>(ldy) * 2 * c.nx, 0.0);
      for (int j = 0; j < c.nx; ++j)
        for (int k = 0; k < c.npdes; ++k) {
          const double x = xbreak[j];
          y[j * ldy + k] = (k + 1) * std::sin(0.5 * kPi * x);
          y[(c.nx + j) * ldy + k] = (k + 1) * 0.5 * kPi * std::cos(0.5 * kPi * x);
        }
      double t = 0.0, tend = 0.0;
      const double tol = 1e-5, hinit = 0.0;
      int32_t ido = 1;
      for (double out : {0.05, 0.2}) {
        tend = out;
        F_DM2LCH(&ido, chain_pde, chain_ends, &c.npdes, &t, &tend, &c.nx, xbreak.data(), &tol,
                 &hinit, y.data(), &ldy, wk.data(), iwk.data());
        // The symmetric band reads A as symmetric, which it is not: its
        // Cholesky factorisation may refuse A (type 4), inside the arrays.
        if (c.mtype == 3 && type() == 4) break;
        EXPECT_LE(type(), 3) << text();
      }
      // u_1 decays as exp(-pi^2 t / 4) sin(pi x / 2), largest at x = 1; the
      // slopes of the spline miss the end condition u_x(1) = 0, so only the
      // host's slopes start the run right.
      if (c.mtype == 1) EXPECT_EQ(t, 0.2);
      if (c.slopes != 0.0 && c.nx >= 5)
        EXPECT_NEAR(y[(c.nx - 1) * ldy], std::exp(-0.25 * kPi * kPi * t), 1e-3);
      ido = 3;
      F_DM2LCH(&ido, chain_pde, chain_ends, &c.npdes, &t, &tend, &c.nx, xbreak.data(), &tol,
               &hinit, y.data(), &ldy, wk.data(), iwk.data());
      EXPECT_EQ(type(), 0);
      return y;
    };
    // Arrays of the documented sizes with guard words after them, then of
    // exactly those sizes (under AddressSanitizer a word past them is
    // reported), with the same results.
    std::vector<double> wk(lw + kGuard, kGuardValue);
    std::vector<int32_t> iwk(liw + kGuard, kGuardInt);
    const std::vector<double> y_guarded = run(wk, iwk);
    int wk_guards_hit = 0, iwk_guards_hit = 0;
    for (int g = 0; g < kGuard; ++g) {
      wk_guards_hit += wk[lw + g] != kGuardValue;
      iwk_guards_hit += iwk[liw + g] != kGuardInt;
    }
    ASSERT_EQ(wk_guards_hit, 0);
    ASSERT_EQ(iwk_guards_hit, 0);
    // The last word of WK is BETA(NPDES) of the end conditions; the last of
    // IWK a pivot of the band factorisation (no pivots for the symmetric
    // band, whose Cholesky factor needs none).
    EXPECT_NE(wk[lw - 1], kGuardValue);
    if (c.mtype == 1) EXPECT_NE(iwk[liw - 1], kGuardInt);
    put_option(opt);
    std::vector<double> wk_exact(lw);
    std::vector<int32_t> iwk_exact(liw);
    EXPECT_EQ(run(wk_exact, iwk_exact), y_guarded);
  }
}

}  // namespace
}  // namespace mol_test

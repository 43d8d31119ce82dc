// A y' = f with a constant A and with A(x) asked from the host (IDO = 7),
// under every storage type, against the exact modes of the heat system; a
// singular A.
#include <cmath>

#include "diffeq_adams_fixture.h"

namespace pag_test {
namespace {

// M = tridiag(0.5, 2, 0.5) shares the modes of K: mu_k = 2 + cos(k pi / (N + 1)).
constexpr double kMd = 2.0, kMo = 0.5;
double mass_mu(int k) { return kMd + 2.0 * kMo * std::cos(k * M_PI / (kHeatN + 1)); }

// s * M in the layout of the matrix type (leading dimension as the type's
// default).
std::vector<double> mass(int mtype, double s) {
  const int n = kHeatN;
  const int rows = mtype == 1 ? 3 : mtype == 3 ? 2 : n;
  std::vector<double> a(static_cast<size_t>(rows) * n, 0.0);
  put_tridiagonal(mtype, n, s * kMd, s * kMo, a.data());
  return a;
}

struct MassCase {
  const char* name;
  int miter, mtype, iatype;
};

class PagMass : public PagTest, public ::testing::WithParamInterface<MassCase> {};

TEST_P(PagMass, ExactModes) {
  const MassCase& c = GetParam();
  neq = kHeatN;
  fcn = heat;
  fcnj = c.miter == 1 ? heat_jac : nullptr;
  g_mtype = c.mtype;
  y.assign(kHeatN, 0.0);
  heat_start(y.data());
  tol = 1e-7;
  param[3] = 100000;
  param[11] = 2;
  param[12] = c.miter;
  param[13] = c.mtype;
  param[14] = c.mtype == 1 ? 1 : 0;
  param[15] = c.mtype == 1 || c.mtype == 3 ? 1 : 0;
  param[18] = c.iatype;
  a = mass(c.mtype, 1.0);
  // Mode k of A(x) y' = K y decays as exp(lambda_k / mu_k * g(x)), g(x) = x
  // for the constant A = M and ln(1 + x) for A(x) = (1 + x) M.
  const auto rate = [](int k) { return heat_lambda(k) / mass_mu(k); };
  const double t1 = -2.0 / rate(1);
  const auto g = [&](double t) { return c.iatype == 1 ? t : std::log1p(t); };
  const double tend = c.iatype == 1 ? t1 : std::expm1(t1);
  double want[kHeatN];
  int32_t ido = 1;
  int asked = 0;
  for (double t : {0.1 * tend, tend}) {
    xend = t;
    call(ido);
    while (ido == 7) {
      ++asked;
      a = mass(c.mtype, 1.0 + x);
      call(ido);
    }
    ASSERT_EQ(type(), 0) << text();
    ASSERT_EQ(ido, 2);
    EXPECT_EQ(x, t);
    heat_exact(rate, g(t), want);
    for (int i = 0; i < kHeatN; ++i) EXPECT_NEAR(y[i], want[i], 2e-5) << "component " << i + 1 << " at " << t;
  }
  if (c.iatype == 2) {
    // One request per evaluation of f of a step's corrector start: at least one per step.
    EXPECT_GE(asked, param[33]);
  } else {
    EXPECT_EQ(asked, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    StorageAndSource, PagMass,
    ::testing::Values(MassCase{"full_constant", 1, 0, 1}, MassCase{"band_constant", 2, 1, 1},
                      MassCase{"spd_constant", 2, 2, 1}, MassCase{"spd_band_constant", 1, 3, 1},
                      MassCase{"full_x", 2, 0, 2}, MassCase{"band_x", 1, 1, 2},
                      MassCase{"spd_x", 1, 2, 2}, MassCase{"spd_band_x", 2, 3, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// With IDO = 7 the solver returns X = TN, the point where A is wanted, and
// goes on from its own TN whatever the host leaves in X.
TEST_F(PagMass, AskedPointAndHostX) {
  neq = kHeatN;
  fcn = heat;
  y.assign(kHeatN, 0.0);
  heat_start(y.data());
  param[12] = 2;
  param[18] = 2;
  a = mass(0, 1.0);
  xend = 1e-3;
  int32_t ido = 1;
  call(ido);
  ASSERT_EQ(ido, 7);
  EXPECT_GT(x, 0.0);
  EXPECT_LT(x, xend);
  const double first = x;
  x = -99.0;  // the host may use X meanwhile; the solver keeps its own TN
  call(ido);
  ASSERT_EQ(ido, 7);
  EXPECT_GT(x, first);
}

// A singular constant A ends the run at the first step with (4,8).
TEST_F(PagMass, SingularA) {
  neq = kHeatN;
  fcn = heat;
  y.assign(kHeatN, 1.0);
  param[12] = 2;
  param[18] = 1;
  a.assign(kHeatN * kHeatN, 0.0);
  int32_t ido = 1;
  call(ido);
  refused(4, 8, "The input matrix A is singular.  If used, A must be non-singular.");
  EXPECT_EQ(ido, 1);
  EXPECT_EQ(x, 0.0);
}

}  // namespace
}  // namespace pag_test

namespace pag_test {
namespace {

// A band matrix that is not symmetric, near the identity: I + tridiag(0.05,
// 0, 0.2) of order 4 (NLC = NUC = 1, three rows per column).
constexpr int kBandN = 4;
constexpr double kBandLow = 0.05, kBandUp = 0.2;
double band_a(int i, int j) { return i == j ? 1.0 : i == j + 1 ? kBandLow : j == i + 1 ? kBandUp : 0.0; }
// u(x) = (sin x, cos x, e^-x, 1 + x^2) and f(x, y) = A u'(x), so that A y' = f
// has the solution y = u whatever A is.
void u_prime(double x, double* up) {
  up[0] = std::cos(x);
  up[1] = -std::sin(x);
  up[2] = -std::exp(-x);
  up[3] = 2.0 * x;
}
void ZOLM_CALL a_times_u_prime(const int32_t*, const double* x, const double*, double* f) {
  ++g_fcn;
  double up[kBandN];
  u_prime(*x, up);
  for (int i = 1; i <= kBandN; ++i) {
    f[i - 1] = 0.0;
    for (int j = 1; j <= kBandN; ++j) f[i - 1] += band_a(i, j) * up[j - 1];
  }
}

// Functional iteration (MITER 0) with a constant A: F_DIVPAG refuses it, the
// method of lines (whose rules skip that check) runs it.  The iteration
// matrix has no type then (MTYPE -1), but A keeps the storage type it was
// given in: the first derivative solves with A, and the corrector multiplies
// by A, as a general band matrix.
TEST_F(PagTest, FunctionalIterationSolvesWithABand) {
  const int n = kBandN;
  std::vector<double> band(3 * n, 0.0);
  for (int j = 1; j <= n; ++j)
    for (int i = std::max(1, j - 1); i <= std::min(n, j + 1); ++i) band[(i - j + 1) + (j - 1) * 3] = band_a(i, j);
  zolm::pag::PagRules rules = zolm::pag::kDivpagRules;
  rules.checks = false;
  zolm::pag::PagMemory mem;
  const zolm::ode::OdeSystem sys = zolm::ode::host_system(a_times_u_prime);
  // WPW: F0, YS and the band factor of A (2*NLC + NUC + 1 rows).
  std::vector<double> yh(13 * n), ymax(n), error(n), save(n), fsave(n), wpw(n * (2 + 4));
  std::vector<int32_t> ipvt(n);
  zolm::pag::PagRun run{mem, rules, sys,
                   {yh.data(), ymax.data(), error.data(), save.data(), fsave.data(), wpw.data(), ipvt.data()},
                   band.data(), zolm::ode::ivnorm};
  for (double& v : param) v = 0.0;
  param[3] = 100000;
  param[13] = 1;  // A in band storage
  param[14] = 1;
  param[15] = 1;
  param[18] = 1;  // constant A
  x = 0.0;
  y = {0.0, 1.0, 1.0, 1.0};
  int32_t ido = 1;
  for (double t : {0.5, 2.0}) {
    {
      zolm::Routine guard("dI2PAG");
      zolm::pag::pag_drive(run, ido, n, x, t, 1e-8, param, y.data());
    }
    ASSERT_EQ(type(), 0) << text();
    ASSERT_EQ(ido, 2);
    ido = 2;
    const double want[kBandN] = {std::sin(t), std::cos(t), std::exp(-t), 1.0 + t * t};
    for (int i = 0; i < n; ++i) EXPECT_NEAR(y[i], want[i], 1e-6) << "component " << i + 1 << " at " << t;
  }
  EXPECT_EQ(param[35], 0);  // no iteration matrix
  EXPECT_EQ(mem.opt.mtype, -1);
  ido = 3;
  zolm::Routine guard("dI2PAG");
  zolm::pag::pag_drive(run, ido, n, x, 2.0, 1e-8, param, y.data());
}

}  // namespace
}  // namespace pag_test

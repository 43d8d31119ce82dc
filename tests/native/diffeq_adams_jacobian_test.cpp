// The difference Jacobians against the heat system's exact band, and their
// cost: N evaluations for the full one, NBAND (2*NUC + 1 for the symmetric
// band) when the columns are perturbed in groups.
#include "diffeq/adams/pag_jacobian.h"
#include "diffeq_adams_fixture.h"

namespace pag_test {
namespace {

struct JacCase {
  const char* name;
  int mtype, nlc, nuc;  // mtype -1: the full difference Jacobian
  int evaluations;
};

class PagJacobian : public PagTest, public ::testing::WithParamInterface<JacCase> {};

TEST_P(PagJacobian, ExactBandAndCost) {
  const JacCase& c = GetParam();
  const int n = kHeatN;
  zolm::pag::PagMemory mem;
  mem.ctl.tn = 0.0;
  mem.ctl.h = 1e-3;
  mem.ctl.uround = 2.220446049250313e-16;
  mem.opt.epsj = 1.4901161193847656e-08;
  mem.opt.mtype = c.mtype < 0 ? 0 : c.mtype;
  mem.opt.nlc = c.nlc;
  mem.opt.nuc = c.nuc;
  mem.stats.nfcn = 0;
  mem.n = n;
  std::vector<double> yh(2 * n), ymax(n, 1.0), f0(n), ftem(n), ys(n);
  heat_start(yh.data());
  const int32_t nn = n;
  const double t = 0.0;
  heat(&nn, &t, yh.data(), f0.data());
  const std::vector<double> y0(yh.begin(), yh.begin() + n);
  const zolm::ode::OdeSystem sys = zolm::ode::host_system(heat);
  zolm::pag::PagRun run{mem, zolm::pag::kDivpagRules, sys, {}, nullptr, zolm::ode::ivnorm};
  run.w.yh = yh.data();
  run.w.ymax = ymax.data();
  const int rows = c.mtype < 0 ? n : c.mtype == 3 ? c.nuc + 1 : c.nlc + c.nuc + 1;
  std::vector<double> p(static_cast<size_t>(rows) * n, 0.0);
  g_fcn = 0;
  if (c.mtype < 0) {
    zolm::pag::pagfjd(run, p.data(), ftem.data(), f0.data());
  } else {
    zolm::pag::pagbjd(run, p.data(), rows, c.mtype == 3 ? 0 : c.nlc, ftem.data(), f0.data(),
                      ys.data());
  }
  EXPECT_EQ(g_fcn, c.evaluations);
  EXPECT_EQ(mem.stats.nfcn, c.evaluations);
  for (int i = 0; i < n; ++i) EXPECT_EQ(yh[i], y0[i]) << "Y restored";
  // K = c tridiag(1, -2, 1): a linear f, so the differences are exact up to
  // the rounding of the increments.
  const int lower = c.mtype < 0 ? n : c.mtype == 3 ? 0 : c.nlc;
  const int upper = c.mtype < 0 ? n : c.nuc;
  for (int j = 1; j <= n; ++j)
    for (int i = std::max(1, j - upper); i <= std::min(n, j + lower); ++i) {
      const double want = i == j ? -2.0 * kHeatC : std::abs(i - j) == 1 ? kHeatC : 0.0;
      const double got = c.mtype < 0 ? p[(i - 1) + (j - 1) * n] : p[(i - j + c.nuc) + (j - 1) * rows];
      EXPECT_NEAR(got, want, 1e-6 * kHeatC) << i << " " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Storage, PagJacobian,
    ::testing::Values(JacCase{"full", -1, 0, 0, kHeatN}, JacCase{"band_groups", 1, 1, 1, 3},
                      JacCase{"band_wide_groups", 1, 2, 1, 4},
                      JacCase{"band_column_by_column", 1, 6, 6, kHeatN},
                      JacCase{"symmetric_band_groups", 3, 0, 1, 3},
                      JacCase{"symmetric_band_wide", 3, 0, 2, 5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pag_test

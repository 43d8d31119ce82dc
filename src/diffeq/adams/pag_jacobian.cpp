// PAGFJD, PAGBJD, PAGDJA and PAGDJU: the iteration matrices of the Adams/BDF
// stepper that are formed from evaluations of f.
#include "diffeq/adams/pag_jacobian.h"

#include <algorithm>
#include <cmath>

#include "frame/vector.h"
#include "frame/view.h"
#include "linsys/band_view.h"

namespace zolm::pag {

namespace {

// Floor of the increments: 1000 * UROUND * |H| * ||F0||_2.
double increment_floor(const PagMemory& c, int32_t n, const double* f0) {
  return 1000.0 * c.ctl.uround * std::fabs(c.ctl.h) * dnrm2(n, f0, 1);
}

double increment(const PagMemory& c, double yj, double ymaxj, double r0) {
  return std::fmax(c.opt.epsj * std::fmax(std::fabs(yj), ymaxj), r0);
}

// One column at a time (N evaluations): f at Y + r e(j) into ftem, then
// column(j, r), for j = 1..N.
template <class Column>
void perturb_each_column(PagRun& run, double r0, double* ftem, Column column) {
  PagMemory& c = run.mem;
  const int32_t n = c.n;
  double* y = run.w.yh;
  const double t = c.ctl.tn;
  c.stats.nfcn += n;
  for (int32_t j = 1; j <= n; ++j) {
    const double yj = y[j - 1];
    const double r = increment(c, yj, run.w.ymax[j - 1], r0);
    y[j - 1] = yj + r;
    run.sys.f(&n, &t, y, ftem);
    column(j, r);
    y[j - 1] = yj;
  }
}

}  // namespace

void pagfjd(PagRun& run, double* p, double* ftem, const double* f0) {
  const int32_t n = run.mem.n;
  const Mat1<double> P(p, n);
  perturb_each_column(run, increment_floor(run.mem, n, f0), ftem, [&](int32_t j, double r) {
    double* pj = P.col(j);
    for (int32_t i = 0; i < n; ++i) pj[i] = (ftem[i] - f0[i]) / r;
  });
}

void pagbjd(PagRun& run, double* p, int32_t nband, int32_t nlc, double* ftem, const double* f0,
            double* ys) {
  PagMemory& c = run.mem;
  const int32_t n = run.mem.n;
  const int32_t nuc = c.opt.nuc;
  double* y = run.w.yh;
  const double* ymax = run.w.ymax;
  const BandView<double> P(p, nband, nuc);
  const double r0 = increment_floor(c, n, f0);
  const double t = c.ctl.tn;
  // Columns whose perturbations reach disjoint rows: NBAND apart, or
  // 2*NUC + 1 for the symmetric band (its lower half is not stored).
  const int32_t mba = c.opt.mtype == 3 ? 2 * nuc + 1 : nband;
  const auto store = [&](int32_t k, double r) {
    const int32_t i1 = std::max(1, k - nuc), i2 = std::min(n, k + nlc);
    for (int32_t i = i1; i <= i2; ++i) P(i, k) = (ftem[i - 1] - f0[i - 1]) / r;
  };
  // Fewer columns than groups: one evaluation per column, as PAGFJD.
  if (n < mba) return perturb_each_column(run, r0, ftem, store);
  c.stats.nfcn += mba;
  for (int32_t g = 1; g <= mba; ++g) {
    for (int32_t k = g; k <= n; k += mba) {
      ys[k - 1] = y[k - 1];
      y[k - 1] = y[k - 1] + increment(c, y[k - 1], ymax[k - 1], r0);
    }
    run.sys.f(&n, &t, y, ftem);
    for (int32_t k = g; k <= n; k += mba) {
      const double r = y[k - 1] - ys[k - 1];  // the increment as stored
      store(k, r);
      y[k - 1] = ys[k - 1];
    }
  }
}

void pagdja(PagRun& run, double* pw, double* save, const double* fsave, double& hl0,
            int32_t& ier) {
  PagMemory& c = run.mem;
  const int32_t n = run.mem.n;
  const Mat1<double> yh(run.w.yh, n);
  const double* y1 = yh.col(1);
  const double* y2 = yh.col(2);
  const double* ymax = run.w.ymax;
  ier = 0;
  for (int32_t i = 0; i < n; ++i) pw[i] = y1[i] + 0.1 * c.ctl.el[0] * (c.ctl.h * fsave[i] - y2[i]);
  const double t = c.ctl.tn;
  run.sys.f(&n, &t, pw, save);
  ++c.stats.nfcn;
  hl0 = c.ctl.h * c.ctl.el[0];
  for (int32_t i = 0; i < n; ++i) {
    const double r0 = c.ctl.h * fsave[i] - y2[i];
    if (std::fabs(r0) < c.ctl.uround * ymax[i]) {
      pw[i] = 1.0;
      save[i] = 0.0;
      continue;
    }
    const double di = 0.1 * r0 - c.ctl.h * (save[i] - fsave[i]);
    if (di == 0.0) {
      ier = 2;
      return;
    }
    pw[i] = 0.1 * r0 / di;
    save[i] = pw[i] * r0;
  }
}

void pagdju(PagRun& run, double* pw, double* save, double& hl0, int32_t& ier) {
  const PagMemory& c = run.mem;
  const int32_t n = run.mem.n;
  ier = 0;
  const double phl0 = hl0;
  hl0 = c.ctl.h * c.ctl.el[0];
  if (hl0 != phl0) {
    const double r = hl0 / phl0;
    for (int32_t i = 0; i < n; ++i) {
      const double di = 1.0 - (1.0 - 1.0 / pw[i]) * r;
      if (di == 0.0) {
        ier = 3;
        return;
      }
      pw[i] = 1.0 / di;
    }
  }
  for (int32_t i = 0; i < n; ++i) save[i] = pw[i] * save[i];
}

}  // namespace zolm::pag

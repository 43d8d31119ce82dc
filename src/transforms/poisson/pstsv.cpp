// DPSTSV and DPSTRI: the nine-point system of one plane solved by
// transforming every row in x, one tridiagonal (or cyclic tridiagonal) solve
// in y per x mode, and transforming back.
//
// In mode k with eigenvalue lam the x coupling u(i-1) + u(i+1) becomes
// lam u, so row j of the system reads
//   (cside lam + cnode) u_j + (cdiag lam + cside) (u_{j-1} + u_{j+1}) = r_j.
#include <cmath>

#include "frame/machine.h"
#include "frame/view.h"
#include "transforms/poisson/pstsv.h"

namespace zolm::poisson {

void dpstsv(double cnode, double cside, double cdiag, const int* ibcty, double* g, int ld, int ilo,
            int ihi, int jlo, int jhi, double* work) {
  const int n = ihi - ilo + 1;
  const Mat1<double> grid(g, ld);
  const Vec1<double> w(work);
  double* const table = w.ptr(n + 1);
  dpstin(ibcty[2], ibcty[0], n, table);
  for (int j = jlo; j <= jhi; ++j) dpstfw(ibcty[2], ibcty[0], n, grid.ptr(ilo, j), table);
  dpstri(cnode, cside, cdiag, ibcty, g, ld, ilo, ihi, jlo, jhi, w.ptr(1),
         w.ptr(n / 2 + 4 * n + 17));
  for (int j = jlo; j <= jhi; ++j) dpstbw(ibcty[2], ibcty[0], n, grid.ptr(ilo, j), table);
}

void dpstri(double cnode, double cside, double cdiag, const int* ibcty, double* g, int ld, int ilo,
            int ihi, int jlo, int jhi, double* eig, double* v) {
  const int n = ihi - ilo + 1;
  const int m = jhi - jlo + 1;
  const Mat1<double> grid(g, ld);
  // A Neumann end row is halved, which makes the y system symmetric.
  const double divl = ibcty[1] == kNeumann ? 2.0 : 1.0;
  const double divu = ibcty[3] == kNeumann ? 2.0 : 1.0;
  const bool y_dirichlet = ibcty[1] == kDirichlet || ibcty[3] == kDirichlet;
  const bool y_periodic = ibcty[1] == kPeriodic;
  dpseig(ibcty[2], ibcty[0], eig, n);
  const Vec1<double> lam(eig), r(v), d(v + m), e(v + 2 * m), fill(v + 3 * m);
  for (int k = 1; k <= n; ++k) {
    const int i = ilo + k - 1;
    const double dk = cside * lam(k) + cnode;
    const double ek = cdiag * lam(k) + cside;
    for (int j = 1; j <= m; ++j) {
      d(j) = dk;
      e(j) = ek;
      r(j) = grid(i, jlo + j - 1);
    }
    d(1) = d(1) / divl;
    d(m) = d(m) / divu;
    r(1) = r(1) / divl;
    r(m) = r(m) / divu;
    // Without a Dirichlet y side the mode's operator is singular when
    // d + 2e vanishes (absolute threshold): its last unknown is fixed at 0
    // and its equation dropped.
    int mm = m;
    if (!y_dirichlet && kEps > std::fabs(dk + 2.0 * ek)) {
      r(m) = 0.0;
      mm = m - 1;
    }
    if (mm == m && y_periodic) {
      dpctri(m, d.ptr(), e.ptr(), ek, r.ptr(), fill.ptr());
    } else {
      dpstrd(mm, d.ptr(), e.ptr(), r.ptr());
    }
    for (int j = 1; j <= m; ++j) grid(i, jlo + j - 1) = r(j);
  }
}

}  // namespace zolm::poisson

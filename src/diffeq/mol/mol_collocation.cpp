// The collocation equations of the method of lines: the matrix A (DMLCHA)
// and the right-hand side F (DMLRHS, DMLFCN) of A y' = F(t, y).
//
// On interval i (length h, s = (x - x_i)/h) the solution is the cubic
//   u = H1 u_i + H2 u_(i+1) + h (H3 (u_x)_i + H4 (u_x)_(i+1)),
// collocated at the two Gauss points; with the constant A, a row of A y' is
// u_t at a Gauss point, a boundary row ALPHA u_t + BETA (u_x)_t = dg/dt.
// Collocation at the Gauss points is fourth-order accurate at the mesh
// points in the mesh width.
#include <cmath>
#include <cstdint>
#include <limits>

#include "diffeq/mol/mol.h"
#include "diffeq/mol/mol_hermite_table.h"
#include "linsys/band_view.h"

namespace zolm::mol {

namespace {

// The x of Gauss point g (1 or 2) of the interval [x0, x0 + h].
double gauss_point(double x0, double h, int g) {
  const double sign = (g == 1) ? -1.0 : 1.0;
  return x0 + h * 0.5 * (1.0 + sign * kGauss);
}

// The boundary rows of an end: a row with ALPHA(k) or BETA(k) non-zero takes
// GAMMA(k) = dg_k/dt in place of the PDE's u_t.  GAMMA is written over U.
// An ALPHA(k) or BETA(k) that is not finite (it is non-zero) makes the row
// NaN, so that the solver meets it as it meets any F that is not finite.
void boundary_rows(const Problem& p, const int32_t* npdes, const double* x, const double* t,
                   double* rows) {
  p.fcnbnd(npdes, x, t, p.alpha, p.beta, p.u);
  for (int32_t k = 0; k < *npdes; ++k)
    if (p.alpha[k] != 0.0 || p.beta[k] != 0.0)
      rows[k] = std::isfinite(p.alpha[k]) && std::isfinite(p.beta[k])
                    ? p.u[k]
                    : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

void dmlcha(const Problem& p, double t, double* a) {
  const Shape& s = p.shape;
  const int32_t npdes = s.npdes, nx = s.nx;
  const int64_t size = static_cast<int64_t>(s.lda()) * s.n();
  for (int64_t i = 0; i < size; ++i) a[i] = 0.0;
  BandView<double> av(a, s.lda(), s.band());
  Vec1<const double> xb(p.xbreak);
  Vec1<double> alpha(p.alpha), beta(p.beta);

  // An end: row k of the block takes ALPHA(k) at u_k and BETA(k) at (u_k)_x;
  // both 0 means the PDE holds there, the row is u_k itself.
  const double tt = t;
  auto end_rows = [&](int32_t block, int32_t j) {
    const double x = xb(j);
    p.fcnbnd(&npdes, &x, &tt, p.alpha, p.beta, p.u);
    for (int32_t k = 1; k <= npdes; ++k) {
      const int32_t row = npdes * (block - 1) + k;
      const bool pde = alpha(k) == 0.0 && beta(k) == 0.0;
      av(row, s.iu(k, j)) = pde ? 1.0 : alpha(k);
      av(row, s.iux(k, j)) = beta(k);
    }
  };

  end_rows(1, 1);
  for (int32_t i = 1; i < nx; ++i) {
    const double h = xb(i + 1) - xb(i);
    for (int g = 1; g <= 2; ++g) {
      const double* hv = kHermite[g - 1][0];
      const int32_t block = 2 * i - 1 + g;
      for (int32_t k = 1; k <= npdes; ++k) {
        const int32_t row = npdes * (block - 1) + k;
        av(row, s.iu(k, i)) = hv[0];
        av(row, s.iux(k, i)) = h * hv[2];
        av(row, s.iu(k, i + 1)) = hv[1];
        av(row, s.iux(k, i + 1)) = h * hv[3];
      }
    }
  }
  end_rows(s.nxx2(), nx);
}

void dmlrhs(const Problem& p, double t, const double* y, double* yprime) {
  const Shape& s = p.shape;
  const int32_t npdes = s.npdes, nx = s.nx;
  Vec1<const double> xb(p.xbreak), yv(y);
  Vec1<double> u(p.u), ux(p.ux), uxx(p.uxx);
  const double tt = t;

  // Left end: u_xx of the cubic of interval 1 at s = 0.
  {
    const double h = xb(2) - xb(1);
    for (int32_t k = 1; k <= npdes; ++k) {
      u(k) = yv(s.iu(k, 1));
      ux(k) = yv(s.iux(k, 1));
      const double diff = yv(s.iu(k, 2)) - yv(s.iu(k, 1));
      uxx(k) = ((diff * 6.0) / h) / h - (4.0 * ux(k) + 2.0 * yv(s.iux(k, 2))) / h;
    }
    const double x = xb(1);
    p.fcnpde(&npdes, &x, &tt, p.u, p.ux, p.uxx, yprime);
    boundary_rows(p, &npdes, &x, &tt, yprime);
  }

  // The two Gauss points of every interval.
  for (int32_t i = 1; i < nx; ++i) {
    const double h = xb(i + 1) - xb(i);
    for (int g = 1; g <= 2; ++g) {
      const double(*hv)[4] = kHermite[g - 1];
      for (int32_t k = 1; k <= npdes; ++k) {
        const double u0 = yv(s.iu(k, i)), u1 = yv(s.iu(k, i + 1));
        const double d0 = yv(s.iux(k, i)), d1 = yv(s.iux(k, i + 1));
        u(k) = hv[0][0] * u0 + hv[0][1] * u1 + h * (hv[0][2] * d0 + hv[0][3] * d1);
        ux(k) = (hv[1][0] * u0 + hv[1][1] * u1) / h + hv[1][2] * d0 + hv[1][3] * d1;
        uxx(k) = ((hv[2][0] * u0 + hv[2][1] * u1) / h + hv[2][2] * d0 + hv[2][3] * d1) / h;
      }
      const double x = gauss_point(xb(i), h, g);
      p.fcnpde(&npdes, &x, &tt, p.u, p.ux, p.uxx, yprime + npdes * (2 * i - 2 + g));
    }
  }

  // Right end: u_xx of the cubic of interval NX-1 at s = 1 (d = -h).
  {
    const double d = xb(nx - 1) - xb(nx);
    for (int32_t k = 1; k <= npdes; ++k) {
      u(k) = yv(s.iu(k, nx));
      ux(k) = yv(s.iux(k, nx));
      const double diff = yv(s.iu(k, nx - 1)) - yv(s.iu(k, nx));
      uxx(k) = ((diff * 6.0) / d) / d - (4.0 * ux(k) + 2.0 * yv(s.iux(k, nx - 1))) / d;
    }
    const double x = xb(nx);
    double* rows = yprime + npdes * (s.nxx2() - 1);
    p.fcnpde(&npdes, &x, &tt, p.u, p.ux, p.uxx, rows);
    boundary_rows(p, &npdes, &x, &tt, rows);
  }
}

void dmlfcn(void* ctx, const int32_t*, const double* t, const double* y, double* yprime) {
  dmlrhs(*static_cast<const Problem*>(ctx), *t, y, yprime);
}

}  // namespace zolm::mol

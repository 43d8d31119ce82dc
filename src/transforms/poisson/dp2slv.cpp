// DP2SLV, the solve driver of the two-dimensional solver, and the
// second-order set-up DP2RH2 with DP2NEU (Neumann data) and DP2DIR
// (Dirichlet values into the grid).
//
// Second order: 6 h^2 times the nine-point Laplacian plus HCOEF u,
//   (6 h^2 HCOEF - 20) u + 4 (side neighbours) + (diagonal ones) = 6 h^2 f,
// exact for harmonic polynomials of degree 3 (and f = 0), error O(h^2).
// At a Neumann node the mirrored neighbours u(outside) = u(inside) + 2 h g
// leave 4 (2 h g) + 2 (2 h g) = 12 h g on the right: weight -12 h, split
// -10 h / -2 h over the corner node and the next node along each side.
#include <cmath>

#include "frame/machine.h"
#include "frame/vector.h"
#include "frame/view.h"
#include "transforms/poisson/plane.h"
#include "transforms/poisson/pstsv.h"

namespace zolm::poisson {

Unknowns plane_unknowns(int nx, int ny, const int* ibcty) {
  return {ibcty[2] == kDirichlet ? 2 : 1, ibcty[0] == kNeumann ? nx : nx - 1,
          ibcty[1] == kDirichlet ? 2 : 1, ibcty[3] == kNeumann ? ny : ny - 1};
}

CornerAt corner_at(int c, int nx, int ny) {
  switch (c) {
    case 0: return {nx, 1, 1, 1, nx, -1};   // sides 1 (up from j = 1) and 2 (left from i = nx)
    case 1: return {1, 1, 1, 1, 1, 1};      // sides 2 and 3
    case 2: return {1, ny, ny, -1, 1, 1};   // sides 3 (down from j = ny) and 4
    default: return {nx, ny, nx, -1, ny, -1};  // sides 4 and 1
  }
}

int periodic_ends(int nx, int ny, const int* ibcty, PeriodicEnd out[4]) {
  const bool xp = ibcty[2] == kPeriodic, yp = ibcty[1] == kPeriodic;
  int n = 0;
  if (xp && ibcty[1] == kNeumann) out[n++] = {1, 1, 2, nx - 1};
  if (yp && ibcty[2] == kNeumann) out[n++] = {1, 1, 3, ny - 1};
  if (xp && ibcty[3] == kNeumann) out[n++] = {1, ny, 4, nx - 1};
  if (yp && ibcty[0] == kNeumann) out[n++] = {nx, 1, 1, ny - 1};
  return n;
}

void dp2slv(double hcoef, int nx, int ny, double h, double* cent, const int* ibcty, const Faces& faces,
            int iorder, double* g, int ld, double* wrest) {
  const Unknowns r = plane_unknowns(nx, ny, ibcty);
  const PlaneStencil st = iorder == 4 ? dp2rh4(nx, ny, h, hcoef, cent, ibcty, faces, g, ld, wrest)
                                      : dp2rh2(nx, ny, h, hcoef, ibcty, faces, g, ld);
  dpstsv(st.cnode, st.cside, st.cdiag, ibcty, g, ld, r.ilo, r.ihi, r.jlo, r.jhi, wrest);
  const Mat1<double> grid(g, ld);
  // Without a Dirichlet side and with a negligible HCOEF the solution is
  // fixed up to a constant: it is made of zero mean over the unknowns.
  if (!any_side(ibcty, kDirichlet) && std::fabs(hcoef) < kEps) {
    double sum = 0.0;
    for (int j = r.jlo; j <= r.jhi; ++j)
      for (int i = r.ilo; i <= r.ihi; ++i) sum += grid(i, j);
    const double mean = sum / (static_cast<double>(r.ihi - r.ilo + 1) * (r.jhi - r.jlo + 1));
    for (int j = r.jlo; j <= r.jhi; ++j)
      for (int i = r.ilo; i <= r.ihi; ++i) grid(i, j) -= mean;
  }
  if (ibcty[0] == kPeriodic)
    for (int j = 1; j <= ny; ++j) grid(nx, j) = grid(1, j);
  if (ibcty[1] == kPeriodic)
    for (int i = 1; i <= nx; ++i) grid(i, ny) = grid(i, 1);
}

PlaneStencil dp2rh2(int nx, int ny, double h, double hcoef, const int* ibcty, const Faces& faces,
                    double* g, int ld) {
  const double s = 6.0 * h * h;
  const PlaneStencil st{-(20.0 - s * hcoef), 4.0, 1.0};
  const double neu2[3] = {-12.0 * h, -10.0 * h, -2.0 * h};
  const Unknowns r = plane_unknowns(nx, ny, ibcty);
  const Mat1<double> grid(g, ld);
  for (int j = r.jlo; j <= r.jhi; ++j) dscal(r.ihi - r.ilo + 1, s, grid.ptr(r.ilo, j), 1);
  if (any_side(ibcty, kNeumann)) dp2neu(nx, ny, ibcty, faces, neu2, g, ld);
  if (any_side(ibcty, kDirichlet)) {
    dp2dir(nx, ny, ibcty, faces, g, ld);
    dp2bmv(nx, ny, g, ld, ibcty, st.cside, st.cdiag, g);
  }
  return st;
}

void dp2neu(int nx, int ny, const int* ibcty, const Faces& faces, const double w[3], double* g,
            int ld) {
  const Mat1<double> grid(g, ld);
  const auto neumann = [&](int side) { return ibcty[side - 1] == kNeumann; };
  // Along each side, its end nodes excluded; sides 2, 4, 3, 1.
  if (neumann(2))
    for (int i = 2; i <= nx - 1; ++i) grid(i, 1) += w[0] * faces.outward(2, i);
  if (neumann(4))
    for (int i = 2; i <= nx - 1; ++i) grid(i, ny) += w[0] * faces.outward(4, i);
  if (neumann(3))
    for (int j = 2; j <= ny - 1; ++j) grid(1, j) += w[0] * faces.outward(3, j);
  if (neumann(1))
    for (int j = 2; j <= ny - 1; ++j) grid(nx, j) += w[0] * faces.outward(1, j);
  for (int c = 0; c < 4; ++c) {
    const Corner sides = kCorners[c];
    if (!neumann(sides.side_a) || !neumann(sides.side_b)) continue;
    const CornerAt k = corner_at(c, nx, ny);
    double& v = grid(k.i, k.j);
    v = v + w[1] * faces.outward(sides.side_a, k.ka) + w[2] * faces.outward(sides.side_a, k.ka + k.da) +
        w[1] * faces.outward(sides.side_b, k.kb) + w[2] * faces.outward(sides.side_b, k.kb + k.db);
  }
  PeriodicEnd ends[4];
  const int n = periodic_ends(nx, ny, ibcty, ends);
  for (int e = 0; e < n; ++e) grid(ends[e].i, ends[e].j) += w[0] * faces.outward(ends[e].side, 1);
}

// Dirichlet sides 1, 2, 3, 4 into their node lines, then the corners between
// two Dirichlet sides get the mean of the two sides' values there.
void dp2dir(int nx, int ny, const int* ibcty, const Faces& faces, double* g, int ld) {
  const Mat1<double> grid(g, ld);
  const auto dir = [&](int side) { return ibcty[side - 1] == kDirichlet; };
  if (dir(1)) dcopy(ny, &faces.at(1, 1), 1, grid.ptr(nx, 1), ld);
  if (dir(2)) dcopy(nx, &faces.at(2, 1), 1, grid.ptr(1, 1), 1);
  if (dir(3)) dcopy(ny, &faces.at(3, 1), 1, grid.ptr(1, 1), ld);
  if (dir(4)) dcopy(nx, &faces.at(4, 1), 1, grid.ptr(1, ny), 1);
  if (dir(4) && dir(1)) grid(nx, ny) = (faces.at(4, nx) + faces.at(1, ny)) / 2;
  if (dir(1) && dir(2)) grid(nx, 1) = (faces.at(1, 1) + faces.at(2, nx)) / 2;
  if (dir(2) && dir(3)) grid(1, 1) = (faces.at(2, 1) + faces.at(3, 1)) / 2;
  if (dir(3) && dir(4)) grid(1, ny) = (faces.at(3, ny) + faces.at(4, 1)) / 2;
}

}  // namespace zolm::poisson

// DP3SLV (the solve driver of the box), DP3RH2 (its second-order set-up)
// and DP3TSV (the transform solve).
#include <cmath>

#include "frame/machine.h"
#include "transforms/poisson/box.h"

namespace zolm::poisson::box {

// 19-point scheme SCEN = 6 h^2 HCOEF - 24, SFACE = 2, SEDGE = 1, SCORN = 0,
// R = 6 h^2 f: divided by 6 h^2 it is the Laplacian plus HCOEF u to second
// order.
Stencil dp3rh2(const Box& box, double h, double hcoef, const Faces& faces, double* wgrid) {
  const double h2 = 6.0 * h * h;
  const Stencil stencil = {-(24.0 - h2 * hcoef), 2.0, 1.0, 0.0};
  const NeumannRules rules = second_order_rules(h);
  const Arr3<double> g = grid_view(box, wgrid);
  for (int k = box.lo[2]; k <= box.hi[2]; ++k)
    for (int j = box.lo[1]; j <= box.hi[1]; ++j)
      for (int i = box.lo[0]; i <= box.hi[0]; ++i) g(i, j, k) *= h2;
  if (box.any(kNeumann)) dp3neu(box, faces, rules, wgrid);
  if (box.any(kDirichlet)) {
    dp3dir(box, faces, wgrid);
    dp3bmv(box, stencil, wgrid);
  }
  return stencil;
}

// The z transform (chosen by sides 6 and 5) turns the z neighbours of a
// node into lambda times the node, so z mode m is the nine-point system
//   (SCEN + SFACE lambda) u + (SFACE + SEDGE lambda) (4 side)
//                            + (SEDGE + SCORN lambda) (4 diagonal) = R
// in the plane.  WREST: the z line with a spare place after it (nz + 1),
// the z transform's table, then the plane solver's work.
void dp3tsv(const Stencil& s, const Box& box, double* wgrid, double* wrest) {
  const int left = box.type[6], right = box.type[5];
  const int klo = box.lo[2], nz = box.hi[2] - klo + 1;
  double* const line = wrest;
  double* const table = wrest + nz + 1;
  double* const work = table + dpstin_table_size(nz);
  const Arr3<double> g = grid_view(box, wgrid);
  const int ld = static_cast<int>(g.ld1());

  dpstin(left, right, nz, table);
  const auto transform_lines = [&](void (*t)(int, int, int, double*, double*)) {
    for (int j = box.lo[1]; j <= box.hi[1]; ++j) {
      for (int i = box.lo[0]; i <= box.hi[0]; ++i) {
        for (int m = 0; m < nz; ++m) line[m] = g(i, j, klo + m);
        t(left, right, nz, line, table);
        for (int m = 0; m < nz; ++m) g(i, j, klo + m) = line[m];
      }
    }
  };
  transform_lines(dpstfw);
  dpseig(left, right, line, nz);
  for (int m = 0; m < nz; ++m) {
    const double lam = line[m];
    dpstsv(s.sface * lam + s.scen, s.sedge * lam + s.sface, s.scorn * lam + s.sedge,
           box.type + 1, g.ptr(1, 1, klo + m), ld, box.lo[0], box.hi[0], box.lo[1], box.hi[1],
           work);
  }
  transform_lines(dpstbw);
}

void dp3slv(double hcoef, const Box& box, double h, double* cent, const Faces& faces,
            int iorder, double* wgrid, double* wrest) {
  const Arr3<double> g = grid_view(box, wgrid);
  // Without a Dirichlet side and with a negligible HCOEF the problem fixes
  // u only up to a constant: the solve pins the zero mode, and the mean
  // over the unknowns is removed.
  const bool singular = !box.any(kDirichlet) && kEps > std::fabs(hcoef);

  const Stencil stencil = iorder == 4 ? dp3rh4(box, h, hcoef, cent, faces, wgrid, wrest)
                                      : dp3rh2(box, h, hcoef, faces, wgrid);
  dp3tsv(stencil, box, wgrid, wrest);

  if (singular) {
    const double nu = double(box.hi[0] - box.lo[0] + 1) * double(box.hi[1] - box.lo[1] + 1) *
                      double(box.hi[2] - box.lo[2] + 1);
    double sum = 0.0;
    for (int k = box.lo[2]; k <= box.hi[2]; ++k)
      for (int j = box.lo[1]; j <= box.hi[1]; ++j)
        for (int i = box.lo[0]; i <= box.hi[0]; ++i) sum += g(i, j, k);
    const double mean = sum / nu;
    for (int k = box.lo[2]; k <= box.hi[2]; ++k)
      for (int j = box.lo[1]; j <= box.hi[1]; ++j)
        for (int i = box.lo[0]; i <= box.hi[0]; ++i) g(i, j, k) -= mean;
  }

  // Periodic copies: the last line of a periodic direction repeats the first.
  const int nx = box.n[0], ny = box.n[1], nz = box.n[2];
  if (box.periodic(0))
    for (int k = 1; k <= nz; ++k)
      for (int j = 1; j <= ny; ++j) g(nx, j, k) = g(1, j, k);
  if (box.periodic(1))
    for (int k = 1; k <= nz; ++k)
      for (int i = 1; i <= nx; ++i) g(i, ny, k) = g(i, 1, k);
  if (box.periodic(2))
    for (int j = 1; j <= ny; ++j)
      for (int i = 1; i <= nx; ++i) g(i, j, nz) = g(i, j, 1);
}

}  // namespace zolm::poisson::box

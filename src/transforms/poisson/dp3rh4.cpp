// DP3RH4 (the fourth-order set-up of the box) and DP3GST (ghost layers).
#include "transforms/poisson/box.h"

namespace zolm::poisson::box {

void dp3gst(int d, int n1, int n2, int n3, bool xper, bool yper, bool zper, double* a, int l1,
            int l2) {
  const Arr3<double> A(a, l1 + 1, l2 + 1, 0);
  // Even reflection: about the boundary node (d = 1) or cell face (d = 0).
  for (int j = 1; j <= n2; ++j) {
    for (int i = 1; i <= n1; ++i) {
      A(i, j, 0) = A(i, j, d + 1);
      A(i, j, n3 + 1) = A(i, j, n3 - d);
    }
  }
  for (int k = 0; k <= n3 + 1; ++k) {
    for (int j = 1; j <= n2; ++j) {
      A(0, j, k) = A(d + 1, j, k);
      A(n1 + 1, j, k) = A(n1 - d, j, k);
    }
  }
  for (int k = 0; k <= n3 + 1; ++k) {
    for (int i = 0; i <= n1 + 1; ++i) {
      A(i, 0, k) = A(i, d + 1, k);
      A(i, n2 + 1, k) = A(i, n2 - d, k);
    }
  }
  // Periodic pairs: the lower ghost takes the periodic neighbour of layer 1
  // (the mirror image N-d of the upper ghost); the upper ghost keeps its
  // mirrored value.
  if (xper) {
    for (int k = 0; k <= n3 + 1; ++k)
      for (int j = 0; j <= n2 + 1; ++j) A(0, j, k) = A(n1 + 1, j, k);
  }
  if (yper) {
    for (int k = 0; k <= n3 + 1; ++k)
      for (int i = 0; i <= n1 + 1; ++i) A(i, 0, k) = A(i, n2 + 1, k);
  }
  if (zper) {
    for (int j = 0; j <= n2 + 1; ++j)
      for (int i = 0; i <= n1 + 1; ++i) A(i, j, 0) = A(i, j, n3 + 1);
  }
}

// Compact fourth-order scheme with weights in H = h^2 HCOEF:
//   SCEN = -24 + 5H - H^2/4, SFACE = 2 - H/24 + H^2/48, SEDGE = 1 + 5H/48,
//   SCORN = 0,
//   R = h^2 (2 - H/4) f + (h^2/2) (f at the 8 cells around) + (h^2 H/48)
//       (f at the 6 face neighbours);
// for H = 0, R = 6 h^2 (f + (h^2/12) Laplacian f) + O(h^6).
Stencil dp3rh4(const Box& box, double h, double hcoef, double* cent, const Faces& faces,
               double* wgrid, double* wrest) {
  const int nx = box.n[0], ny = box.n[1], nz = box.n[2];
  const double H = h * h * hcoef;
  const Stencil stencil = {-24.0 + 5.0 * H - H * H / 4.0, 2.0 - H / 24.0 + H * H / 48.0,
                           1.0 + 5.0 * H / 48.0, 0.0};
  const NeumannRules rules = fourth_order_rules(h, hcoef);
  const double p0 = h * h * (2.0 - H / 4.0), pc = h * h / 2.0, pf = h * h * H / 48.0;
  const bool xper = box.periodic(0), yper = box.periodic(1), zper = box.periodic(2);
  const bool helmholtz = hcoef != 0.0;  // -0.0 counts as zero

  // Node (i, j, k) to position (i, j, k) counted from 0: the ghost layers
  // 0 and N+1 then lie inside WGRID.
  const Arr3<double> f(wgrid, nx + 2, ny + 2, 0);
  for (int k = nz; k >= 1; --k)
    for (int j = ny; j >= 1; --j)
      for (int i = nx; i >= 1; --i) f(i, j, k) = f(i - 1, j - 1, k - 1);
  if (helmholtz) dp3gst(1, nx, ny, nz, xper, yper, zper, wgrid, nx + 1, ny + 1);
  dp3gst(0, nx - 1, ny - 1, nz - 1, xper, yper, zper, cent, nx, ny);
  const Arr3<const double> c(cent, nx + 1, ny + 1, 0);

  // The right-hand side replaces f in place, k, j, i increasing.  With H
  // nonzero the neighbours already overwritten ((i-1, j, k), (i, j-1, k),
  // (i, j, k-1)) are read from two buffered planes of f as evaluated.
  const Arr3<double> buf(wrest, nx + 1, ny + 1, 0);  // planes 0 and 1
  const auto keep = [&](int k, int slot) {
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) buf(i, j, slot) = f(i, j, k);
  };
  int cur = 0;
  if (helmholtz) keep(box.lo[2] - 1, 1);
  for (int k = box.lo[2]; k <= box.hi[2]; ++k) {
    if (helmholtz) keep(k, cur);
    const int prev = 1 - cur;
    for (int j = box.lo[1]; j <= box.hi[1]; ++j) {
      for (int i = box.lo[0]; i <= box.hi[0]; ++i) {
        const double fc = c(i - 1, j - 1, k - 1) + c(i, j - 1, k - 1) + c(i - 1, j, k - 1) +
                          c(i, j, k - 1) + c(i - 1, j - 1, k) + c(i, j - 1, k) + c(i - 1, j, k) +
                          c(i, j, k);
        double r = p0 * f(i, j, k) + pc * fc;
        if (helmholtz) {
          const double faces6 = buf(i - 1, j, cur) + f(i + 1, j, k) + buf(i, j - 1, cur) +
                                f(i, j + 1, k) + buf(i, j, prev) + f(i, j, k + 1);
          r += pf * faces6;
        }
        f(i, j, k) = r;
      }
    }
    cur = prev;
  }

  for (int k = 1; k <= nz; ++k)
    for (int j = 1; j <= ny; ++j)
      for (int i = 1; i <= nx; ++i) f(i - 1, j - 1, k - 1) = f(i, j, k);

  if (box.any(kNeumann)) dp3neu(box, faces, rules, wgrid);  // DP3CR4 with DP3NB4
  if (box.any(kDirichlet)) {
    dp3dir(box, faces, wgrid);
    dp3bmv(box, stencil, wgrid);
  }
  return stencil;
}

}  // namespace zolm::poisson::box

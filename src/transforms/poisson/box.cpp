// The box of unknowns, the work-array sizes and the Neumann rule weights.
#include <algorithm>

#include "transforms/poisson/box.h"

namespace zolm::poisson::box {

Box::Box(int nx, int ny, int nz, const int32_t* ibcty) : n{nx, ny, nz} {
  type[0] = 0;
  for (int s = 1; s <= 6; ++s) type[s] = ibcty[s - 1];
  // A Dirichlet side holds no unknowns, nor does the last line of a
  // periodic pair.
  for (int d = 0; d < 3; ++d) {
    lo[d] = type[kLowerSide[d]] == kDirichlet ? 2 : 1;
    hi[d] = type[kUpperSide[d]] == kNeumann ? n[d] : n[d] - 1;
  }
}

bool Box::any(int t) const { return std::find(type + 1, type + 7, t) != type + 7; }

int64_t wgrid_size(int nx, int ny, int nz) {
  return (int64_t{nx} + 2) * (int64_t{ny} + 2) * (int64_t{nz} + 2);
}

// max(2 NX NY, 2 NX + NY + 4 NZ + (NX+NZ)/2 + 29) + 2 (NX NY + NX NZ + NY NZ)
// + (NX+1)(NY+1)(NZ+1)(IORDER-2)/2 + 2 (NX+NY) + 2, and 4 NY + 32 more: the
// z transform solve places the plane solver's work after the z line and its
// table, which passes the plain size when NX NY is small against NZ and y
// is Neumann or periodic.
int64_t waux_size(int nx, int ny, int nz, int iorder) {
  const int64_t x = nx, y = ny, z = nz;
  const int64_t rest = std::max(2 * x * y, 2 * x + y + 4 * z + (x + z) / 2 + 29);
  return rest + 2 * (x * y + x * z + y * z) + (x + 1) * (y + 1) * (z + 1) * (iorder - 2) / 2 +
         2 * (x + y) + 2 + 4 * y + 32;
}

NeumannRules second_order_rules(double h) {
  // Mirror images one step outside: face -12h; edge -10h at the node, -2h
  // one step in; corner -8h at the node, -2h one step in along each side.
  NeumannRules r{};
  r.face[0] = -12.0 * h;
  r.edge[0] = -10.0 * h;
  r.edge[1] = -2.0 * h;
  r.corner[0] = -8.0 * h;
  r.corner[1] = -2.0 * h;
  r.face_first = 0, r.face_last = 1;
  r.edge_first = 0, r.edge_last = 2;
  r.corner_first = 0, r.corner_last = 2;
  return r;
}

NeumannRules fourth_order_rules(double h, double hcoef) {
  // K1 .. K14, each h times a polynomial in H = h^2 HCOEF; with H = 0 the
  // weights of each rule add up to -12 h per side, as in the second order.
  const double H = h * h * hcoef;
  NeumannRules r{};
  r.face[0] = h * (-12.0 + 11.0 * H / 12.0);        // K1
  r.face[1] = h * (H / 12.0);                       // K2
  r.edge[0] = h * (-23.0 / 3.0 + 125.0 * H / 144.0);  // K3
  r.edge[1] = h * (-6.0 + H / 4.0);                 // K4
  r.edge[2] = h * (2.0 - H / 48.0);                 // K5
  r.edge[3] = h * (-1.0 / 3.0 - H / 72.0);          // K6
  r.edge[4] = h * (-0.5 + H / 48.0);                // K7
  r.edge[5] = h * (0.5 + H / 16.0);                 // K8
  r.corner[1] = h * (-97.0 / 6.0 + 245.0 * H / 144.0);  // K9
  r.corner[2] = h * (47.0 / 6.0 - 7.0 * H / 9.0);       // K10
  r.corner[3] = h * (-1.0 / 3.0 - H / 72.0);            // K11
  r.corner[4] = h * (70.0 / 3.0 - 103.0 * H / 36.0);    // K12
  r.corner[5] = h * (-73.0 / 6.0 + 221.0 * H / 144.0);  // K13
  r.corner[6] = h * (19.0 / 3.0 - 7.0 * H / 9.0);       // K14
  r.face_first = 0, r.face_last = 2;
  r.edge_first = 0, r.edge_last = 6;
  r.corner_first = 1, r.corner_last = 7;  // the corner node itself is not used
  return r;
}

}  // namespace zolm::poisson::box

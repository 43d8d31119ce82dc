// DP3DIR, DP3BMV, DP3BMF: the Dirichlet values of the box written into its
// Dirichlet nodes and moved into the right-hand side of their unknown
// neighbours.
#include "transforms/poisson/box.h"

namespace zolm::poisson::box {

// Sides in the order 2, 4, 3, 1, 5, 6, all their nodes: a node on two or
// three Dirichlet sides keeps the value of the side written last (z sides
// over x sides, x sides over y sides).
void dp3dir(const Box& box, const Faces& faces, double* wgrid) {
  static constexpr int kOrder[6] = {2, 4, 3, 1, 5, 6};
  const Arr3<double> g = grid_view(box, wgrid);
  for (int s : kOrder) {
    if (box.type[s] != kDirichlet) continue;
    const SideGeometry& sg = kSides[s];
    int c[3];
    c[sg.axis] = sg.upper ? box.n[sg.axis] : 1;
    for (int b = 1; b <= box.n[sg.in2]; ++b) {
      for (int a = 1; a <= box.n[sg.in1]; ++a) {
        c[sg.in1] = a;
        c[sg.in2] = b;
        g(c[0], c[1], c[2]) = faces.at(box, s, a, b);
      }
    }
  }
}

// A known plane B (a Dirichlet z side) into the adjacent plane T: for every
// unknown (i, j) of T, T -= SFACE B(i, j) + SEDGE (B at the 4 side
// neighbours) + SCORN (B at the 4 diagonal ones).  Beyond a Neumann x or y
// side a neighbour is its mirror image inside (so the inner ones count
// twice, the doubly mirrored diagonal four times); at index 1 of a periodic
// direction the neighbour at 0 is read at N-1.
void dp3bmf(const Box& box, const Mat1<const double>& b, const Stencil& s, const Mat1<double>& t) {
  // The neighbour index of q - 1 and q + 1 along an axis.
  const auto below = [&](int d, int q) {
    if (q > 1) return q - 1;
    return box.periodic(d) ? box.n[d] - 1 : 2;  // periodic wrap, or the mirror of a Neumann side
  };
  const auto above = [&](int d, int q) { return q < box.n[d] ? q + 1 : q - 1; };
  for (int j = box.lo[1]; j <= box.hi[1]; ++j) {
    const int jm = below(1, j), jp = above(1, j);
    for (int i = box.lo[0]; i <= box.hi[0]; ++i) {
      const int im = below(0, i), ip = above(0, i);
      const double side = b(im, j) + b(ip, j) + b(i, jm) + b(i, jp);
      const double diag = b(im, jm) + b(ip, jm) + b(im, jp) + b(ip, jp);
      t(i, j) -= s.sface * b(i, j) + s.sedge * side + s.scorn * diag;
    }
  }
}

// The 19-point stencil couples plane k to k-1, k and k+1: in-plane
// couplings through dp2bmv with (SFACE, SEDGE), a neighbouring plane with
// (SEDGE, SCORN), doubled for the mirror plane beyond a Neumann z side,
// wrapped for a periodic pair, and a whole known plane through dp3bmf.
void dp3bmv(const Box& box, const Stencil& s, double* wgrid) {
  const int nx = box.n[0], ny = box.n[1], nz = box.n[2];
  const Arr3<double> g = grid_view(box, wgrid);
  const int ld = static_cast<int>(g.ld1());
  const int ibcty[4] = {box.type[1], box.type[2], box.type[3], box.type[4]};
  const auto move = [&](int from, int to, double a, double b) {
    dp2bmv(nx, ny, g.ptr(1, 1, from), ld, ibcty, a, b, g.ptr(1, 1, to));
  };
  const auto known = [&](int from, int to) {
    dp3bmf(box, Mat1<const double>(g.ptr(1, 1, from), ld), s, g.plane(to));
  };
  const int t6 = box.type[6], t5 = box.type[5];

  if (t6 == kNeumann) {
    move(1, 1, s.sface, s.sedge);
    move(2, 1, 2.0 * s.sedge, 2.0 * s.scorn);
  } else if (t6 == kPeriodic) {
    move(nz - 1, 1, s.sedge, s.scorn);
    move(1, 1, s.sface, s.sedge);
    move(2, 1, s.sedge, s.scorn);
  }

  if (t6 == kDirichlet) {
    known(1, 2);
  } else {
    move(1, 2, s.sedge, s.scorn);
  }
  move(2, 2, s.sface, s.sedge);
  move(3, 2, s.sedge, s.scorn);

  for (int k = 3; k <= nz - 2; ++k) {
    move(k - 1, k, s.sedge, s.scorn);
    move(k, k, s.sface, s.sedge);
    move(k + 1, k, s.sedge, s.scorn);
  }

  move(nz - 2, nz - 1, s.sedge, s.scorn);
  move(nz - 1, nz - 1, s.sface, s.sedge);
  if (t5 == kDirichlet) {
    known(nz, nz - 1);
  } else if (t5 == kNeumann) {
    move(nz, nz - 1, s.sedge, s.scorn);
  } else {
    move(1, nz - 1, s.sedge, s.scorn);
  }

  if (t5 == kNeumann) {
    move(nz - 1, nz, 2.0 * s.sedge, 2.0 * s.scorn);
    move(nz, nz, s.sface, s.sedge);
  }
}

}  // namespace zolm::poisson::box

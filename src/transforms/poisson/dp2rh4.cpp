// DP2RH4, the fourth-order set-up of the two-dimensional solver, with
// DP2GST (ghost layers of the node and cell arrays) and DP2CR4 (its Neumann
// data).
//
// With K = -(h^2 HCOEF) the compact nine-point stencil
//   cnode = -(5K^2 + 118K + 480)/24, cside = (K^2 - 8K + 192)/48,
//   cdiag = (48 - 5K)/48
// and the right-hand side
//   Q1 f(node) + Q2 (f at the 4 side neighbours) + Q3 (f at the 4 cell
//   centres around the node),  Q1 = h^2 (5K + 48)/24, Q2 = -h^2 K/48,
//   Q3 = h^2,
// give an error O(h^4).  (The Helmholtz term enters through K = -h^2 HCOEF;
// the box solver's set-up writes its own with the opposite sign.)
#include <utility>

#include "frame/view.h"
#include "transforms/poisson/plane.h"
#include "transforms/poisson/pstsv.h"

namespace zolm::poisson {

namespace {

// Two-dimensional array with both indices counted from 0.
class Mat0 {
 public:
  Mat0(double* base, std::ptrdiff_t ld) : p_(base), ld_(ld) {}
  double& operator()(std::ptrdiff_t i, std::ptrdiff_t j) const { return p_[i + j * ld_]; }
  double* row(std::ptrdiff_t j) const { return p_ + j * ld_; }

 private:
  double* p_;
  std::ptrdiff_t ld_;
};

// DP2GST: ghost lines 0 and m + 1 (n + 1) of an array whose values are at
// 1 .. m, 1 .. n: even reflection about the boundary node line (kind 1,
// nodes) or the boundary edge (kind 0, cells); a periodic direction makes
// the ghost before line 1 its last independent line.
void dp2gst(int kind, int m, int n, bool xper, bool yper, const Mat0& a) {
  const int b = kind;
  for (int i = 1; i <= m; ++i) {
    a(i, 0) = a(i, 1 + b);
    a(i, n + 1) = a(i, n - b);
  }
  for (int j = 0; j <= n + 1; ++j) {
    a(0, j) = a(1 + b, j);
    a(m + 1, j) = a(m - b, j);
  }
  if (xper)
    for (int j = 0; j <= n + 1; ++j) a(0, j) = a(m + 1, j);
  if (yper)
    for (int i = 0; i <= m + 1; ++i) a(i, 0) = a(i, n + 1);
}

// DP2CR4: the fourth-order Neumann data, S1 g(node) + S2 (g at its two
// neighbours along the side) on a side, S3 .. S6 over the corner node and
// the next three nodes along each side at a corner of two Neumann sides.
void dp2cr4(int nx, int ny, const int* ibcty, const Faces& faces, const double s[6], double* g,
            int ld) {
  const Mat1<double> grid(g, ld);
  const auto neumann = [&](int side) { return ibcty[side - 1] == kNeumann; };
  // R = R + S1 g(node) + S2 (g(previous) + g(next)), summed left to right.
  const auto along = [&](double& r, int side, int k) {
    r = r + s[0] * faces.outward(side, k) +
        s[1] * (faces.outward(side, k - 1) + faces.outward(side, k + 1));
  };
  if (neumann(2))
    for (int i = 2; i <= nx - 1; ++i) along(grid(i, 1), 2, i);
  if (neumann(4))
    for (int i = 2; i <= nx - 1; ++i) along(grid(i, ny), 4, i);
  if (neumann(3))
    for (int j = 2; j <= ny - 1; ++j) along(grid(1, j), 3, j);
  if (neumann(1))
    for (int j = 2; j <= ny - 1; ++j) along(grid(nx, j), 1, j);
  for (int c = 0; c < 4; ++c) {
    const Corner sides = kCorners[c];
    if (!neumann(sides.side_a) || !neumann(sides.side_b)) continue;
    const CornerAt k = corner_at(c, nx, ny);
    const auto pair = [&](int m) {
      return faces.outward(sides.side_a, k.ka + m * k.da) + faces.outward(sides.side_b, k.kb + m * k.db);
    };
    double& v = grid(k.i, k.j);
    v = v + s[2] * pair(0) + s[3] * pair(1) + s[4] * pair(2) + s[5] * pair(3);
  }
  PeriodicEnd ends[4];
  const int n = periodic_ends(nx, ny, ibcty, ends);
  for (int e = 0; e < n; ++e) {
    const PeriodicEnd& p = ends[e];
    double& r = grid(p.i, p.j);
    r = r + s[0] * faces.outward(p.side, 1) +
        s[1] * (faces.outward(p.side, 2) + faces.outward(p.side, p.period));
  }
}

// The stencil and the Neumann weights S1 .. S6 of the fourth order.
struct FourthOrderWeights {
  PlaneStencil st;
  double neu4[6];
};

FourthOrderWeights fourth_order_weights(double h, double hcoef) {
  FourthOrderWeights wt;
  PlaneStencil& st = wt.st;
  const double k = -(h * h * hcoef);
  st.cnode = -(5.0 * k * k + 118.0 * k + 480.0) / 24.0;
  st.cside = (k * k - 8.0 * k + 192.0) / 48.0;
  st.cdiag = (48.0 - 5.0 * k) / 48.0;
  const double a = (5.0 * k + 48.0) / 24.0;
  const double l = k / 48.0 + 2.0;
  const double m = ((k + 6.0) / 3.0 - 4.0 * l) / 18.0;
  double* const s = wt.neu4;
  s[0] = -h * (13.0 * k / 12.0 + 12.0);
  s[1] = -h * k / 12.0;
  s[2] = h * (-2.0 * (a - k / 24.0) - (l + 4.0 * m) - (k / 2.0 + 4.0));
  s[3] = h * (33.0 * m + 8.0 * l - (k + 10.0));
  s[4] = h * l;
  s[5] = h * m;
  return wt;
}

}  // namespace

// The node values are moved up by one place in each direction, so that
// with indices from 0 node (i, j) sits at (i, j) and the ghost lines 0 and
// nx + 1 (ny + 1) lie inside the (nx + 2) x (ny + 2) grid; they are moved
// back at the end.  The right-hand side is formed in place in one sweep,
// with the earlier values of the row below and of the current row kept in
// two row buffers at the start of wrest.
PlaneStencil dp2rh4(int nx, int ny, double h, double hcoef, double* cent, const int* ibcty,
                    const Faces& faces, double* g, int ld, double* wrest) {
  const FourthOrderWeights wt = fourth_order_weights(h, hcoef);
  const PlaneStencil& st = wt.st;
  const double h2 = h * h;
  const double k = -(h2 * hcoef);
  const double q1 = h2 * (5.0 * k + 48.0) / 24.0;
  const double q2 = h2 * (-k / 48.0);
  const double q3 = h2;
  const Mat0 f(g, ld);
  const Mat0 fc(cent, nx + 1);  // its ghost lines are written too
  const bool xper = ibcty[2] == kPeriodic, yper = ibcty[1] == kPeriodic;

  for (int j = ny; j >= 1; --j)
    for (int i = nx; i >= 1; --i) f(i, j) = f(i - 1, j - 1);
  const bool helmholtz = hcoef != 0.0;
  if (helmholtz) dp2gst(1, nx, ny, xper, yper, f);
  dp2gst(0, nx - 1, ny - 1, xper, yper, fc);

  const Unknowns r = plane_unknowns(nx, ny, ibcty);
  const auto cells = [&](int i, int j) { return fc(i, j) + fc(i - 1, j) + fc(i - 1, j - 1) + fc(i, j - 1); };
  if (!helmholtz) {
    for (int j = r.jlo; j <= r.jhi; ++j)
      for (int i = r.ilo; i <= r.ihi; ++i) f(i, j) = q1 * f(i, j) + q3 * cells(i, j);
  } else {
    double* below = wrest;            // row j - 1 before it was overwritten
    double* current = wrest + nx + 1;  // row j before it is overwritten
    for (int i = 0; i <= nx; ++i) below[i] = f(i, r.jlo - 1);
    for (int j = r.jlo; j <= r.jhi; ++j) {
      for (int i = 0; i <= nx; ++i) current[i] = f(i, j);
      for (int i = r.ilo; i <= r.ihi; ++i)
        f(i, j) = q1 * current[i] + q2 * (f(i + 1, j) + f(i, j + 1) + below[i] + current[i - 1]) +
                  q3 * cells(i, j);
      std::swap(below, current);
    }
  }

  for (int j = 1; j <= ny; ++j)
    for (int i = 1; i <= nx; ++i) f(i - 1, j - 1) = f(i, j);
  if (any_side(ibcty, kNeumann)) dp2cr4(nx, ny, ibcty, faces, wt.neu4, g, ld);
  if (any_side(ibcty, kDirichlet)) {
    dp2dir(nx, ny, ibcty, faces, g, ld);
    dp2bmv(nx, ny, g, ld, ibcty, st.cside, st.cdiag, g);
  }
  return st;
}

}  // namespace zolm::poisson

// The three-dimensional Poisson/Helmholtz solver DFPS3H (namespace
// poisson::box): the box, its sides and face blocks, the 19-point stencil
// and the routines of the solve.
//
// Sides (KSIDE, index into IBCTY): 1 x = BX, 2 y = AY, 3 x = AX, 4 y = BY,
// 5 z = BZ, 6 z = AZ; types 1 Dirichlet, 2 Neumann, 3 periodic.  Node
// (i, j, k) of the NX x NY x NZ mesh sits at WGRID(i, j, k), counted from 1,
// extents NX+2 and NY+2 (the spare layers hold the ghosts of the fourth-order
// set-up).  Face blocks hold the BCFN values of a side at all its nodes:
// sides 1 and 3 at (j, k), 2 and 4 at (i, k), 5 and 6 at (i, j), the first
// index fastest.
#pragma once

#include <cstdint>

#include "frame/view.h"
#include "transforms/poisson/box_stencil.h"
#include "transforms/poisson/pstsv.h"
#include "zolm32.h"

namespace zolm::poisson::box {

// Geometry of a side: the axis it is normal to (0 x, 1 y, 2 z), whether it
// is the upper end, its two in-side axes (the face block's indices) and the
// sign that turns the BCFN value (derivative along the increasing
// coordinate) into the outward derivative.
struct SideGeometry {
  int axis;
  bool upper;
  int in1, in2;
  double outward;
};
inline constexpr SideGeometry kSides[7] = {{0, false, 0, 0, 0.0},   {0, true, 1, 2, 1.0},
                                           {1, false, 0, 2, -1.0},  {0, false, 1, 2, -1.0},
                                           {1, true, 0, 2, 1.0},    {2, true, 0, 1, 1.0},
                                           {2, false, 0, 1, -1.0}};
inline constexpr int kLowerSide[3] = {3, 2, 6};
inline constexpr int kUpperSide[3] = {1, 4, 5};

// The mesh, the boundary types and the box of unknowns lo..hi per axis.
struct Box {
  Box(int nx, int ny, int nz, const int32_t* ibcty);
  int n[3];
  int type[7];  // type[s] of side s = 1 .. 6
  int lo[3], hi[3];
  bool periodic(int axis) const { return type[kUpperSide[axis]] == kPeriodic; }
  bool any(int t) const;  // some side has type t
};

// The six face blocks of WAUX.
struct Faces {
  double* block[7];  // block[s] of side s = 1 .. 6
  // BCFN value of side s at its node (a, b) of the in-side axes.
  double& at(const Box& box, int s, int a, int b) const {
    return block[s][(a - 1) + static_cast<std::ptrdiff_t>(b - 1) * box.n[kSides[s].in1]];
  }
};

// WGRID as a box with extents NX+2, NY+2, counted from 1.
inline Arr3<double> grid_view(const Box& box, double* wgrid) {
  return Arr3<double>(wgrid, box.n[0] + 2, box.n[1] + 2);
}

// Sizes of the work arrays (the WAUX of IORDER with 4 NY + 32 entries of
// slack, which the layout needs when NX NY is small against NZ).
int64_t wgrid_size(int nx, int ny, int nz);
int64_t waux_size(int nx, int ny, int nz, int iorder);

// ---- Routines ------------------------------------------------------------
void dfps3h(ZOLM_RHSFN3 rhsfn, ZOLM_BCFN3 bcfn, double hcoef, int32_t nx, int32_t ny, int32_t nz,
            double ax, double bx, double ay, double by, double az, double bz,
            const int32_t* ibcty, int32_t iorder, double* u, int32_t ldu, int32_t mdu);
void df2s3h(ZOLM_RHSFN3 rhsfn, ZOLM_BCFN3 bcfn, double hcoef, int32_t nx, int32_t ny, int32_t nz,
            double ax, double bx, double ay, double by, double az, double bz,
            const int32_t* ibcty, int32_t iorder, double* u, int32_t ldu, int32_t mdu,
            double* wgrid, double* waux);

// Solve driver: set-up, transform solve, mean removal, periodic copies.
// cent: f at the cell centres (IORDER 4), (0:NX, 0:NY, 0:NZ); wrest the
// rest of WAUX.  The set-ups form the right-hand side in WGRID with their
// Neumann rules and return the stencil that the transform solve uses.
void dp3slv(double hcoef, const Box& box, double h, double* cent, const Faces& faces,
            int iorder, double* wgrid, double* wrest);
Stencil dp3rh2(const Box& box, double h, double hcoef, const Faces& faces, double* wgrid);
Stencil dp3rh4(const Box& box, double h, double hcoef, double* cent, const Faces& faces,
               double* wgrid, double* wrest);
// Transform in z, one plane solve per z mode, transform back.
void dp3tsv(const Stencil& s, const Box& box, double* wgrid, double* wrest);

// Boundary kernels.
void dp3neu(const Box& box, const Faces& faces, const NeumannRules& rules, double* wgrid);
void dp3dir(const Box& box, const Faces& faces, double* wgrid);
void dp3bmv(const Box& box, const Stencil& s, double* wgrid);
void dp3bmf(const Box& box, const Mat1<const double>& b, const Stencil& s, const Mat1<double>& t);
// Ghost layers of a(0:l1, 0:l2, 0:n3+1) around 1..n1 x 1..n2 x 1..n3: even
// reflection about index d (1 for nodes, 0 for cells), then wrap.
void dp3gst(int d, int n1, int n2, int n3, bool xper, bool yper, bool zper, double* a, int l1,
            int l2);

}  // namespace zolm::poisson::box

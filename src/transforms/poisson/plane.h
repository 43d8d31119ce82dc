// The two-dimensional Poisson/Helmholtz solver u_xx + u_yy + HCOEF u = f on
// [AX, BX] x [AY, BY], mesh spacing h in both directions.
//
//   DFPS2H   checks the sizes, obtains WGRID and WAUX
//   dF2S2H   reads the switches, checks the arguments, evaluates the host
//            functions, copies the solution into U
//   DP2SLV   set-up, transform-space solve, mean removal, periodic copies
//   DP2RH2   second-order set-up, with DP2NEU (Neumann data) and DP2DIR
//            (Dirichlet values into the grid)
//   DP2RH4   fourth-order set-up, with DP2GST (ghost layers) and DP2CR4
//            (Neumann data)
//
// WAUX: [CENT (nx+1)(ny+1), fourth order only] FACE1 (ny) FACE2 (nx)
// FACE3 (ny) FACE4 (nx) WREST (4(nx+ny) + nx/2 + 16).
#pragma once

#include <cstdint>

#include "frame/view.h"
#include "zolm32.h"

namespace zolm::poisson {

void dfps2h(ZOLM_RHSFN2 rhsfn, ZOLM_BCFN2 bcfn, double hcoef, int nx, int ny, double ax, double bx,
            double ay, double by, const int* ibcty, int iorder, double* u, int ldu);
void df2s2h(ZOLM_RHSFN2 rhsfn, ZOLM_BCFN2 bcfn, double hcoef, int nx, int ny, double ax, double bx,
            double ay, double by, const int* ibcty, int iorder, double* u, int ldu, double* wgrid,
            double* waux);

// Sizes of the two work arrays (doubles).
int64_t dfps2h_grid_size(int nx, int ny);
int64_t dfps2h_aux_size(int nx, int ny, int iorder);

// The boundary data of the four sides, FACE1 .. FACE4 (side 1 and 3 along
// j = 1 .. ny, sides 2 and 4 along i = 1 .. nx), and the outward derivative
// g that the Neumann set-ups use: the value on sides 1 and 4, its negative
// on sides 2 and 3.
struct Faces {
  double* face[4];
  double& at(int side, int k) const { return face[side - 1][k - 1]; }
  double outward(int side, int k) const { return side == 1 || side == 4 ? at(side, k) : -at(side, k); }
};

inline bool any_side(const int* ibcty, int type) {
  return ibcty[0] == type || ibcty[1] == type || ibcty[2] == type || ibcty[3] == type;
}

// One-based unknown rectangle of the grid.
struct Unknowns {
  int ilo, ihi, jlo, jhi;
};
Unknowns plane_unknowns(int nx, int ny, const int* ibcty);

// The nine-point stencil that a set-up writes its system with: node, side
// and diagonal neighbours.
struct PlaneStencil {
  double cnode, cside, cdiag;
};

// The set-ups form the right-hand side in the grid and return the stencil
// that the solve uses.
void dp2slv(double hcoef, int nx, int ny, double h, double* cent, const int* ibcty, const Faces& faces,
            int iorder, double* grid, int ld, double* wrest);
PlaneStencil dp2rh2(int nx, int ny, double h, double hcoef, const int* ibcty, const Faces& faces,
                    double* grid, int ld);
// w: the second-order Neumann weights (side node, corner node, next node).
void dp2neu(int nx, int ny, const int* ibcty, const Faces& faces, const double w[3], double* grid,
            int ld);
void dp2dir(int nx, int ny, const int* ibcty, const Faces& faces, double* grid, int ld);
PlaneStencil dp2rh4(int nx, int ny, double h, double hcoef, double* cent, const int* ibcty,
                    const Faces& faces, double* grid, int ld, double* wrest);

// The corners of the grid, in the order (nx, 1), (1, 1), (1, ny), (nx, ny),
// each with the two sides that meet there: the node, and for each side the
// index of the corner along that side and the direction away from it.
struct Corner {
  int side_a, side_b;
};
struct CornerAt {
  int i, j;
  int ka, da, kb, db;
};
CornerAt corner_at(int c, int nx, int ny);
inline constexpr Corner kCorners[4] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};

// The first node of a Neumann side whose end lies on a periodic pair, in the
// order (1, 1) x periodic side 2, (1, 1) y periodic side 3, (1, ny) x
// periodic side 4, (nx, 1) y periodic side 1: the node, the Neumann side and
// the period of the periodic direction (nx - 1 or ny - 1).
struct PeriodicEnd {
  int i, j, side, period;
};
int periodic_ends(int nx, int ny, const int* ibcty, PeriodicEnd out[4]);

}  // namespace zolm::poisson

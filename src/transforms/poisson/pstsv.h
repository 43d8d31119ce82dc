// Transform-space solver of the nine-point system on one plane of a grid, and
// the boundary-move kernel that the set-ups of the Poisson solvers share.
//
// Grid G (leading dimension ld, counted from 1): i along x (i = 1 on side 3,
// x = AX), j along y (j = 1 on side 2, y = AY).  Boundary types ibcty[0..3]
// of the sides 1 (x = BX), 2 (y = AY), 3 (x = AX), 4 (y = BY): 1 Dirichlet,
// 2 Neumann, 3 periodic (in pairs 1 with 3, 2 with 4).
//
// For every unknown (i, j), i = ilo .. ihi, j = jlo .. jhi:
//   cnode u(i, j) + cside (4 neighbours at distance h)
//                 + cdiag (4 diagonal neighbours)      = r(i, j),
// where a neighbour beyond a Neumann side is the mirror image of the point
// inside, one beyond a periodic side wraps around, and known Dirichlet values
// have been moved into r (dp2bmv).  None of these routines pushes a name or
// posts a message of its own; a transform that refuses its length posts its
// own and the solve goes on.
#pragma once

namespace zolm::poisson {

enum BoundaryType : int { kDirichlet = 1, kNeumann = 2, kPeriodic = 3 };

// Doubles of WORK that dpstsv needs for n x unknowns and m y unknowns:
// n/2 + 4n + 16 + 4m.
constexpr int dpstsv_work_size(int n, int m) { return n / 2 + 4 * n + 16 + 4 * m; }
// Doubles that dpstin reserves for the table of any pair: n/2 + 3n + 16.
constexpr int dpstin_table_size(int n) { return n / 2 + 3 * n + 16; }

// DPSTSV: solves in place on G(ilo .. ihi, jlo .. jhi); the x transform is
// chosen by (ibcty[2], ibcty[0]), the y solves by (ibcty[1], ibcty[3]).  No
// other point of G is changed: the sine transform borrows G(ihi + 1, j) and
// restores it.  A plane of a box is passed as its first point and the
// leading dimension of its rows.
void dpstsv(double cnode, double cside, double cdiag, const int* ibcty, double* g, int ld, int ilo,
            int ihi, int jlo, int jhi, double* work);

// DPSTIN, DPSTFW, DPSTBW: the transform of lines of n unknowns that the pair
// (left type, right type) selects: sine (Dirichlet/Dirichlet and any pair not
// listed), quarter-wave sine (Dirichlet/Neumann), quarter-wave cosine
// (Neumann/Dirichlet), cosine (Neumann/Neumann), real periodic (left
// periodic).  dpstin fills wtab (dpstin_table_size(n) doubles); dpstfw and
// dpstbw transform x(1 .. n) in place, x(n + 1) must exist and is kept;
// dpstbw normalises, so that it inverts dpstfw.
void dpstin(int left, int right, int n, double* wtab);
void dpstfw(int left, int right, int n, double* x, double* wtab);
void dpstbw(int left, int right, int n, double* x, double* wtab);

// DPSEIG: eig(1 .. n), the eigenvalues 2 cos(theta_k) by which the selected
// transform turns the coupling u(k - 1) + u(k + 1) of a line.
void dpseig(int left, int right, double* eig, int n);

// DPSTRI: the tridiagonal (or cyclic) solves in y, one per x mode; eig gets
// the eigenvalues, v holds four arrays of jhi - jlo + 1 doubles.
void dpstri(double cnode, double cside, double cdiag, const int* ibcty, double* g, int ld, int ilo,
            int ihi, int jlo, int jhi, double* eig, double* v);

// DPSTRD: symmetric tridiagonal solve, d(1 .. n) diagonal (overwritten),
// e(k) couples k and k + 1, r the right-hand side, replaced by the solution.
// Eliminates from both ends towards the middle; no pivoting.
void dpstrd(int n, double* d, const double* e, double* r);

// DPCTRI: as dpstrd plus the coupling `corner` of unknowns 1 and n; w(1 .. n)
// scratch.  Returns 0, the index of the first zero pivot, or -1 for n < 1.
int dpctri(int n, double* d, const double* e, double corner, double* r, double* w);

// DP2BMV: moves the known values of the Dirichlet sides of u (nx by ny
// lines, leading dimension ld) into the right-hand side f of the adjacent
// unknowns, alpha for a side neighbour and beta for a diagonal one.  u and f
// may be the same array.  Needs nx, ny >= 4.
void dp2bmv(int nx, int ny, const double* u, int ld, const int* ibcty, double alpha, double beta,
            double* f);

}  // namespace zolm::poisson

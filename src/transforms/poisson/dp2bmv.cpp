// DP2BMV: moves the known values of the Dirichlet sides into the right-hand
// side of the unknowns next to them.  A neighbour beyond a Neumann side is
// the mirror image of the point inside (so a Neumann end next to a Dirichlet
// side takes its one known diagonal neighbour twice); one beyond a periodic
// side is the point one period away (line 0 is line nx-1 or ny-1).  With
// three lines in a direction the single unknown between two Dirichlet sides
// would be counted from both, hence nx, ny >= 4.
#include "frame/view.h"
#include "transforms/poisson/pstsv.h"

namespace zolm::poisson {

void dp2bmv(int nx, int ny, const double* uu, int ld, const int* ibcty, double alpha, double beta,
            double* ff) {
  const Mat1<const double> u(uu, ld);
  const Mat1<double> f(ff, ld);
  const auto is = [&](int side, int type) { return ibcty[side - 1] == type; };
  const bool d1 = is(1, kDirichlet), d2 = is(2, kDirichlet), d3 = is(3, kDirichlet),
             d4 = is(4, kDirichlet);

  // Rows next to sides 2 and 4, away from the x sides' corners.
  const int ia = d3 ? 3 : 2, ib = d1 ? nx - 2 : nx - 1;
  const auto row = [&](int j, int jb) {  // unknown row j, known row jb
    for (int i = ia; i <= ib; ++i) f(i, j) -= alpha * u(i, jb) + beta * (u(i - 1, jb) + u(i + 1, jb));
  };
  if (d2) row(2, 1);
  if (d4) row(ny - 1, ny);

  // Columns next to sides 3 and 1, away from the y sides' corners.
  const int ja = d2 ? 3 : 2, jb = d4 ? ny - 2 : ny - 1;
  const auto column = [&](int i, int ib_) {  // unknown column i, known column ib_
    for (int j = ja; j <= jb; ++j) f(i, j) -= alpha * u(ib_, j) + beta * (u(ib_, j - 1) + u(ib_, j + 1));
  };
  if (d3) column(2, 1);
  if (d1) column(nx - 1, nx);

  // Unknowns next to two Dirichlet sides: (i, j) with the known column ic
  // and the known row jc; di, dj point away from the corner.
  const auto corner = [&](int i, int j, int ic, int jc, int di, int dj) {
    f(i, j) -= alpha * (u(ic, j) + u(i, jc)) + beta * (u(ic, j + dj) + u(ic, jc) + u(i + di, jc));
  };
  if (d3 && d2) corner(2, 2, 1, 1, 1, 1);
  if (d1 && d2) corner(nx - 1, 2, nx, 1, -1, 1);
  if (d3 && d4) corner(2, ny - 1, 1, ny, 1, -1);
  if (d1 && d4) corner(nx - 1, ny - 1, nx, ny, -1, -1);

  // The end (i, j) of a Neumann side at a Dirichlet side: the known point
  // (ki, kj) straight across and its neighbour (ni, nj) along the Dirichlet
  // side, which the mirror counts twice.
  const auto end = [&](int i, int j, int ki, int kj, int ni, int nj) {
    f(i, j) -= 2.0 * beta * u(ni, nj) + alpha * u(ki, kj);
  };
  if (is(2, kNeumann)) {
    if (d3) end(2, 1, 1, 1, 1, 2);
    if (d1) end(nx - 1, 1, nx, 1, nx, 2);
  }
  if (is(4, kNeumann)) {
    if (d3) end(2, ny, 1, ny, 1, ny - 1);
    if (d1) end(nx - 1, ny, nx, ny, nx, ny - 1);
  }
  if (is(3, kNeumann)) {
    if (d2) end(1, 2, 1, 1, 2, 1);
    if (d4) end(1, ny - 1, 1, ny, 2, ny);
  }
  if (is(1, kNeumann)) {
    if (d2) end(nx, 2, nx, 1, nx - 1, 1);
    if (d4) end(nx, ny - 1, nx, ny, nx - 1, ny);
  }

  // The first line of a periodic pair next to a Dirichlet side: its
  // neighbour before line 1 is line nx-1 (or ny-1).
  const auto wrap = [&](int i, int j, int ki, int kj, int pi, int pj, int qi, int qj) {
    f(i, j) -= alpha * u(ki, kj) + beta * (u(pi, pj) + u(qi, qj));
  };
  if (is(3, kPeriodic)) {
    if (d2) wrap(1, 2, 1, 1, nx - 1, 1, 2, 1);
    if (d4) wrap(1, ny - 1, 1, ny, nx - 1, ny, 2, ny);
  }
  if (is(2, kPeriodic)) {
    if (d3) wrap(2, 1, 1, 1, 1, ny - 1, 1, 2);
    if (d1) wrap(nx - 1, 1, nx, 1, nx, ny - 1, nx, 2);
  }
}

}  // namespace zolm::poisson

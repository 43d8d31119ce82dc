// DFPS2H and dF2S2H: the entry of the two-dimensional Poisson/Helmholtz
// solver, its argument checks, the work arrays, the evaluation of the host
// functions on the mesh and the copy of the solution into U.
#include <cmath>
#include <optional>

#include "frame/errors.h"
#include "frame/finite.h"
#include "frame/machine.h"
#include "frame/options.h"
#include "frame/vector.h"
#include "frame/view.h"
#include "frame/workspace.h"
#include "transforms/poisson/plane.h"
#include "transforms/poisson/messages.h"
#include "transforms/poisson/pstsv.h"

namespace zolm::poisson {

namespace {

// DFPS2H's own checks.
constexpr Message kNxOuter{5, 1, text::kNxOuter};
constexpr Message kNyOuter{5, 2, text::kNyOuter};
constexpr Message kOrderOuter{5, 3, text::kOrderOuter};
constexpr Message kStorageMark{5, 4, " "};
constexpr Message kStorage{5, 4,
                           "The required storage cannot be allocated.  Workspace allocation based on "
                           "NX = %(i1), NY = %(i2), and IORDER = %(i3)."};

// dF2S2H's checks.
constexpr Message kNx{5, 1, text::kNx};
constexpr Message kNy{5, 2, text::kNy};
constexpr Message kOrder{5, 3, text::kOrder};
constexpr Message kLdu{5, 5, text::kLdu};
constexpr Message kLduGrid{5, 12,
                           "The number of grid lines NX = %(I2) and the leading dimension of U is LDU "
                           "= %(I1).  LDU cannot be less than NX+2."};
constexpr Message kType{5, 6, text::kType};
constexpr Message kPeriodicX{5, 7, text::kPairX};
constexpr Message kPeriodicY{5, 8, text::kPairY};
constexpr Message kBx{5, 9, text::kBx};
constexpr Message kBy{5, 10, text::kBy};
constexpr Message kSpacing{5, 11,
                           "Grid spacing in the X direction is %(d1), and in the Y direction it is "
                           "%(d2).  The problem must be set up so that these are equal."};
// Codes 13 and 14: values the comparisons above let through, refused before
// any host function is called.
constexpr Message kNotFinite{5, 13, text::kNotFinite};
constexpr Message kSpacingNotFinite{5, 14,
                                    "Grid spacing in the X direction is %(d1), and in the Y direction "
                                    "it is %(d2).  Both must be finite numbers."};
// Codes 15 and 16: a host function returned a value that is not finite; the
// solution is computed and copied into U all the same.  The value need not
// reach U (f at a Dirichlet node of the second order is not used), so the
// texts do not say that it did.
constexpr Message kRhsNotFinite{4, 15,
                                "RHSFN returned %(d1) at x = %(d2), y = %(d3), the first value of the "
                                "host functions that is not a finite number.  U holds the solution "
                                "computed from the values returned."};
constexpr Message kBcNotFinite{4, 16,
                               "BCFN returned %(d1) on side KSIDE = %(I1) at x = %(d2), y = %(d3), the "
                               "first value of the host functions that is not a finite number.  U "
                               "holds the solution computed from the values returned."};

// The checks of dF2S2H, codes 1, 2, 3, 5, 12, 6, 7, 8, 9, 10, then 13 for
// HCOEF, AX, BX, AY, BY in this order; each failure posts and the checks go
// on.  A NaN bound passes 9 and 10 and is caught by 13.
void check_arguments(double hcoef, int nx, int ny, double ax, double bx, double ay, double by,
                     const int* ibcty, int iorder, int ldu, bool grid_in_u) {
  if (nx < 4) post(kNx, I{nx});
  if (ny < 4) post(kNy, I{ny});
  if (iorder != 2 && iorder != 4) post(kOrder, I{iorder});
  if (ldu < nx) post(kLdu, I{ldu}, I{nx});
  if (grid_in_u && ldu < int64_t{nx} + 2) post(kLduGrid, I{ldu}, I{nx});
  for (int side = 1; side <= 4; ++side)
    if (ibcty[side - 1] < 1 || ibcty[side - 1] > 3) post(kType, I{ibcty[side - 1]}, I{side});
  if ((ibcty[0] == kPeriodic) != (ibcty[2] == kPeriodic))
    post(kPeriodicX, I{ibcty[0]}, I{ibcty[2]});
  if ((ibcty[1] == kPeriodic) != (ibcty[3] == kPeriodic))
    post(kPeriodicY, I{ibcty[1]}, I{ibcty[3]});
  if (bx <= ax) post(kBx, D{bx}, D{ax});
  if (by <= ay) post(kBy, D{by}, D{ay});
  finite_or_post(kNotFinite, hcoef, L{"HCOEF"});
  finite_or_post(kNotFinite, ax, L{"AX"});
  finite_or_post(kNotFinite, bx, L{"BX"});
  finite_or_post(kNotFinite, ay, L{"AY"});
  finite_or_post(kNotFinite, by, L{"BY"});
}

// RHSFN at the nodes (rows in y, x inner), for the fourth order also at the
// cell centres, then BCFN on the sides 1, 2, 3, 4 that are not periodic.
// Every coordinate is the lower bound plus a double counter times h.
// Each value is tested once; the first that is not finite is kept in bad.
void evaluate(ZOLM_RHSFN2 rhsfn, ZOLM_BCFN2 bcfn, int nx, int ny, double h, double ax, double bx,
              double ay, double by, const int* ibcty, int iorder, const Mat1<double>& grid,
              double* cent, const Faces& faces, FirstNotFinite& bad) {
  double nj = 0.0;
  for (int j = 1; j <= ny; ++j, nj += 1.0) {
    const double y = ay + nj * h;
    double ni = 0.0;
    for (int i = 1; i <= nx; ++i, ni += 1.0) {
      const double x = ax + ni * h;
      grid(i, j) = bad.keep(rhsfn(&x, &y), 0, x, y);
    }
  }
  if (iorder == 4) {
    const Mat1<double> c(cent, nx + 1);
    const double cx = ax + h / 2, cy = ay + h / 2;
    nj = 0.0;
    for (int j = 1; j <= ny - 1; ++j, nj += 1.0) {
      const double y = cy + nj * h;
      double ni = 0.0;
      for (int i = 1; i <= nx - 1; ++i, ni += 1.0) {
        const double x = cx + ni * h;
        c(i + 1, j + 1) = bad.keep(rhsfn(&x, &y), 0, x, y);
      }
    }
  }
  // Sides 1 and 3 run along y at x = BX and AX, sides 2 and 4 along x.
  for (int side = 1; side <= 4; ++side) {
    if (ibcty[side - 1] == kPeriodic) continue;
    const int32_t kside = side;
    const bool along_y = side % 2 == 1;
    const int len = along_y ? ny : nx;
    const double fixed = side == 1 ? bx : side == 2 ? ay : side == 3 ? ax : by;
    const double low = along_y ? ay : ax;
    double n = 0.0;
    for (int k = 1; k <= len; ++k, n += 1.0) {
      const double t = low + n * h;
      const double x = along_y ? fixed : t, y = along_y ? t : fixed;
      faces.at(side, k) = bad.keep(bcfn(&kside, &x, &y), kside, x, y);
    }
  }
}

// Integer options 11 and 12 of chapter 5 of "KALO".
struct Switches {
  bool grid_in_u;  // 11: solve on WGRID as it stands, leading dimension LDU
  bool unchecked;  // 12: no name, no checks, no spacing test
};
Switches read_switches() {
  const int numbers[2] = {11, 12};
  int values[2] = {0, 0};
  iumag("KALO", 5, 1, 2, numbers, values);
  return {values[0] == 1, values[1] == 1};
}

}  // namespace

int64_t dfps2h_grid_size(int nx, int ny) { return (int64_t{nx} + 2) * (int64_t{ny} + 2); }

int64_t dfps2h_aux_size(int nx, int ny, int iorder) {
  const int64_t n = 6 * (int64_t{nx} + ny) + (int64_t{nx} + 1) * (int64_t{ny} + 1) * (iorder - 2) / 2 +
                    nx / 2 + 16;
  return n < 0 ? 0 : n;
}

void dfps2h(ZOLM_RHSFN2 rhsfn, ZOLM_BCFN2 bcfn, double hcoef, int nx, int ny, double ax, double bx,
            double ay, double by, const int* ibcty, int iorder, double* u, int ldu) {
  Routine routine("DFPS2H");
  if (nx < 4) post(kNxOuter, I{nx});
  if (ny < 4) post(kNyOuter, I{ny});
  if (iorder != 2 && iorder != 4) post(kOrderOuter, I{iorder});
  if (routine.failed()) return;
  // With option 11 on the grid is addressed with leading dimension LDU and
  // nothing fills it: it is made large enough for that addressing and
  // starts from zeros.
  const bool grid_in_u = read_switches().grid_in_u;
  const int64_t grid_size = grid_in_u && ldu > int64_t{nx} + 2
                                ? int64_t{ldu} * (int64_t{ny} + 2)
                                : dfps2h_grid_size(nx, ny);
  auto wgrid = frame::obtain_work<double>(grid_size);
  auto waux = frame::obtain_work<double>(dfps2h_aux_size(nx, ny, iorder));
  if (!wgrid || !waux) {
    frame::post_storage(kStorageMark, kStorage, {nx, ny, iorder});
    return;
  }
  if (grid_in_u) {
    dfill(static_cast<int>(grid_size), 0.0, wgrid.get(), 1);
    dfill(static_cast<int>(dfps2h_aux_size(nx, ny, iorder)), 0.0, waux.get(), 1);
  }
  df2s2h(rhsfn, bcfn, hcoef, nx, ny, ax, bx, ay, by, ibcty, iorder, u, ldu, wgrid.get(), waux.get());
}

// Integer options 11 and 12 of chapter 5: option 11 = 1 solves on WGRID as
// it stands, addressed with leading dimension LDU, without host calls and
// without the copy into U; option 12 = 1 skips the name, the checks and
// the spacing test.
void df2s2h(ZOLM_RHSFN2 rhsfn, ZOLM_BCFN2 bcfn, double hcoef, int nx, int ny, double ax, double bx,
            double ay, double by, const int* ibcty, int iorder, double* u, int ldu, double* wgrid,
            double* waux) {
  const auto [grid_in_u, unchecked] = read_switches();
  std::optional<Routine> routine;
  if (!unchecked) {
    routine.emplace("dF2S2H");
    check_arguments(hcoef, nx, ny, ax, bx, ay, by, ibcty, iorder, ldu, grid_in_u);
    if (routine->failed()) return;
  }
  const double h = (bx - ax) / (nx - 1);
  const double hy = (by - ay) / (ny - 1);
  if (!unchecked && (!std::isfinite(h) || !std::isfinite(hy))) {
    post(kSpacingNotFinite, D{h}, D{hy});
    return;
  }
  if (!unchecked && std::fabs(h - hy) > kEps * std::fmax(std::fabs(h), std::fabs(hy))) {
    post(kSpacing, D{h}, D{hy});
    return;
  }
  const int ld = grid_in_u ? ldu : nx + 2;
  const Mat1<double> grid(wgrid, ld);
  double* const cent = waux;
  double* const face1 = waux + (iorder == 4 ? int64_t{nx + 1} * (ny + 1) : 0);
  const Faces faces{{face1, face1 + ny, face1 + ny + nx, face1 + 2 * ny + nx}};
  double* const wrest = face1 + 2 * (nx + ny);
  FirstNotFinite bad;
  if (!grid_in_u)
    evaluate(rhsfn, bcfn, nx, ny, h, ax, bx, ay, by, ibcty, iorder, grid, cent, faces, bad);
  dp2slv(hcoef, nx, ny, h, cent, ibcty, faces, iorder, wgrid, ld, wrest);
  if (!grid_in_u) {
    const Mat1<double> out(u, ldu);
    for (int j = 1; j <= ny; ++j) dcopy(nx, grid.col(j), 1, out.col(j), 1);
  }
  bad.post_first(kRhsNotFinite, kBcNotFinite, 2);
}

}  // namespace zolm::poisson

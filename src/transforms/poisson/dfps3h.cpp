// DFPS3H and DF2S3H: the three-dimensional Poisson/Helmholtz solver's entry.
// DFPS3H checks the sizes and obtains WGRID and WAUX; DF2S3H checks every
// argument, evaluates the host functions on the mesh, solves (DP3SLV) and
// copies the mesh solution, boundary nodes included, into U.
#include <algorithm>
#include <cmath>

#include "frame/errors.h"
#include "frame/finite.h"
#include "frame/machine.h"
#include "frame/vector.h"
#include "frame/workspace.h"
#include "transforms/poisson/box.h"
#include "transforms/poisson/messages.h"

namespace zolm::poisson::box {

namespace {

// DFPS3H's messages.
const Message kTopNx = {5, 1, text::kNxOuter};
const Message kTopNy = {5, 2, text::kNyOuter};
const Message kTopNz = {5, 3, "The number of grid lines NZ = %(i1).  It must be at least 4."};
const Message kTopOrder = {5, 4, text::kOrderOuter};
const Message kStorageMark = {5, 5, " "};
const Message kStorage = {
    5, 5,
    "The required storage cannot be allocated.  Workspace allocation based on NX = %(i1), NY = "
    "%(i2), NZ = %(i3), and IORDER = %(i4)."};

// DF2S3H's messages.
const Message kNx = {5, 1, text::kNx};
const Message kNy = {5, 2, text::kNy};
const Message kNz = {5, 3, "The number of grid lines NZ = %(I1).  It must be at least 4."};
const Message kOrder = {5, 4, text::kOrder};
const Message kLdu = {5, 6, text::kLdu};
const Message kMdu = {5, 7,
                      "The number of grid lines NY = %(I2) and the middle dimension of U is MDU "
                      "= %(I1).  MDU cannot be less than NY."};
const Message kType = {5, 8, text::kType};
const Message kPairX = {5, 9, text::kPairX};
const Message kPairY = {5, 10, text::kPairY};
const Message kPairZ = {5, 11,
                        "The argument IBCTY(5) = %(I1) and IBCTY(6) = %(I2).  If used, periodic "
                        "boundary conditions must be specified on opposite sides of the domain."};
const Message kBoundX = {5, 12, text::kBx};
const Message kBoundY = {5, 13, text::kBy};
const Message kBoundZ = {5, 14, "The argument BZ = %(d1) and AZ = %(d2).  BZ must be greater than AZ."};
const Message kSpacingY = {5, 15,
                           "Grid spacing in the X direction is %(D1), and in the Y direction it is "
                           "%(D2).  The problem must be set up so that these are equal."};
const Message kSpacingZ = {5, 16,
                           "Grid spacing in the X direction is %(D1), and in the Z direction it is "
                           "%(D2).  The problem must be set up so that these are equal."};
// Codes 17 and 18: values the comparisons above let through, refused before
// any host function is called.
const Message kNotFinite = {5, 17, text::kNotFinite};
const Message kSpacingNotFinite = {5, 18,
                                   "Grid spacing in the X direction is %(d1), in the Y direction "
                                   "%(d2) and in the Z direction %(d3).  Each must be a finite "
                                   "number."};
// Codes 19 and 20: a host function returned a value that is not finite; the
// solution is computed and copied into U all the same, whether or not the
// value reached it.
const Message kRhsNotFinite = {4, 19,
                               "RHSFN returned %(d1) at x = %(d2), y = %(d3), z = %(d4), the first "
                               "value of the host functions that is not a finite number.  U holds "
                               "the solution computed from the values returned."};
const Message kBcNotFinite = {4, 20,
                              "BCFN returned %(d1) on side KSIDE = %(I1) at x = %(d2), y = %(d3), z "
                              "= %(d4), the first value of the host functions that is not a finite "
                              "number.  U holds the solution computed from the values returned."};

// Type 5 with the two values when exactly one side of a pair is periodic.
void check_pair(const Message& m, const int32_t* ibcty, int upper, int lower) {
  const int32_t a = ibcty[upper - 1], b = ibcty[lower - 1];
  if ((a == kPeriodic) != (b == kPeriodic)) post(m, I{a}, I{b});
}

// The argument checks of DF2S3H (codes 1 to 14, then 17 for HCOEF and the
// bounds AX .. BZ in the order of the arguments), all run.
void check_arguments(double hcoef, int32_t nx, int32_t ny, int32_t nz, double ax, double bx,
                     double ay, double by, double az, double bz, const int32_t* ibcty,
                     int32_t iorder, int32_t ldu, int32_t mdu) {
  if (nx < 4) post(kNx, I{nx});
  if (ny < 4) post(kNy, I{ny});
  if (nz < 4) post(kNz, I{nz});
  if (iorder != 2 && iorder != 4) post(kOrder, I{iorder});
  if (ldu < nx) post(kLdu, I{ldu}, I{nx});
  if (mdu < ny) post(kMdu, I{mdu}, I{ny});
  for (int s = 1; s <= 6; ++s)
    if (ibcty[s - 1] < 1 || ibcty[s - 1] > 3) post(kType, I{ibcty[s - 1]}, I{s});
  check_pair(kPairX, ibcty, 1, 3);
  check_pair(kPairY, ibcty, 2, 4);
  check_pair(kPairZ, ibcty, 5, 6);
  // A NaN bound passes these comparisons; code 17 refuses it.
  if (bx <= ax) post(kBoundX, D{bx}, D{ax});
  if (by <= ay) post(kBoundY, D{by}, D{ay});
  if (bz <= az) post(kBoundZ, D{bz}, D{az});
  finite_or_post(kNotFinite, hcoef, L{"HCOEF"});
  const char* const names[6] = {"AX", "BX", "AY", "BY", "AZ", "BZ"};
  const double bounds[6] = {ax, bx, ay, by, az, bz};
  for (int i = 0; i < 6; ++i) finite_or_post(kNotFinite, bounds[i], L{names[i]});
}

// The spacing of a direction must agree with h to DMACH(4) relative to the
// larger (a NaN spacing passes).
bool spacing_differs(double h, double d) {
  return kEps * std::max(std::fabs(h), std::fabs(d)) < std::fabs(h - d);
}

}  // namespace

void dfps3h(ZOLM_RHSFN3 rhsfn, ZOLM_BCFN3 bcfn, double hcoef, int32_t nx, int32_t ny, int32_t nz,
            double ax, double bx, double ay, double by, double az, double bz,
            const int32_t* ibcty, int32_t iorder, double* u, int32_t ldu, int32_t mdu) {
  Routine guard("DFPS3H");
  if (nx < 4) post(kTopNx, I{nx});
  if (ny < 4) post(kTopNy, I{ny});
  if (nz < 4) post(kTopNz, I{nz});
  if (iorder != 2 && iorder != 4) post(kTopOrder, I{iorder});
  if (guard.failed()) return;

  auto wgrid = frame::obtain_work<double>(wgrid_size(nx, ny, nz));
  auto waux = frame::obtain_work<double>(waux_size(nx, ny, nz, iorder));
  if (!wgrid || !waux) {
    frame::post_storage(kStorageMark, kStorage, {nx, ny, nz, iorder});
    return;
  }
  df2s3h(rhsfn, bcfn, hcoef, nx, ny, nz, ax, bx, ay, by, az, bz, ibcty, iorder, u, ldu, mdu,
         wgrid.get(), waux.get());
}

void df2s3h(ZOLM_RHSFN3 rhsfn, ZOLM_BCFN3 bcfn, double hcoef, int32_t nx, int32_t ny, int32_t nz,
            double ax, double bx, double ay, double by, double az, double bz,
            const int32_t* ibcty, int32_t iorder, double* u, int32_t ldu, int32_t mdu,
            double* wgrid, double* waux) {
  Routine guard("DF2S3H");
  check_arguments(hcoef, nx, ny, nz, ax, bx, ay, by, az, bz, ibcty, iorder, ldu, mdu);
  if (guard.failed()) return;
  const double h = (bx - ax) / (nx - 1);
  const double dy = (by - ay) / (ny - 1), dz = (bz - az) / (nz - 1);
  if (!std::isfinite(h) || !std::isfinite(dy) || !std::isfinite(dz)) {
    post(kSpacingNotFinite, D{h}, D{dy}, D{dz});
    return;
  }
  if (spacing_differs(h, dy)) {
    post(kSpacingY, D{h}, D{dy});
    return;
  }
  if (spacing_differs(h, dz)) {
    post(kSpacingZ, D{h}, D{dz});
    return;
  }

  const Box box(nx, ny, nz, ibcty);
  // WAUX: CENT (IORDER 4 only), FACE1 .. FACE6, then WREST.
  double* cent = nullptr;
  double* next = waux;
  if (iorder == 4) {
    cent = next;
    next += (int64_t{nx} + 1) * (int64_t{ny} + 1) * (int64_t{nz} + 1);
  }
  Faces faces{};
  for (int s = 1; s <= 6; ++s) {
    faces.block[s] = next;
    next += int64_t{box.n[kSides[s].in1]} * box.n[kSides[s].in2];
  }
  double* const wrest = next;

  // Host functions, with the user-call switch off; their values are kept as
  // returned, each tested once, the first that is not finite kept in bad.
  // Coordinates: the lower bound plus a double counter times h; on a side
  // the fixed coordinate is the bound itself.
  FirstNotFinite bad;
  const Arr3<double> g = grid_view(box, wgrid);
  const auto at = [h](double lower, int n) { return lower + double(n) * h; };
  for (int k = 1; k <= nz; ++k) {
    const double z = at(az, k - 1);
    for (int j = 1; j <= ny; ++j) {
      const double y = at(ay, j - 1);
      for (int i = 1; i <= nx; ++i) {
        const double x = at(ax, i - 1);
        g(i, j, k) = bad.keep(rhsfn(&x, &y, &z), 0, x, y, z);
      }
    }
  }
  if (iorder == 4) {
    // Cell (i, j, k) of CENT (0:NX, 0:NY, 0:NZ) has its centre half a step
    // above node (i, j, k); cells 0 and N are ghost layers.
    const Arr3<double> c(cent, nx + 1, ny + 1, 0);
    const double cx = ax + h / 2.0, cy = ay + h / 2.0, cz = az + h / 2.0;
    for (int k = 1; k < nz; ++k) {
      const double z = at(cz, k - 1);
      for (int j = 1; j < ny; ++j) {
        const double y = at(cy, j - 1);
        for (int i = 1; i < nx; ++i) {
          const double x = at(cx, i - 1);
          c(i, j, k) = bad.keep(rhsfn(&x, &y, &z), 0, x, y, z);
        }
      }
    }
  }
  // Sides 2, 4, 3, 1, 5, 6, each at all its nodes, the first in-side index
  // fastest.
  const double lower[3] = {ax, ay, az}, upper[3] = {bx, by, bz};
  static constexpr int kOrder[6] = {2, 4, 3, 1, 5, 6};
  for (int s : kOrder) {
    if (box.type[s] == kPeriodic) continue;
    const SideGeometry& sg = kSides[s];
    double c[3];
    c[sg.axis] = sg.upper ? upper[sg.axis] : lower[sg.axis];
    const int32_t kside = s;
    for (int b = 1; b <= box.n[sg.in2]; ++b) {
      c[sg.in2] = at(lower[sg.in2], b - 1);
      for (int a = 1; a <= box.n[sg.in1]; ++a) {
        c[sg.in1] = at(lower[sg.in1], a - 1);
        const double v = bcfn(&kside, &c[0], &c[1], &c[2]);
        faces.at(box, s, a, b) = bad.keep(v, kside, c[0], c[1], c[2]);
      }
    }
  }

  dp3slv(hcoef, box, h, cent, faces, iorder, wgrid, wrest);

  // The copy runs whatever the solve reported.
  const Arr3<double> uu(u, ldu, mdu);
  for (int k = 1; k <= nz; ++k)
    for (int j = 1; j <= ny; ++j) dcopy(nx, g.ptr(1, j, k), 1, uu.ptr(1, j, k), 1);
  bad.post_first(kRhsNotFinite, kBcNotFinite, 3);
}

}  // namespace zolm::poisson::box

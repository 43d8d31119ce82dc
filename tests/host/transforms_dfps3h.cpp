// F_DFPS3H called as a 32-bit host calls it: solves with stdcall host
// functions (arithmetic only, so both platforms see the same data), and a
// refused call's message in the log with U untouched.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "host.h"

namespace {

using host::last_type;
using host::logged;

int g_calls = 0;

// u = x^3 - 3 x y^2 + y^2 z + 2 z^3 - x z + 1, Laplacian 14 z, and f for
// HCOEF.
double g_hcoef = 0.0;
double cubic(double x, double y, double z) {
  return x * x * x - 3 * x * y * y + y * y * z + 2 * z * z * z - x * z + 1;
}
double ZOLM_CALL rhs(const double* x, const double* y, const double* z) {
  ++g_calls;
  return 14 * *z + g_hcoef * cubic(*x, *y, *z);
}
// Dirichlet values on sides 1, 3, 5, 6; u_y on the Neumann sides 2 and 4.
double ZOLM_CALL bc(const int32_t* side, const double* x, const double* y, const double* z) {
  ++g_calls;
  if (*side == 2 || *side == 4) return -6 * *x * *y + 2 * *y * *z;
  return cubic(*x, *y, *z);
}

}  // namespace

HOST_TEST(transforms_dfps3h_solves_box) {
  host::fresh_log();
  const int32_t nx = 9, ny = 7, nz = 8, ld = 9, md = 7;
  const double ax = 0, bx = 1, ay = -0.25, by = 0.5, az = 0.125, bz = 1;
  const int32_t ibcty[6] = {1, 2, 1, 2, 1, 1};
  for (int32_t order : {2, 4}) {
    for (double hcoef : {0.0, -2.5}) {
      g_hcoef = hcoef;
      std::vector<double> u(size_t(ld) * md * nz, 0.0);
      ZFN(F_DFPS3H)(rhs, bc, &hcoef, &nx, &ny, &nz, &ax, &bx, &ay, &by, &az, &bz, ibcty, &order,
                    u.data(), &ld, &md);
      HCHECK_EQ(last_type(), 0);
      const double h = 0.125;
      double err = 0;
      for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
          for (int i = 0; i < nx; ++i)
            err = std::fmax(err, std::fabs(u[i + ld * (j + md * k)] -
                                           cubic(ax + i * h, ay + j * h, az + k * h)));
      // The cubic is reproduced to rounding for HCOEF = 0; with HCOEF the
      // scheme's error shows.
      HCHECK(hcoef != 0.0 || err < 1e-12);
      HCHECK(err < 1e-3);
      const std::string key = "transforms.dfps3h.o" + std::to_string(order) +
                              (hcoef == 0.0 ? ".poisson." : ".helmholtz.");
      for (int m : {0, 10, 111, 222, 333, 503})
        host::record((key + std::to_string(m)).c_str(), u[m]);
    }
  }
}

HOST_TEST(transforms_dfps3h_refused_call) {
  host::fresh_log();
  g_calls = 0;
  const int32_t nx = 6, ny = 6, nz = 6, ld = 6, md = 6, order = 2;
  const double hcoef = 0, ax = 0, bx = 1, ay = 0, by = 1, az = 0, bz = 1;
  const int32_t ibcty[6] = {3, 1, 1, 1, 1, 1};
  std::vector<double> u(size_t(ld) * md * nz, -7.0);
  ZFN(F_DFPS3H)(rhs, bc, &hcoef, &nx, &ny, &nz, &ax, &bx, &ay, &by, &az, &bz, ibcty, &order,
                u.data(), &ld, &md);
  HCHECK_EQ(last_type(), 5);
  HCHECK_EQ(g_calls, 0);
  for (double v : u) HCHECK_EQ(v, -7.0);
  HCHECK(logged("TERMINAL ERROR 9 from DF2S3H.  The argument IBCTY(1) = 3 and IBCTY(3) = 1.  If "
                "used, periodic boundary conditions must be specified on opposite sides of the "
                "domain."));
  const int32_t nz3 = 3;
  ZFN(F_DFPS3H)(rhs, bc, &hcoef, &nx, &ny, &nz3, &ax, &bx, &ay, &by, &az, &bz, ibcty, &order,
                u.data(), &ld, &md);
  HCHECK(logged("TERMINAL ERROR 3 from DFPS3H.  The number of grid lines NZ = 3.  It must be at "
                "least 4."));
  HCHECK_EQ(g_calls, 0);
}

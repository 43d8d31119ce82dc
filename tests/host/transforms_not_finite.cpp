// The Poisson solvers called as a 32-bit host calls them, with host
// functions that return NaN or an infinity at their first or last call, and
// with bounds, spacings and HCOEF that are not finite: never a success.
// F_DFPS2H's solutions are recorded for the native/wine comparison (their
// finite values, and how many are not finite).
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "host.h"
#include "transforms_cubic.h"

namespace {

using host::last_type;
using host::logged;

const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

// Call `call` (from 1) of RHSFN (fn 0) or of BCFN on side fn returns value.
struct Poison {
  int fn;
  int call;
  double value;
};
Poison g_poison{-1, 0, 0.0};
int g_rhs = 0, g_bc[7] = {};
const int32_t* g_types = nullptr;

// RHSFN and BCFN of the cubic (its Laplacian is 2).
double ZOLM_CALL rhs(const double*, const double*) {
  ++g_rhs;
  return g_poison.fn == 0 && g_poison.call == g_rhs ? g_poison.value : 2.0;
}
double ZOLM_CALL bc(const int32_t* kside, const double* x, const double* y) {
  ++g_bc[*kside];
  if (g_poison.fn == *kside && g_poison.call == g_bc[*kside]) return g_poison.value;
  return cubic::side(g_types[*kside - 1], *kside, *x, *y);
}
double ZOLM_CALL rhs3(const double*, const double*, const double*) {
  ++g_rhs;
  return g_poison.fn == 0 && g_poison.call == g_rhs ? g_poison.value : 0.0;
}
double ZOLM_CALL bc3(const int32_t* kside, const double*, const double*, const double*) {
  ++g_bc[*kside];
  return g_poison.fn == *kside && g_poison.call == g_bc[*kside] ? g_poison.value : 1.0;
}

void reset(const Poison& p) {
  g_poison = p;
  g_rhs = 0;
  for (int& c : g_bc) c = 0;
}

}  // namespace

// Values from RHSFN and BCFN: a fatal message after the solve naming the
// first, U written at every node and nowhere else.
HOST_TEST(transforms_not_finite_dfps2h_host_values) {
  struct Case {
    const char* name;
    int32_t iorder;
    int32_t ibcty[4];
    Poison poison;
    int code;
    const char* text;
  };
  // 9 by 7 nodes of spacing 1/8 on [0, 1] x [0, 3/4].
  const Case cases[] = {
      {"rhs.first", 2, {1, 1, 1, 1}, {0, 1, kNan}, 15,
       "RHSFN returned NaN at x = 0.000000000000000D+00, y = 0.000000000000000D+00, the first"},
      {"rhs.interior", 2, {1, 2, 2, 1}, {0, 30, kInf}, 15,
       "RHSFN returned Infinity at x = 2.500000000000000D-01, y = 3.750000000000000D-01, the first"},
      {"rhs.lastcentre", 4, {1, 2, 2, 1}, {0, 63 + 48, -kInf}, 15,
       "RHSFN returned -Infinity at x = 9.375000000000000D-01, y = 6.875000000000000D-01, the first"},
      {"bc.first", 2, {1, 1, 1, 1}, {1, 1, kNan}, 16,
       "BCFN returned NaN on side KSIDE = 1 at x = 1.000000000000000D+00, y = 0.000000000000000D+00, "
       "the first"},
      {"bc.neumann", 4, {1, 2, 2, 1}, {3, 4, -kInf}, 16,
       "BCFN returned -Infinity on side KSIDE = 3 at x = 0.000000000000000D+00, y = "
       "3.750000000000000D-01, the first"},
      {"bc.last", 2, {1, 2, 2, 1}, {4, 9, kInf}, 16,
       "BCFN returned Infinity on side KSIDE = 4 at x = 1.000000000000000D+00, y = "
       "7.500000000000000D-01, the first"},
  };
  const int32_t nx = 9, ny = 7, ldu = 10;
  const double hcoef = 0.0, ax = 0.0, bx = 1.0, ay = 0.0, by = 0.75;
  for (const Case& c : cases) {
    host::fresh_log();
    reset(c.poison);
    g_types = c.ibcty;
    std::vector<double> u(static_cast<size_t>(ldu) * (ny + 1), -99.0);
    ZFN(F_DFPS2H)(rhs, bc, &hcoef, &nx, &ny, &ax, &bx, &ay, &by, c.ibcty, &c.iorder, u.data(), &ldu);
    HCHECK_EQ(last_type(), 4);
    HCHECK_EQ(ZFN(F_IERCD)(), c.code);
    HCHECK(logged((" *** FATAL    ERROR " + std::to_string(c.code) + " from DFPS2H.  " + c.text).c_str()));
    HCHECK(logged("value of the host functions that is not a finite number.  U holds the solution computed "
                  "from the values returned."));
    int64_t not_finite = 0;
    bool guarded = true;
    const std::string key = std::string("transforms.notfinite.dfps2h.") + c.name;
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i < ldu; ++i) {
        const double v = u[i + static_cast<size_t>(j) * ldu];
        if (i >= nx || j >= ny) {
          guarded = guarded && v == -99.0;
          continue;
        }
        HCHECK(v != -99.0);
        if (!std::isfinite(v)) {
          ++not_finite;
        } else if (i % 4 == 0 && j % 3 == 0) {
          host::record((key + ".u." + std::to_string(i + 1) + "." + std::to_string(j + 1)).c_str(), v);
        }
      }
    HCHECK(guarded);
    host::record((key + ".notfinite").c_str(), not_finite);
  }
}

// Bounds, spacing and HCOEF that are not finite: refused, no host call, U
// untouched.
HOST_TEST(transforms_not_finite_dfps2h_arguments) {
  struct Case {
    double hcoef, ax, bx, ay, by;
    int code;
    const char* text;
  };
  const Case cases[] = {
      {kNan, 0.0, 1.0, 0.0, 0.75, 13, "The argument HCOEF = NaN.  It must be a finite number."},
      {0.0, 0.0, kInf, 0.0, 0.75, 13, "The argument BX = Infinity.  It must be a finite number."},
      {0.0, 0.0, 1.0, kNan, 0.75, 13, "The argument AY = NaN.  It must be a finite number."},
      {0.0, -1.5e308, 1.5e308, -1.5e308, 1.5e308, 14,
       "Grid spacing in the X direction is Infinity, and in the Y direction it is Infinity.  Both "
       "must be finite numbers."},
  };
  const int32_t nx = 9, ny = 7, ldu = 9, iorder = 2, ibcty[4] = {1, 1, 1, 1};
  g_types = ibcty;
  for (const Case& c : cases) {
    host::fresh_log();
    reset({-1, 0, 0.0});
    std::vector<double> u(static_cast<size_t>(ldu) * ny, -99.0);
    ZFN(F_DFPS2H)(rhs, bc, &c.hcoef, &nx, &ny, &c.ax, &c.bx, &c.ay, &c.by, ibcty, &iorder, u.data(), &ldu);
    HCHECK_EQ(last_type(), 5);
    HCHECK(logged((" *** TERMINAL ERROR " + std::to_string(c.code) + " from DF2S2H.  " + c.text).c_str()));
    HCHECK_EQ(g_rhs + g_bc[1] + g_bc[2] + g_bc[3] + g_bc[4], 0);
    for (double v : u) HCHECK(v == -99.0);
  }
}

// The box solver: the first and the last host call spoiled, and a bound.
HOST_TEST(transforms_not_finite_dfps3h) {
  const int32_t n = 6, iorder = 4, ibcty[6] = {1, 1, 1, 1, 1, 1};
  const double hcoef = 0.0, lo = 0.0, hi = 1.0;
  // 216 nodes, 125 cell centres; BCFN last on side 6, 36 nodes.
  const Poison poisons[] = {{0, 1, kNan}, {0, 216 + 125, kInf}, {2, 1, -kInf}, {6, 36, kNan}};
  for (const Poison& p : poisons) {
    host::fresh_log();
    reset(p);
    std::vector<double> u(static_cast<size_t>(n) * n * n, -7.0);
    ZFN(F_DFPS3H)(rhs3, bc3, &hcoef, &n, &n, &n, &lo, &hi, &lo, &hi, &lo, &hi, ibcty, &iorder, u.data(),
                  &n, &n);
    HCHECK_EQ(last_type(), 4);
    HCHECK_EQ(ZFN(F_IERCD)(), p.fn == 0 ? 19 : 20);
    HCHECK(logged(p.fn == 0 ? " *** FATAL    ERROR 19 from DFPS3H.  RHSFN returned "
                            : " *** FATAL    ERROR 20 from DFPS3H.  BCFN returned "));
    for (double v : u) HCHECK(v != -7.0);
  }
  host::fresh_log();
  reset({-1, 0, 0.0});
  const double nan = kNan;
  std::vector<double> u(static_cast<size_t>(n) * n * n, -7.0);
  ZFN(F_DFPS3H)(rhs3, bc3, &nan, &n, &n, &n, &lo, &hi, &lo, &hi, &lo, &hi, ibcty, &iorder, u.data(), &n, &n);
  HCHECK_EQ(last_type(), 5);
  HCHECK(logged(" *** TERMINAL ERROR 17 from DF2S3H.  The argument HCOEF = NaN.  It must be a finite number."));
  HCHECK_EQ(g_rhs, 0);
  for (double v : u) HCHECK(v == -7.0);
}

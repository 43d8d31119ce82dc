// F_DFPS2H called as a 32-bit host calls it, with stdcall host functions of
// plain arithmetic: solutions of both orders and of every kind of boundary
// pair, recorded for the native/wine comparison, and refused calls.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "host.h"
#include "transforms_cubic.h"

namespace {

using host::last_type;

int g_rhs = 0, g_bc = 0;
double g_hcoef = 0.0;
const int32_t* g_types = nullptr;

// RHSFN and BCFN of the cubic (its Laplacian is 2).
double ZOLM_CALL rhs(const double* x, const double* y) {
  ++g_rhs;
  return 2.0 + g_hcoef * cubic::u(*x, *y);
}
double ZOLM_CALL bc(const int32_t* kside, const double* x, const double* y) {
  ++g_bc;
  return cubic::side(g_types[*kside - 1], *kside, *x, *y);
}
// Periodic in x over [0, 1]: u = x^2 (1 - x)^2 (1 + y), of Laplacian
// (2 - 12 x + 12 x^2)(1 + y).
double ZOLM_CALL rhs_periodic(const double* x, const double* y) {
  ++g_rhs;
  const double t = *x;
  return (2 - 12 * t + 12 * t * t) * (1 + *y) + g_hcoef * t * t * (1 - t) * (1 - t) * (1 + *y);
}
// u on y = 0 and u_y anywhere are both x^2 (1 - x)^2.
double ZOLM_CALL bc_periodic(const int32_t*, const double* x, const double*) {
  ++g_bc;
  const double t = *x;
  return t * t * (1 - t) * (1 - t);
}
double ZOLM_CALL rhs_nan(const double* x, const double*) { return *x > 0.5 ? std::nan("") : 1.0; }

struct Run {
  int32_t nx, ny, iorder;
  double hcoef, ax, bx, ay, by;
  int32_t ibcty[4];
};

std::vector<double> solve(const Run& r, ZOLM_RHSFN2 f, ZOLM_BCFN2 g) {
  std::vector<double> u(static_cast<size_t>(r.nx) * r.ny, -1.0);
  g_hcoef = r.hcoef;
  g_types = r.ibcty;
  g_rhs = g_bc = 0;
  const int32_t ldu = r.nx;
  ZFN(F_DFPS2H)(f, g, &r.hcoef, &r.nx, &r.ny, &r.ax, &r.bx, &r.ay, &r.by, r.ibcty, &r.iorder, u.data(), &ldu);
  return u;
}

void record_grid(const std::string& key, const Run& r, const std::vector<double>& u) {
  for (int j = 0; j < r.ny; j += 3)
    for (int i = 0; i < r.nx; i += 4)
      host::record((key + "." + std::to_string(i + 1) + "." + std::to_string(j + 1)).c_str(), u[i + j * r.nx]);
}

}  // namespace

// Dirichlet, Neumann and mixed sides, Helmholtz coefficients of both signs,
// both orders; the second-order error of this cubic is O(h^2).
HOST_TEST(transforms_dfps2h_solutions) {
  host::fresh_log();
  const Run runs[] = {
      {17, 13, 2, 0.0, 0.0, 1.0, -0.5, 0.25, {1, 1, 1, 1}},
      {17, 13, 4, -3.0, 0.0, 1.0, -0.5, 0.25, {1, 2, 2, 1}},
      {12, 23, 4, 2.0, -1.0, 0.1, 0.0, 2.2, {2, 1, 1, 2}},
      {14, 14, 2, -1.0, 0.0, 1.3, 0.0, 1.3, {2, 2, 2, 2}},
  };
  int k = 0;
  for (const Run& r : runs) {
    const std::vector<double> u = solve(r, rhs, bc);
    HCHECK_EQ(last_type(), 0);
    const double h = (r.bx - r.ax) / (r.nx - 1);
    double err = 0.0;
    for (int j = 0; j < r.ny; ++j)
      for (int i = 0; i < r.nx; ++i)
        err = std::fmax(err, std::fabs(u[i + j * r.nx] - cubic::u(r.ax + i * h, r.ay + j * h)));
    HCHECK(err < (r.iorder == 2 ? 0.05 : 1e-3));
    record_grid("transforms.dfps2h.case" + std::to_string(++k), r, u);
  }
  HCHECK(host::read_file("ZolmErr.txt").empty());
}

// Periodic in x: BCFN is called only on the y sides, the last column is a
// copy of the first; a doubly periodic singular problem has zero mean.
HOST_TEST(transforms_dfps2h_periodic) {
  host::fresh_log();
  const Run r{21, 11, 4, -2.0, 0.0, 1.0, 0.0, 0.5, {3, 1, 3, 2}};
  const std::vector<double> u = solve(r, rhs_periodic, bc_periodic);
  HCHECK_EQ(last_type(), 0);
  HCHECK_EQ(g_bc, 2 * r.nx);
  for (int j = 0; j < r.ny; ++j) HCHECK(u[(r.nx - 1) + j * r.nx] == u[j * r.nx]);
  record_grid("transforms.dfps2h.periodic", r, u);
  const Run d{13, 13, 2, 0.0, 0.0, 1.0, 0.0, 1.0, {3, 3, 3, 3}};
  const std::vector<double> v = solve(d, rhs_periodic, bc_periodic);
  HCHECK_EQ(g_bc, 0);
  double sum = 0.0;
  for (int j = 0; j < d.ny - 1; ++j)
    for (int i = 0; i < d.nx - 1; ++i) sum += v[i + j * d.nx];
  HCHECK(std::fabs(sum) < 1e-13);
  HCHECK(v[(d.nx - 1) + (d.ny - 1) * d.nx] == v[0]);
  record_grid("transforms.dfps2h.doubly", d, v);
}

HOST_TEST(transforms_dfps2h_refusals) {
  host::fresh_log();
  Run r{9, 9, 2, 0.0, 0.0, 1.0, 0.0, 1.0, {3, 1, 1, 1}};
  std::vector<double> u = solve(r, rhs, bc);
  HCHECK_EQ(last_type(), 5);
  HCHECK_EQ(g_rhs + g_bc, 0);
  for (double v : u) HCHECK(v == -1.0);
  HCHECK(host::logged(" *** TERMINAL ERROR 7 from DF2S2H.  The argument IBCTY(1) = 3 and IBCTY(3) = 1.  If "
                      "used, periodic boundary conditions must be specified on opposite sides of the domain."));
  r = {9, 3, 2, 0.0, 0.0, 1.0, 0.0, 1.0, {1, 1, 1, 1}};
  solve(r, rhs, bc);
  HCHECK(host::logged(" *** TERMINAL ERROR 2 from DFPS2H.  The number of grid lines NY = 3.  It must be at "
                      "least 4."));
  r = {9, 9, 2, 0.0, 0.0, 1.0, 0.0, 1.1, {1, 1, 1, 1}};
  solve(r, rhs, bc);
  HCHECK(host::logged("TERMINAL ERROR 11 from DF2S2H.  Grid spacing in the X direction is "
                      "1.250000000000000D-01, and in the Y direction it is 1.375000000000000D-01."));
  // A host function that returns NaN: NaN in U, and a fatal message that
  // names the first node where it came back.
  host::fresh_log();
  r = {9, 9, 4, 0.0, 0.0, 1.0, 0.0, 1.0, {1, 1, 1, 1}};
  u = solve(r, rhs_nan, bc);
  HCHECK_EQ(last_type(), 4);
  HCHECK_EQ(ZFN(F_IERCD)(), 15);
  HCHECK(std::isnan(u[4 + 4 * 9]));
  HCHECK(host::logged(" *** FATAL    ERROR 15 from DFPS2H.  RHSFN returned NaN at x = 6.250000000000000D-01, "
                      "y = 0.000000000000000D+00, the first value of the host functions that is not a finite "
                      "number.  U holds the solution computed from the values returned."));
}

// Poisson and Helmholtz solves of F_DFPS2H and F_DFPS3H over many grid
// sizes, so that the sine, cosine and periodic transforms run at odd and
// prime lengths (whose twiddle factors come from sin and cos), recorded
// value by value for the native/wine comparison: both builds must give the
// same bits.  The host functions are plain arithmetic.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "host.h"

namespace {

using host::last_type;

double g_hcoef = 0.0;

// u = x^2 y - y^3/3 + x y + 1 + x^4 (1 - y), no symmetry to hide a fault.
double u2(double x, double y) { return x * x * y - y * y * y / 3 + x * y + 1 + x * x * x * x * (1 - y); }
double ZOLM_CALL rhs2(const double* x, const double* y) {
  const double lap = 2 * *y - 2 * *y + 12 * *x * *x * (1 - *y);
  return lap + g_hcoef * u2(*x, *y);
}
double ZOLM_CALL bc2(const int32_t* kside, const double* x, const double* y) {
  return *kside % 2 == 1 ? u2(*x, *y) + *x * *y : u2(*x, *y) - *y;
}

double u3(double x, double y, double z) { return x * y * z + x * x - z * z * y + 0.5 * y + z * z * z * x; }
double ZOLM_CALL rhs3(const double* x, const double* y, const double* z) {
  const double lap = 2 - 2 * *y + 6 * *z * *x;
  return lap + g_hcoef * u3(*x, *y, *z);
}
double ZOLM_CALL bc3(const int32_t* side, const double* x, const double* y, const double* z) {
  return *side % 2 == 0 ? u3(*x, *y, *z) * 0.5 + *z : u3(*x, *y, *z);
}

std::string key_of(const char* what, const int32_t* types, int count, int order, double hcoef,
                   std::initializer_list<int> dims) {
  std::string k = std::string("transforms.sweep.") + what + ".t";
  for (int s = 0; s < count; ++s) k += std::to_string(types[s]);
  k += ".o" + std::to_string(order) + (hcoef == 0.0 ? ".p" : ".h");
  for (int d : dims) k += "." + std::to_string(d);
  return k;
}

// One F_DFPS2H solve on a grid of spacing h from (ax, ay), every stride-th
// value recorded.
void solve2(const int32_t* t, int32_t nx, int32_t ny, int32_t order, double hcoef, double h, double ax,
            double ay, size_t stride) {
  const double bx = ax + (nx - 1) * h, by = ay + (ny - 1) * h;
  std::vector<double> u(size_t(nx) * ny, -1.0);
  g_hcoef = hcoef;
  ZFN(F_DFPS2H)(rhs2, bc2, &hcoef, &nx, &ny, &ax, &bx, &ay, &by, t, &order, u.data(), &nx);
  HCHECK_EQ(last_type(), 0);
  const std::string key = key_of("dfps2h", t, 4, order, hcoef, {nx, ny});
  for (size_t m = 0; m < u.size(); m += stride) host::record((key + "." + std::to_string(m)).c_str(), u[m]);
}

const int32_t kTypes2[][4] = {{1, 1, 1, 1}, {2, 2, 2, 2}, {1, 2, 2, 1}, {3, 1, 3, 2}, {3, 3, 3, 3}};

}  // namespace

// Every grid size from 5 to 24 lines and the primes and their neighbours up
// to 44, for Dirichlet, Neumann, mixed, periodic and doubly periodic sides:
// transform lengths N - 1, N - 2 and N + 1 of every residue.
HOST_TEST(transforms_sweep_dfps2h) {
  host::fresh_log();
  const int sizes[] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 29, 30, 31, 32, 37, 38, 41, 42, 43, 44};
  int run = 0;
  for (const auto& t : kTypes2) {
    for (int n : sizes) {
      const int32_t ny = (run % 3 == 0) ? n : n + 1 + run % 2;
      solve2(t, n, ny, run % 2 ? 4 : 2, run % 4 < 2 ? 0.0 : -1.5, 0.0625, -0.25, 0.125, 1);
      ++run;
    }
  }
  HCHECK(host::read_file("ZolmErr.txt").empty());
}

// Long lines of prime, odd and mixed-radix lengths up to 258 across a few
// lines, every third value recorded.
HOST_TEST(transforms_sweep_dfps2h_long) {
  host::fresh_log();
  const int sizes[] = {47, 48, 53, 54, 60, 61, 62, 67, 68, 72, 73, 74, 80, 81, 82, 98, 99, 100, 101, 102,
                       127, 128, 129, 131, 132, 151, 152, 193, 194, 227, 228, 250, 251, 252, 257, 258};
  int run = 0;
  for (const auto& t : kTypes2) {
    for (int n : sizes) {
      solve2(t, n, 6 + run % 4, run % 2 ? 4 : 2, run % 4 < 2 ? 0.0 : -1.5, 0.03125, -0.5, 0.25, 3);
      ++run;
    }
  }
  HCHECK(host::read_file("ZolmErr.txt").empty());
}

// Boxes with odd and prime edges for the same kinds of sides.
HOST_TEST(transforms_sweep_dfps3h) {
  host::fresh_log();
  const int32_t types[][6] = {{1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 1, 2}, {1, 2, 2, 1, 2, 1}, {3, 1, 3, 2, 1, 1},
                              {3, 3, 3, 3, 3, 3}};
  const int boxes[][3] = {{7, 11, 13}, {13, 9, 8}, {5, 17, 6}, {11, 11, 11}, {19, 6, 7}, {8, 14, 23}};
  const double h = 0.125;
  int run = 0;
  for (const auto& t : types) {
    for (const auto& b : boxes) {
      const int32_t nx = b[0], ny = b[1], nz = b[2];
      const int32_t order = run % 2 ? 4 : 2;
      const double hcoef = run % 3 == 1 ? 2.0 : 0.0;
      ++run;
      const double ax = 0, bx = (nx - 1) * h, ay = -0.5, by = ay + (ny - 1) * h, az = 0.25, bz = az + (nz - 1) * h;
      std::vector<double> u(size_t(nx) * ny * nz, -1.0);
      g_hcoef = hcoef;
      ZFN(F_DFPS3H)(rhs3, bc3, &hcoef, &nx, &ny, &nz, &ax, &bx, &ay, &by, &az, &bz, t, &order, u.data(), &nx,
                    &ny);
      HCHECK_EQ(last_type(), 0);
      const std::string key = key_of("dfps3h", t, 6, order, hcoef, {nx, ny, nz});
      for (size_t m = 0; m < u.size(); ++m) host::record((key + "." + std::to_string(m)).c_str(), u[m]);
    }
  }
  HCHECK(host::read_file("ZolmErr.txt").empty());
}

// Reference values of Robertson's kinetics at x = 40 and x = 4e10, from
// y(0) = (1, 0, 0), computed independently of the library: the 3-stage
// Radau IIA method (order 5, L-stable, stiffly accurate) in long double
// (64-bit significand), full Newton on the stage equations, steps chosen by
// step doubling with a local tolerance far below the double precision of
// the results.  The tests' y_ref values (from a 34-digit integration) must
// agree with these to about 1e-12 relative.
//
// Build and run (from the repository root):
//   g++ -O2 -std=c++17 -o /tmp/robertson_ref tools/diffeq_pag_robertson.cpp && /tmp/robertson_ref
// Output (x86-64, 80-bit long double):
//   y(4e+01) = (7.1582706871940508840e-01, 9.1855347645577638891e-06, 2.8416374574583035142e-01)
//   y(4e+10) = (5.2083451767992396123e-08, 2.0833381779254892031e-13, 9.9999994791633989690e-01)
// in 5428 and 8769 accepted steps; every component within 1e-16 relative of
// the values in tests/native/diffeq_divpag_fixture.h.
#include <cmath>
#include <cstdio>

using real = long double;

namespace {

void f(const real* y, real* out) {
  out[0] = -0.04L * y[0] + 1.0e4L * y[1] * y[2];
  out[2] = 3.0e7L * y[1] * y[1];
  out[1] = -out[0] - out[2];
}

void jac(const real* y, real J[3][3]) {
  J[0][0] = -0.04L, J[0][1] = 1.0e4L * y[2], J[0][2] = 1.0e4L * y[1];
  J[1][0] = 0.04L, J[1][1] = -1.0e4L * y[2] - 6.0e7L * y[1], J[1][2] = -1.0e4L * y[1];
  J[2][0] = 0.0L, J[2][1] = 6.0e7L * y[1], J[2][2] = 0.0L;
}

// Radau IIA coefficients (published values).
const real s6 = std::sqrt(6.0L);
const real A[3][3] = {{(88 - 7 * s6) / 360, (296 - 169 * s6) / 1800, (-2 + 3 * s6) / 225},
                      {(296 + 169 * s6) / 1800, (88 + 7 * s6) / 360, (-2 - 3 * s6) / 225},
                      {(16 - s6) / 36, (16 + s6) / 36, 1.0L / 9}};

// Solves M x = b (9 by 9) by Gaussian elimination with partial pivoting.
void solve9(real M[9][9], real* b) {
  for (int k = 0; k < 9; ++k) {
    int p = k;
    for (int i = k + 1; i < 9; ++i)
      if (std::fabs(M[i][k]) > std::fabs(M[p][k])) p = i;
    for (int j = 0; j < 9; ++j) std::swap(M[k][j], M[p][j]);
    std::swap(b[k], b[p]);
    for (int i = k + 1; i < 9; ++i) {
      const real m = M[i][k] / M[k][k];
      for (int j = k; j < 9; ++j) M[i][j] -= m * M[k][j];
      b[i] -= m * b[k];
    }
  }
  for (int k = 8; k >= 0; --k) {
    for (int j = k + 1; j < 9; ++j) b[k] -= M[k][j] * b[j];
    b[k] /= M[k][k];
  }
}

// One Radau step of size h from y into out; false when Newton fails.
bool step(const real* y, real h, real* out) {
  real Z[9] = {};
  for (int it = 0; it < 30; ++it) {
    real F[3][3], J[3][3][3], Y[3][3];
    for (int s = 0; s < 3; ++s) {
      for (int i = 0; i < 3; ++i) Y[s][i] = y[i] + Z[3 * s + i];
      f(Y[s], F[s]);
      jac(Y[s], J[s]);
    }
    real M[9][9], r[9];
    for (int s = 0; s < 3; ++s)
      for (int i = 0; i < 3; ++i) {
        real g = Z[3 * s + i];
        for (int t = 0; t < 3; ++t) g -= h * A[s][t] * F[t][i];
        r[3 * s + i] = -g;
        for (int t = 0; t < 3; ++t)
          for (int j = 0; j < 3; ++j)
            M[3 * s + i][3 * t + j] = (s == t && i == j ? 1.0L : 0.0L) - h * A[s][t] * J[t][i][j];
      }
    solve9(M, r);
    real d = 0.0L;
    for (int k = 0; k < 9; ++k) {
      Z[k] += r[k];
      d = std::fmax(d, std::fabs(r[k]) / std::fmax(std::fabs(y[k % 3]), 1e-30L));
    }
    if (d < 1e-18L) {
      for (int i = 0; i < 3; ++i) out[i] = y[i] + Z[6 + i];
      return true;
    }
  }
  return false;
}

}  // namespace

int main() {
  real y[3] = {1.0L, 0.0L, 0.0L};
  real x = 0.0L, h = 1e-10L;
  const real tol = 1e-17L;
  const real outs[2] = {40.0L, 4.0e10L};
  long steps = 0;
  for (real xend : outs) {
    while (x < xend) {
      if (x + h > xend) h = xend - x;
      real big[3], half[3], two[3];
      const bool ok = step(y, h, big) && step(y, h / 2, half) && step(half, h / 2, two);
      real err = 0.0L;
      if (ok)
        for (int i = 0; i < 3; ++i)
          err = std::fmax(err, std::fabs(two[i] - big[i]) / 31.0L / std::fmax(std::fabs(two[i]), 1e-20L));
      if (!ok || err > tol) {
        h *= ok ? std::fmax(0.2L, 0.9L * std::pow(tol / err, 1.0L / 6)) : 0.25L;
        continue;
      }
      // Richardson: the two half steps with the error estimate removed.
      for (int i = 0; i < 3; ++i) y[i] = two[i] + (two[i] - big[i]) / 31.0L;
      x += h;
      ++steps;
      h *= std::fmin(4.0L, 0.9L * std::pow(tol / std::fmax(err, 1e-40L), 1.0L / 6));
    }
    std::printf("y(%.0Lg) = (%.19Le, %.19Le, %.19Le)  sum - 1 = %.2Le  steps %ld\n", xend, y[0], y[1],
                y[2], y[0] + y[1] + y[2] - 1.0L, steps);
  }
}

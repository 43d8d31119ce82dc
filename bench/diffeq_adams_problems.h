// The problems of the Adams/BDF benchmarks, as host functions.
//
// Robertson's kinetics (three equations) with its analytic Jacobian, and the
// banded heat system: u_t = u_xx on (0, 1), zero ends, the fourth-order
// five-point stencil on N interior points, with its band Jacobian (NLC = NUC
// = 2), and its start u(x, 0) = sin(pi x) + sin(3 pi x) / 2.
#pragma once

#include <cmath>
#include <cstdint>

#include "zolm32.h"

namespace adams_bench {

inline void ZOLM_CALL robertson(const int32_t*, const double*, const double* y, double* f) {
  f[0] = -0.04 * y[0] + 1.0e4 * y[1] * y[2];
  f[2] = 3.0e7 * y[1] * y[1];
  f[1] = -f[0] - f[2];
}
inline void ZOLM_CALL robertson_jac(const int32_t*, const double*, const double* y, double* pd) {
  pd[0] = -0.04;
  pd[1] = 0.04;
  pd[3] = 1.0e4 * y[2];
  pd[4] = -1.0e4 * y[2] - 6.0e7 * y[1];
  pd[5] = 6.0e7 * y[1];
  pd[6] = 1.0e4 * y[1];
  pd[7] = -1.0e4 * y[1];
}

// The heat system for N points of spacing dx: f = the stencil applied to y.
inline void heat5(int n, double dx2, const double* y, double* f) {
  const double c = 1.0 / (12.0 * dx2);
  const auto at = [&](int i) { return i >= 0 && i < n ? y[i] : 0.0; };
  for (int i = 0; i < n; ++i)
    f[i] = c * (-at(i - 2) + 16.0 * at(i - 1) - 30.0 * y[i] + 16.0 * at(i + 1) - at(i + 2));
}
// Band storage with NLC = NUC = 2: a(i, j) at row i - j + 3 of column j.
inline void heat5_jac(int n, double dx2, double* pd) {
  const double c = 1.0 / (12.0 * dx2);
  const double w[5] = {-c, 16 * c, -30 * c, 16 * c, -c};
  for (int j = 0; j < n; ++j)
    for (int d = -2; d <= 2; ++d) {
      const int i = j + d;
      if (i >= 0 && i < n) pd[(d + 2) + 5 * static_cast<int64_t>(j)] = w[d + 2];
    }
}
inline void heat_start(int n, double dx, double* y) {
  for (int i = 0; i < n; ++i) {
    const double xi = (i + 1) * dx;
    y[i] = std::sin(M_PI * xi) + 0.5 * std::sin(3 * M_PI * xi);
  }
}

// The options of the runs (PARAM, 50 doubles set to 0 before): Robertson with
// HINIT 1e-6 (the default 0.001 XEND would also be the smallest step in
// force), the relative norm (INORM 2, FLOOR 1e-8), BDF with the analytic
// Jacobian; the heat system with BDF and the band Jacobian.
inline void robertson_param(double* param) {
  param[0] = 1e-6;
  param[3] = 1e6;
  param[9] = 2;
  param[10] = 1e-8;
  param[11] = 2;
  param[12] = 1;
}
inline void heat_param(double* param) {
  param[3] = 1e6;
  param[11] = 2;
  param[12] = 1;
  param[13] = 1;
  param[14] = 2;
  param[15] = 2;
}

}  // namespace adams_bench

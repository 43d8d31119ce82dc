// What the two Runge-Kutta benchmarks share: the 10-equation linear system
// and the timing of the host function alone.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "zolm32.h"

namespace rk_bench {

inline constexpr int kN = 10;
inline double g_a[kN][kN];

// y' = A y: neighbours coupled skew-symmetrically, weakly damped (a
// non-stiff oscillating system).
inline void init_matrix() {
  for (auto& row : g_a)
    for (double& v : row) v = 0.0;
  for (int i = 0; i < kN; ++i) {
    g_a[i][i] = -0.05;
    if (i + 1 < kN) {
      g_a[i][i + 1] = 1.0;
      g_a[i + 1][i] = -1.0;
    }
  }
}

// f = A y for the first n equations.
inline void apply_matrix(int n, const double* y, double* f) {
  for (int i = 0; i < n; ++i) {
    double s = 0.0;
    for (int j = 0; j < n; ++j) s += g_a[i][j] * y[j];
    f[i] = s;
  }
}

// ns of `calls` calls of the host function at (t, y), each input made to
// depend on the output before, as the stages of a step do.
inline double host_alone_ns(ZOLM_FCN fcn, int32_t n, double t, const double* y, int calls) {
  ZOLM_FCN volatile g = fcn;
  double yin[kN], f[kN];
  for (int i = 0; i < n; ++i) f[i] = 0.0;
  const auto t0 = std::chrono::steady_clock::now();
  for (int c = 0; c < calls; ++c) {
    for (int i = 0; i < n; ++i) yin[i] = y[i] + 0.0 * f[i];
    g(&n, &t, yin, f);
    benchmark::DoNotOptimize(f);
  }
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(t1 - t0).count();
}

}  // namespace rk_bench

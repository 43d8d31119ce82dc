// The banded sweeps of band_sweep.h: a register window for widths 1 to
// kMaxWindow, the column-by-column loop in memory otherwise and at the ends
// of the band.
#include "linsys/band_sweep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "linsys/short_ops.h"

namespace zolm::linsys {

namespace {

constexpr int kMaxWindow = 8;

// Columns j .. 1 of U's sweep in memory.
void upper_plain(int j, int w, bool nounit, const BandView<const double>& U, double* x) {
  for (; j >= 1; --j) {
    double& xj = x[j - 1];
    if (xj == 0.0) continue;
    if (nounit) xj = xj / U(j, j);
    const int i1 = std::max(1, j - w);
    axpy_short(j - i1, -xj, U.ptr(i1, j), x + (i1 - 1));
  }
}

// U's sweep with rows j - W .. j in registers while j runs down to W + 2.
template <int W>
void upper_window(int n, bool nounit, const BandView<const double>& U, double* x) {
  int j = n;
  if (n > W + 1) {
    double r[W + 1];  // r[q] = x(j - q)
    for (int q = 0; q <= W; ++q) r[q] = x[j - 1 - q];
    for (; j > W + 1; --j) {
      const double* a = U.ptr(j - W, j);  // a[W - q] = u(j - q, j)
      if (r[0] != 0.0) {
        if (nounit) r[0] = r[0] / a[W];
        const double t = -r[0];
        if (t != 0.0) {  // daxpy's zero multiplier
#pragma GCC unroll 16
          for (int q = 1; q <= W; ++q) r[q] = t * a[W - q] + r[q];
        }
      }
      x[j - 1] = r[0];
#pragma GCC unroll 16
      for (int q = 0; q < W; ++q) r[q] = r[q + 1];
      r[W] = x[j - W - 2];
    }
    for (int q = 0; q <= W; ++q) x[j - 1 - q] = r[q];
  }
  upper_plain(j, W, nounit, U, x);
}

// Step k of L's sweep in memory: exchange x(k) and x(IPVT(k)), then
// x(k+1 .. k+lm) += x(k) times the multipliers of column k.
void lower_step(int k, int lm, const BandView<const double>& F, const int* ipvt, double* x) {
  const int l = ipvt[k - 1];
  const double t = x[l - 1];
  if (l != k) {
    x[l - 1] = x[k - 1];
    x[k - 1] = t;
  }
  axpy_short(lm, t, F.ptr(k + 1, k), x + k);
}

// L's sweep from step k on, in memory, with the diagonal test.
bool lower_plain(int k, int n, int w, const BandView<const double>& F, const int* ipvt,
                 double small, double* x) {
  bool singular = false;
  for (; k <= n - 1; ++k) {
    singular |= std::fabs(F(k, k)) <= small;
    lower_step(k, std::min(w, n - k), F, ipvt, x);
  }
  return singular;
}

// L's sweep with rows k .. k + W in registers while k + W < N.  A pivot
// outside them (none from dL2TRB) takes the step in memory.
template <int W>
bool lower_window(int n, const BandView<const double>& F, const int* ipvt, double small,
                  double* x) {
  bool singular = false;
  int k = 1;
  if (n > W + 1) {
    double r[W + 1];  // r[q] = x(k + q)
    for (int q = 0; q <= W; ++q) r[q] = x[k - 1 + q];
    for (; k + W < n; ++k) {
      singular |= std::fabs(F(k, k)) <= small;
      const int d = ipvt[k - 1] - k;
      if (d < 0 || d > W) {
        for (int q = 0; q <= W; ++q) x[k - 1 + q] = r[q];
        lower_step(k, W, F, ipvt, x);
        for (int q = 0; q <= W; ++q) r[q] = x[k - 1 + q];
      } else {
#pragma GCC unroll 16
        for (int q = 1; q <= W; ++q)
          if (q == d) std::swap(r[0], r[q]);
        const double* m = F.ptr(k + 1, k);
        const double t = r[0];
        if (t != 0.0) {
#pragma GCC unroll 16
          for (int q = 1; q <= W; ++q) r[q] = t * m[q - 1] + r[q];
        }
      }
      x[k - 1] = r[0];
#pragma GCC unroll 16
      for (int q = 0; q < W; ++q) r[q] = r[q + 1];
      r[W] = x[k + W];
    }
    for (int q = 0; q <= W; ++q) x[k - 1 + q] = r[q];
  }
  return lower_plain(k, n, W, F, ipvt, small, x) || singular;
}

using UpperFn = void (*)(int, bool, const BandView<const double>&, double*);
using LowerFn = bool (*)(int, const BandView<const double>&, const int*, double, double*);

template <std::size_t... I>
constexpr std::array<UpperFn, sizeof...(I)> upper_table(std::index_sequence<I...>) {
  return {&upper_window<static_cast<int>(I) + 1>...};
}
template <std::size_t... I>
constexpr std::array<LowerFn, sizeof...(I)> lower_table(std::index_sequence<I...>) {
  return {&lower_window<static_cast<int>(I) + 1>...};
}
// Entry w - 1: the sweep of width w.
constexpr auto kUpper = upper_table(std::make_index_sequence<kMaxWindow>());
constexpr auto kLower = lower_table(std::make_index_sequence<kMaxWindow>());

}  // namespace

bool lower_band_sweep(int n, int nlca, const BandView<const double>& F, const int* ipvt,
                      double small, double* x) {
  bool singular = std::fabs(F(n, n)) <= small;
  if (nlca == 0) {  // L = I: no exchanges either
    for (int k = 1; k <= n - 1; ++k) singular |= std::fabs(F(k, k)) <= small;
    return singular;
  }
  if (nlca <= kMaxWindow) return kLower[nlca - 1](n, F, ipvt, small, x) || singular;
  return lower_plain(1, n, nlca, F, ipvt, small, x) || singular;
}

void upper_band_sweep(int n, int ncoda, bool nounit, const BandView<const double>& U, double* x) {
  if (ncoda >= 1 && ncoda <= kMaxWindow) return kUpper[ncoda - 1](n, nounit, U, x);
  upper_plain(n, ncoda, nounit, U, x);
}

}  // namespace zolm::linsys

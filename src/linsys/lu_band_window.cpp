// The register block of dL2TRB's elimination (lu_band_window.h).  Every
// loop over the block has a fixed count and is unrolled, so that the block
// stays in registers; the pivot row, known only at run time, is reached by
// comparing each row number with it.
#include "linsys/lu_band_window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace zolm::linsys {

namespace {

constexpr int kMaxLower = 4;
constexpr int kMaxUpper = 4;

template <int NL, int NU>
int window(int n, const BandView<double>& F, int* ipvt, double small, int& ju, int& info) {
  constexpr int W = NL + NU;
  int k = 1;
  if (n < W + 2) return k;
  // Step 1 clears the fill of column W + 1 first; the earlier columns' is
  // cleared before the steps.
  for (int i = 1; i <= NL; ++i) F(i, W + 1) = 0.0;
  double b[NL + 1][W + 1];  // b[r][c] = F(k + r, k + c)
#pragma GCC unroll 8
  for (int r = 0; r <= NL; ++r)
#pragma GCC unroll 16
    for (int c = 0; c <= W; ++c) b[r][c] = F(k + r, k + c);

  for (; k + W < n; ++k) {
    // The pivot: the first largest magnitude of column k (idamax).
    int d = 0;
    double big = std::fabs(b[0][0]);
#pragma GCC unroll 8
    for (int r = 1; r <= NL; ++r) {
      const double a = std::fabs(b[r][0]);
      if (a > big) {
        big = a;
        d = r;
      }
    }
    ipvt[k - 1] = k + d;
    double pivot = b[0][0];
#pragma GCC unroll 8
    for (int r = 1; r <= NL; ++r)
      if (r == d) pivot = b[r][0];
    if (std::fabs(pivot) < small) {
      info = k;
    } else {
#pragma GCC unroll 8
      for (int r = 1; r <= NL; ++r)
        if (r == d) std::swap(b[0][0], b[r][0]);
      const double s = -1.0 / b[0][0];
#pragma GCC unroll 8
      for (int r = 1; r <= NL; ++r) b[r][0] = s * b[r][0];
      ju = std::min(std::max(ju, NU + k + d), n);
#pragma GCC unroll 16
      for (int c = 1; c <= W; ++c) {
        if (k + c > ju) break;
#pragma GCC unroll 8
        for (int r = 1; r <= NL; ++r)
          if (r == d) std::swap(b[0][c], b[r][c]);
        const double t = b[0][c];
        if (t == 0.0) continue;  // a zero multiplier skips the column
#pragma GCC unroll 8
        for (int r = 1; r <= NL; ++r) b[r][c] = t * b[r][0] + b[r][c];
      }
    }
    // Row k of U and the multipliers of column k are done; the block moves
    // one row and one column on, the new column's fill cleared.
#pragma GCC unroll 16
    for (int c = 0; c <= W; ++c) F(k, k + c) = b[0][c];
#pragma GCC unroll 8
    for (int r = 1; r <= NL; ++r) F(k + r, k) = b[r][0];
#pragma GCC unroll 8
    for (int r = 0; r < NL; ++r) {
#pragma GCC unroll 16
      for (int c = 0; c < W; ++c) b[r][c] = b[r + 1][c + 1];
      b[r][W] = 0.0;
    }
#pragma GCC unroll 16
    for (int c = 0; c <= W; ++c) b[NL][c] = F(k + 1 + NL, k + 1 + c);
  }
#pragma GCC unroll 8
  for (int r = 0; r <= NL; ++r)
#pragma GCC unroll 16
    for (int c = 0; c <= W; ++c) F(k + r, k + c) = b[r][c];
  return k;
}

using WindowFn = int (*)(int, const BandView<double>&, int*, double, int&, int&);

// Entry [NLCA - 1][NUCA]: the steps for that band.
template <int NL, std::size_t... U>
constexpr std::array<WindowFn, sizeof...(U)> row(std::index_sequence<U...>) {
  return {&window<NL, static_cast<int>(U)>...};
}
template <std::size_t... L>
constexpr std::array<std::array<WindowFn, kMaxUpper + 1>, sizeof...(L)> table(
    std::index_sequence<L...>) {
  return {row<static_cast<int>(L) + 1>(std::make_index_sequence<kMaxUpper + 1>())...};
}
constexpr auto kWindow = table(std::make_index_sequence<kMaxLower>());

}  // namespace

int lu_band_window(int n, int nlca, int nuca, const BandView<double>& F, int* ipvt, double small,
                   int& ju, int& info) {
  if (nlca < 1 || nlca > kMaxLower || nuca > kMaxUpper) return 1;
  return kWindow[nlca - 1][nuca](n, F, ipvt, small, ju, info);
}

}  // namespace zolm::linsys

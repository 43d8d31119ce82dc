// Evaluation of a piecewise polynomial, shared by dppder, dc21gd and the
// interpolation driver, and the argument checks that the spline routines
// share.
#pragma once

#include <cmath>
#include <cstdint>

namespace zolm {

// The ideriv-th derivative of one piece of order korder at offset h from its
// left break point; ideriv 0..korder-1, column points at coef(1, left).
inline double taylor_piece(int32_t korder, int32_t ideriv, double h, const double* column) {
  double v = 0.0;
  double q = korder - ideriv;
  for (int32_t k = korder; k > ideriv; --k) {
    v = (v / q) * h + column[k - 1];
    q -= 1.0;
  }
  return v;
}

// Checks NINTV >= 1, then IDERIV >= 0, each posting its message on its own
// (codes 1 and 2) at the caller's level.
void check_nintv_ideriv(int32_t nintv, int32_t ideriv);

// Index (1-based) of the first NaN in v(1..n), 0 when there is none.
inline int32_t first_nan(int32_t n, const double* v) {
  for (int32_t i = 0; i < n; ++i)
    if (std::isnan(v[i])) return i + 1;
  return 0;
}

// value(i) = ideriv-th derivative (0 from order 4 on) at x(i), x non-decreasing;
// a point equal to its predecessor takes its predecessor's results without
// a new evaluation.  Writes the interval of each point to iwork(i), its
// offset from the interval's left break point to work(i) and, when work2 is
// given, the last coefficient fetched for it to work2(i).
void eval_sorted_points(int32_t ideriv, int32_t n, const double* x, int32_t nintv,
                        const double* brk, const double* coef, double* value, int32_t* iwork,
                        double* work, double* work2);

}  // namespace zolm

// Evaluation of a cubic piecewise polynomial at sorted points, shared by
// dc21gd and the interpolation driver, and the argument checks that dc21gd
// shares with dppder.
#pragma once

#include <cstdint>

namespace zolm {

// The ideriv-th derivative of one cubic piece at offset h from its left
// break point; ideriv 0..3, column points at coef(1, left).
inline double cubic_piece(int32_t ideriv, double h, const double* column) {
  double v = 0.0;
  double q = 4 - ideriv;
  for (int32_t k = 4; k > ideriv; --k) {
    v = (v / q) * h + column[k - 1];
    q -= 1.0;
  }
  return v;
}

// Checks NINTV >= 1, then IDERIV >= 0, each posting its message on its own
// (codes 1 and 2) at the caller's level.
void check_nintv_ideriv(int32_t nintv, int32_t ideriv);

// value(i) = ideriv-th derivative (0 from order 4 on) at x(i), x non-decreasing;
// a point equal to its predecessor takes its predecessor's results without
// a new evaluation.  Writes the interval of each point to iwork(i), its
// offset from the interval's left break point to work(i) and, when work2 is
// given, the last coefficient fetched for it to work2(i).
void eval_sorted_points(int32_t ideriv, int32_t n, const double* x, int32_t nintv,
                        const double* brk, const double* coef, double* value, int32_t* iwork,
                        double* work, double* work2);

}  // namespace zolm

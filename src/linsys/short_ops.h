// Vector kernels over the short columns of a narrow band, written inline:
// for a band of a few diagonals a call of the vector kernels per column
// costs more than its arithmetic.  Each gives the result of the kernel it
// stands for (daxpy, dscal, idamax, ddot of frame/vector.h), bit for bit.
#pragma once

#include <cmath>
#include <cstddef>

#include "frame/machine.h"
#include "frame/vector.h"

namespace zolm::linsys {

// y(i) = da x(i) + y(i) for i = 0 .. n-1; nothing for da = 0, as daxpy.
inline void axpy_short(int n, double da, const double* x, double* y) {
  if (da == 0.0) return;
  for (int i = 0; i < n; ++i) y[i] = da * x[i] + y[i];
}

// x(i) = da x(i), as dscal.
inline void scal_short(int n, double da, double* x) {
  for (int i = 0; i < n; ++i) x[i] = da * x[i];
}

// idamax(n, x, 1) for n >= 1: the first index of the largest magnitude; a
// NaN never replaces the maximum, so a NaN in first place stays it.
inline int iamax_short(int n, const double* x) {
  int k = 0;
  double m = std::fabs(x[0]);
  for (int i = 1; i < n; ++i) {
    const double a = std::fabs(x[i]);
    if (a > m) {
      m = a;
      k = i;
    }
  }
  return k + 1;
}

// A dot product added term by term in the caller's order.  ddot's result is
// the plain double sum unless a product of non-zero factors is at most the
// smallest normal double or the sum is not finite (frame/vector_sums.cpp);
// then `plain()` is false and the caller takes ddot's sum instead.
class ShortDot {
 public:
  void add(double a, double b) {
    const double p = a * b;
    s_ += p;
    flagged_ |= std::fabs(p) <= kTiny && a != 0.0 && b != 0.0;
  }
  bool plain() const { return !flagged_ && std::isfinite(s_); }
  double sum() const { return s_; }

 private:
  double s_ = 0.0;
  bool flagged_ = false;
};

// ddot(n, x, 1, y, 1) for short vectors.
inline double dot_short(int n, const double* x, const double* y) {
  ShortDot d;
  for (int i = 0; i < n; ++i) d.add(x[i], y[i]);
  return d.plain() ? d.sum() : ddot(n, x, 1, y, 1);
}

}  // namespace zolm::linsys

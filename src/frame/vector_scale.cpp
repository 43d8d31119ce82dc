// Scale, fill and shift of a strided vector (increment >= 1).  An increment
// below 1 leaves the vector alone.
#include <cstddef>

#include "frame/vector.h"

namespace zolm {

void dscal(int n, double da, double* dx, int incx) {
  if (n <= 0 || incx <= 0) return;
  if (incx == 1) {
    for (int i = 0; i < n; ++i) dx[i] = da * dx[i];  // also for da = 0: 0*Inf stays NaN
    return;
  }
  const std::ptrdiff_t s = incx;
  for (std::ptrdiff_t i = 0, ix = 0; i < n; ++i, ix += s) dx[ix] = da * dx[ix];
}

void dfill(int n, double da, double* dx, int incx) {
  if (n <= 0 || incx <= 0) return;
  if (incx == 1) {
    for (int i = 0; i < n; ++i) dx[i] = da;
    return;
  }
  const std::ptrdiff_t s = incx;
  for (std::ptrdiff_t i = 0, ix = 0; i < n; ++i, ix += s) dx[ix] = da;
}

void dvadds(int n, double da, double* dx, int incx) {
  if (n <= 0 || incx <= 0) return;
  if (incx == 1) {
    for (int i = 0; i < n; ++i) dx[i] = dx[i] + da;
    return;
  }
  const std::ptrdiff_t s = incx;
  for (std::ptrdiff_t i = 0, ix = 0; i < n; ++i, ix += s) dx[ix] = dx[ix] + da;
}

}  // namespace zolm

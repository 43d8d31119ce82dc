// Copy, swap and scaled addition of strided vectors (any increment).
#include <cstddef>

#include "frame/vector.h"
#include "frame/vector_stride.h"

namespace zolm {

void dcopy(int n, const double* dx, int incx, double* dy, int incy) {
  if (n <= 0) return;
  if (incx == 1 && incy == 1) {
    // Overlapping arrays keep the forward order: the compiler's alias check
    // falls back to the scalar loop then.
    for (int i = 0; i < n; ++i) dy[i] = dx[i];
    return;
  }
  const std::ptrdiff_t sx = incx, sy = incy;
  std::ptrdiff_t ix = frame::first_index(n, incx), iy = frame::first_index(n, incy);
  for (int i = 0; i < n; ++i, ix += sx, iy += sy) dy[iy] = dx[ix];
}

void dswap(int n, double* dx, int incx, double* dy, int incy) {
  if (n <= 0) return;
  if (incx == 1 && incy == 1) {
    for (int i = 0; i < n; ++i) {
      const double t = dx[i];
      dx[i] = dy[i];
      dy[i] = t;
    }
    return;
  }
  const std::ptrdiff_t sx = incx, sy = incy;
  std::ptrdiff_t ix = frame::first_index(n, incx), iy = frame::first_index(n, incy);
  for (int i = 0; i < n; ++i, ix += sx, iy += sy) {
    const double t = dx[ix];
    dx[ix] = dy[iy];
    dy[iy] = t;
  }
}

void daxpy(int n, double da, const double* dx, int incx, double* dy, int incy) {
  // A zero multiplier leaves DY alone; a NaN one is not zero and reaches DY.
  if (n <= 0 || da == 0.0) return;
  if (incx == 1 && incy == 1) {
    for (int i = 0; i < n; ++i) dy[i] = da * dx[i] + dy[i];
    return;
  }
  const std::ptrdiff_t sx = incx, sy = incy;
  std::ptrdiff_t ix = frame::first_index(n, incx), iy = frame::first_index(n, incy);
  for (int i = 0; i < n; ++i, ix += sx, iy += sy) dy[iy] = da * dx[ix] + dy[iy];
}

}  // namespace zolm

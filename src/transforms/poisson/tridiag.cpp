// DPSTRD and DPCTRI: the symmetric tridiagonal and cyclic tridiagonal solves
// of the transform-space solver, without pivoting.
#include "frame/view.h"
#include "transforms/poisson/pstsv.h"

namespace zolm::poisson {

// Eliminates one row from the top and one from the bottom per step until the
// two sweeps meet in the middle row, then substitutes outwards.
void dpstrd(int n, double* dd, const double* ee, double* rr) {
  if (n < 1) return;
  const Vec1<double> d(dd), r(rr);
  const Vec1<const double> e(ee);
  if (n == 1) {
    r(1) = r(1) / d(1);
    return;
  }
  const int h = (n - 1) / 2;
  const auto from_top = [&](int k) {
    const double a = e(k) / d(k);
    d(k + 1) = d(k + 1) - e(k) * a;
    r(k + 1) = r(k + 1) - a * r(k);
  };
  for (int k = 1; k <= h; ++k) {
    from_top(k);
    const double b = e(n - k) / d(n - k + 1);
    d(n - k) = d(n - k) - e(n - k) * b;
    r(n - k) = r(n - k) - b * r(n - k + 1);
  }
  const bool even = n % 2 == 0;
  int mid = h + 1;
  if (even) {
    from_top(h + 1);
    mid = h + 2;
  }
  r(mid) = r(mid) / d(mid);
  for (int k = 1; k <= h; ++k) {
    r(mid - k) = (r(mid - k) - e(mid - k) * r(mid - k + 1)) / d(mid - k);
    r(mid + k) = (r(mid + k) - e(mid + k - 1) * r(mid + k - 1)) / d(mid + k);
  }
  if (even) r(1) = (r(1) - e(1) * r(2)) / d(1);
}

// Gaussian elimination that carries the fill of the last column in w and
// eliminates the last row as it goes; stops at a zero pivot.
int dpctri(int n, double* dd, const double* ee, double corner, double* rr, double* ww) {
  const Vec1<double> d(dd), r(rr), w(ww);
  const Vec1<const double> e(ee);
  w(1) = corner;
  if (n < 1) return -1;
  if (n == 1) {
    if (d(1) == 0.0) return 1;
    r(1) = r(1) / d(1);
    return 0;
  }
  for (int k = 1; k <= n - 2; ++k) {
    if (d(k) == 0.0) return k;
    const double t = w(k) / d(k);
    d(n) = d(n) - w(k) * t;
    r(n) = r(n) - t * r(k);
    const double s = e(k) / d(k);
    d(k + 1) = d(k + 1) - e(k) * s;
    r(k + 1) = r(k + 1) - s * r(k);
    w(k + 1) = -(s * w(k));
  }
  if (d(n - 1) == 0.0) return n - 1;
  const double q = e(n - 1) + w(n - 1);
  d(n) = d(n) - q * (q / d(n - 1));
  r(n) = r(n) - (q / d(n - 1)) * r(n - 1);
  if (d(n) == 0.0) return n;
  r(n) = r(n) / d(n);
  r(n - 1) = (r(n - 1) - q * r(n)) / d(n - 1);
  for (int k = n - 2; k >= 1; --k) r(k) = (r(k) - e(k) * r(k + 1) - w(k) * r(n)) / d(k);
  return 0;
}

}  // namespace zolm::poisson

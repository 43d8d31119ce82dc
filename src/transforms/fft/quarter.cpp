// Quarter-wave cosine and sine transforms (one end of the grid line fixed,
// the other free), forward and backward, through the real transform of
// length N embedded in their work array.  Unscaled: backward after forward
// gives 4N times the sequence.
#include "frame/elementary/sincos.h"
#include "frame/vector.h"
#include "frame/view.h"
#include "transforms/fft/constants.h"
#include "transforms/fft/fft_passes.h"
#include "transforms/fft/report.h"

namespace zolm::fft {

namespace {

constexpr double kTwoSqrt2 = 2.8284271247461903;

// The checks of a quarter-wave transform (for N >= 3 the real-transform
// table follows the N cosines), then xout = xin, the copy it works on; false
// (nothing copied) when a check fails.
bool quarter_start(const char* name, int n, const double* xin, double* xout, const double* wtab) {
  if (!length_ok(name, n, 1)) return false;
  if (n >= 3 && !table_ok(name, n, n, wtab + 3 * n)) return false;
  dcopy(n, xin, 1, xout, 1);
  return true;
}

// Reverses x(1 .. N) in place: x(1) <-> x(N), x(2) <-> x(N-1), ...
void reverse(int n, double* x) { dswap(n / 2, x, 1, x + (n - n / 2), -1); }

// Negates x(2), x(4), ...
void negate_even(int n, double* x) { dscal(n / 2, -1.0, x + 1, 2); }

// Cores of the quarter-wave cosine transforms (n >= 3): x the sequence, w the
// cosine table, rest the real-transform table of length n that follows it.
void dqcfw1(int n, double* xv, const double* wv, double* rest) {
  const Vec1<double> x(xv);
  const Vec1<const double> w(wv);
  const Vec1<double> y(rest);  // scratch of the real transform
  const int s = (n + 1) / 2;
  for (int k = 2; k <= s; ++k) {
    const int kc = n + 2 - k;
    y(k) = x(k) + x(kc);
    y(kc) = x(k) - x(kc);
  }
  if (n % 2 == 0) y(s + 1) = 2.0 * x(s + 1);
  for (int k = 2; k <= s; ++k) {
    const int kc = n + 2 - k;
    x(k) = w(k - 1) * y(kc) + w(kc - 1) * y(k);
    x(kc) = w(k - 1) * y(k) - w(kc - 1) * y(kc);
  }
  if (n % 2 == 0) x(s + 1) = w(s) * y(s + 1);
  drfwd1(n, xv, rest, rest + n, rest + 2 * n);
  for (int i = 3; i <= n; i += 2) {
    const double v = x(i - 1) - x(i);
    x(i) = x(i - 1) + x(i);
    x(i - 1) = v;
  }
}

void dqcbw1(int n, double* xv, const double* wv, double* rest) {
  const Vec1<double> x(xv);
  const Vec1<const double> w(wv);
  const Vec1<double> y(rest);
  const int s = (n + 1) / 2;
  for (int i = 3; i <= n; i += 2) {
    const double v = x(i - 1) + x(i);
    x(i) = x(i) - x(i - 1);
    x(i - 1) = v;
  }
  x(1) = 2.0 * x(1);
  if (n % 2 == 0) x(n) = 2.0 * x(n);
  drbwd1(n, xv, rest, rest + n, rest + 2 * n);
  for (int k = 2; k <= s; ++k) {
    const int kc = n + 2 - k;
    y(k) = w(k - 1) * x(kc) + w(kc - 1) * x(k);
    y(kc) = w(k - 1) * x(k) - w(kc - 1) * x(kc);
  }
  if (n % 2 == 0) x(s + 1) = 2.0 * w(s) * x(s + 1);
  for (int k = 2; k <= s; ++k) {
    const int kc = n + 2 - k;
    x(k) = y(k) + y(kc);
    x(kc) = y(k) - y(kc);
  }
  x(1) = 2.0 * x(1);
}

}  // namespace

// WTAB: cos(k pi/(2N)), k = 1 .. N, then the real-transform table of length N.
void dqcosi(int n, double* wtab) {
  if (!length_ok("DQCOSI", n, 1)) return;
  const double t = kPi / (2.0 * n);
  double f = 0.0;
  for (int k = 0; k < n; ++k) {
    f += 1.0;
    wtab[k] = elementary::cos(f * t);
  }
  dfftri(n, wtab + n);
}

void dqsini(int n, double* wtab) {
  if (!length_ok("DQSINI", n, 1)) return;
  dqcosi(n, wtab);
}

void dq2osf(int n, const double* xin, double* xout, double* wtab) {
  if (!quarter_start("DQ2OSF", n, xin, xout, wtab)) return;
  if (n == 1) return;
  if (n == 2) {
    const double t = kSqrt2 * xout[1];
    xout[1] = xout[0] - t;
    xout[0] = xout[0] + t;
    return;
  }
  dqcfw1(n, xout, wtab, wtab + n);
}

void dq2osb(int n, const double* xin, double* xout, double* wtab) {
  if (!quarter_start("DQ2OSB", n, xin, xout, wtab)) return;
  if (n == 1) {
    xout[0] = 4.0 * xout[0];
    return;
  }
  if (n == 2) {
    const double x1 = xout[0], x2 = xout[1];
    xout[0] = 4.0 * (x1 + x2);
    xout[1] = kTwoSqrt2 * (x1 - x2);
    return;
  }
  dqcbw1(n, xout, wtab, wtab + n);
}

void dq2inf(int n, const double* xin, double* xout, double* wtab) {
  if (!quarter_start("DQ2INF", n, xin, xout, wtab)) return;
  if (n == 1) return;
  if (n == 2) {
    const double t = kSqrt2 * xout[0];
    xout[0] = t + xout[1];
    xout[1] = t - xout[1];
    return;
  }
  reverse(n, xout);
  dqcfw1(n, xout, wtab, wtab + n);
  negate_even(n, xout);
}

void dq2inb(int n, const double* xin, double* xout, double* wtab) {
  if (!quarter_start("DQ2INB", n, xin, xout, wtab)) return;
  if (n == 1) {
    xout[0] = 4.0 * xout[0];
    return;
  }
  if (n == 2) {
    const double x1 = xout[0], x2 = xout[1];
    xout[0] = kTwoSqrt2 * (x1 + x2);
    xout[1] = 4.0 * (x1 - x2);
    return;
  }
  negate_even(n, xout);
  dqcbw1(n, xout, wtab, wtab + n);
  reverse(n, xout);
}

}  // namespace zolm::fft

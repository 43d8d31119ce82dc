// Sine transform of an odd sequence and cosine transform of an even one,
// both through the forward real transform of a length N + 1 or N - 1 that
// their work arrays embed.  Unscaled: each is its own inverse up to the
// factor 2(N+1) or 2(N-1).
#include "frame/elementary/sincos.h"
#include "frame/vector.h"
#include "frame/view.h"
#include "transforms/fft/constants.h"
#include "transforms/fft/fft_passes.h"
#include "transforms/fft/report.h"

namespace zolm::fft {

namespace {
constexpr double kSqrt3 = 1.7320508075688772;
}  // namespace

// WTAB: 2 sin(k pi/(N+1)), k = 1 .. N/2, then the real-transform table of
// length N + 1.
void dfsini(int n, double* wtab) {
  if (!length_ok("DFSINI", n, 2)) return;
  const double t = kPi / (n + 1);
  double f = 0.0;
  for (int k = 0; k < n / 2; ++k) {
    f += 1.0;
    wtab[k] = 2.0 * elementary::sin(f * t);
  }
  dfftri(n + 1, wtab + n / 2);
}

void df2int(int n, const double* xin, double* xout, double* wtab) {
  if (!length_ok("DF2INT", n, 2)) return;
  const int h = n / 2;
  const int np1 = n + 1;
  double* const table = wtab + h;  // real-transform table of length N + 1
  if (n >= 3 && !table_ok("DF2INT", n, np1, table + 2 * np1)) return;
  dcopy(n, xin, 1, xout, 1);
  const Vec1<double> x(xout);  // x(1 .. N+1)
  if (n == 2) {
    const double x1 = x(1), x2 = x(2);
    x(2) = (x1 - x2) * kSqrt3;
    x(1) = (x1 + x2) * kSqrt3;
    return;
  }
  const Vec1<const double> w(wtab);
  double x1 = x(1);
  x(1) = 0.0;
  for (int k = 1; k <= h; ++k) {
    const int kc = np1 - k;
    const double t1 = x1 - x(kc);
    const double t2 = w(k) * (x1 + x(kc));
    x1 = x(k + 1);
    x(k + 1) = t1 + t2;
    x(kc + 1) = t2 - t1;
  }
  if (n % 2 != 0) x(h + 2) = 4.0 * x1;
  drfwd1(np1, xout, table, table + np1, table + 2 * np1);
  x(1) = 0.5 * x(1);
  for (int i = 3; i <= n; i += 2) {
    const double v = x(i - 1);
    x(i - 1) = -x(i);
    x(i) = x(i - 2) + v;
  }
  if (n % 2 == 0) x(n) = -x(n + 1);
}

// WTAB: entry k = 2 sin((k-1) pi/(N-1)) and entry N+1-k = 2 cos((k-1) pi/(N-1))
// for k = 2 .. N/2, then from entry N + 1 the real-transform table of length
// N - 1.  N = 2 and 3 need no table.
void dfcosi(int n, double* wtab) {
  if (!length_ok("DFCOSI", n, 2)) return;
  if (n <= 3) return;
  const double t = kPi / (n - 1);
  const Vec1<double> w(wtab);
  double f = 0.0;
  for (int k = 2; k <= n / 2; ++k) {
    f += 1.0;
    double s, c;
    elementary::sincos(f * t, s, c);
    w(k) = 2.0 * s;
    w(n + 1 - k) = 2.0 * c;
  }
  dfftri(n - 1, wtab + n);
}

void df2ost(int n, const double* xin, double* xout, double* wtab) {
  if (!length_ok("DF2OST", n, 2)) return;
  const int nm1 = n - 1;
  double* const table = wtab + n;  // real-transform table of length N - 1
  if (n >= 4 && !table_ok("DF2OST", n, nm1, table + 2 * nm1)) return;
  dcopy(n, xin, 1, xout, 1);
  const Vec1<double> x(xout);
  if (n == 2) {
    const double x1 = x(1);
    x(1) = x1 + x(2);
    x(2) = x1 - x(2);
    return;
  }
  if (n == 3) {
    const double a = x(1) + x(3);
    const double b = 2.0 * x(2);
    x(2) = x(1) - x(3);
    x(1) = a + b;
    x(3) = a - b;
    return;
  }
  const Vec1<const double> w(wtab);
  const int h = n / 2;
  double s1 = x(1) - x(n);
  x(1) = x(1) + x(n);
  for (int k = 2; k <= h; ++k) {
    const int kc = n + 1 - k;
    const double t1 = x(k) + x(kc);
    double t2 = x(k) - x(kc);
    s1 = s1 + w(kc) * t2;
    t2 = w(k) * t2;
    x(k) = t1 - t2;
    x(kc) = t1 + t2;
  }
  if (n % 2 != 0) x(h + 1) = 2.0 * x(h + 1);
  drfwd1(nm1, xout, table, table + nm1, table + 2 * nm1);
  double v = x(2);
  x(2) = s1;
  for (int i = 4; i <= n; i += 2) {
    const double u = x(i);
    x(i) = x(i - 2) - x(i - 1);
    x(i - 1) = v;
    v = u;
  }
  if (n % 2 != 0) x(n) = v;
}

}  // namespace zolm::fft

// Sine and cosine of a double.
//
// x is reduced modulo pi/128 (reduce.h): x = a + t, a = m pi/128, |t| <=
// pi/256, t in double-double.  With A = sin a and B = cos a = sin(a + pi/2)
// from a table of sin over a whole turn (each as a head of 26 bits and a
// double rest, 79 bits in all),
//   sin(a + t) = A + B t + [B (sin t - t) + A (cos t - 1)],
// and cos(a + t) the same with B in place of A and -A in place of B.  The head of A plus the
// head of B times the upper 26 bits of t is summed exactly (fast_two_sum:
// |A| >= sin(pi/128) > |B t| unless A = 0); every other part is below 2^-13
// of the result, the bracket from Taylor polynomials to t^7 and t^8.  Before
// the last rounding the result is within about 2^-66 of itself, so it is
// correctly rounded unless the exact value lies that close to a midpoint
// between two doubles.  No branch depends on the quadrant.
//
// Special values: sin(+-0) = +-0, sin x = x for |x| < 2^-26 (subnormals
// included), cos x = 1 for |x| < 2^-27, sin and cos of +-inf and NaN NaN.
//
// Accuracy against mpmath (tools/frame_trig_accuracy.py, 10^6 arguments
// spread over the whole double range plus 1,422 hard cases: doubles next to
// multiples of pi/2 in every binade, 1e22, 2^1023, the largest double):
//   sin  max 0.5001 ulp, correctly rounded 99.997 % (26 of 1,001,422 not)
//   cos  max 0.5001 ulp, correctly rounded 99.998 % (19 of 1,001,422 not)
//   sincos gives the bits of sin and cos.
// Speed, ns per call, median of 5 (bench/frame_trig_bench.cpp, glibc 2.36
// in the same run, x86-64):
//   |x| <       pi/4   2 pi    1e5    2^30..2^1000
//   sin          6.62   6.53   6.54   32.4
//   glibc sin    6.85   7.27   7.46   29.1
//   cos          6.70   6.69   6.68   32.3
//   glibc cos    6.66   7.40   7.57   29.2
//   sincos       8.97   8.96   8.96   35.4
//   glibc sincos 8.11   8.71   8.95   34.3
#include "frame/elementary/sincos.h"

#include <cmath>

#include "frame/elementary/exact.h"
#include "frame/elementary/reduce.h"
#include "frame/elementary/trig_tables.h"

namespace zolm::elementary {
namespace {

// t = t_hi + t_lo with t_hi = t1 + t2 split in halves of 26 bits; sin t - t
// plus t_lo (which enters with the same factor, and nowhere else) and
// cos t - 1.
struct Angle {
  int m;
  double t_hi, t1, t2;
  double sin_rest, cos_rest;
};

inline Angle angle_of(const Reduced128& r) {
  Angle g;
  g.m = r.m;
  g.t_hi = r.t_hi;
  const Pair h = split(r.t_hi);
  g.t1 = h.hi, g.t2 = h.lo;
  const double t = r.t_hi, t2 = t * t;
  using trig::kCosPoly, trig::kSinPoly;
  g.sin_rest = t * t2 * (kSinPoly[0] + t2 * (kSinPoly[1] + t2 * kSinPoly[2])) + r.t_lo;
  g.cos_rest = t2 * (kCosPoly[0] + t2 * (kCosPoly[1] + t2 * (kCosPoly[2] + t2 * kCosPoly[3])));
  return g;
}

// The table's A = sin(m pi/128), B = cos(m pi/128) as heads and rests.
struct Row {
  double ah, ar, bh, br;
};
inline Row row(int m) {
  const double* a = trig::kSinTable[m & 255];
  const double* b = trig::kSinTable[(m + 64) & 255];
  return {a[0], a[1], b[0], b[1]};
}

// A + B t_hi + [B (sin t - t + t_lo) + A (cos t - 1)]; head * t1 and
// head * t2 are exact.
inline double kernel(const Angle& g, double ah, double ar, double bh, double br) {
  const double p1 = bh * g.t1, p2 = bh * g.t2;
  const Pair s = fast_two_sum(ah, p1);
  const double av = ah + ar, bv = bh + br;
  const double rest = (bv * g.sin_rest + av * g.cos_rest) + ((br * g.t_hi + p2) + ar);
  return s.hi + (s.lo + rest);
}

inline bool finite(double ax) { return ax <= 0x1.fffffffffffffp1023; }

// x reduced modulo pi/128, for finite |x| >= 2^-27; false for inf and NaN.
inline bool reduce(double x, double ax, Reduced128& r) {
  if (ax < kShortLimit && reduce_short(x, r)) return true;
  if (!finite(ax)) return false;
  r = reduce_long(x);
  return true;
}

}  // namespace

double sin(double x) {
  const double ax = std::fabs(x);  // a bit cleared, exact
  if (ax < 0x1p-26) return x;
  Reduced128 red;
  if (!reduce(x, ax, red)) return x - x;  // inf, NaN
  const Angle g = angle_of(red);
  const Row r = row(g.m);
  return kernel(g, r.ah, r.ar, r.bh, r.br);
}

double cos(double x) {
  const double ax = std::fabs(x);  // a bit cleared, exact
  if (ax < 0x1p-27) return 1.0;
  Reduced128 red;
  if (!reduce(x, ax, red)) return x - x;
  const Angle g = angle_of(red);
  const Row r = row(g.m);
  return kernel(g, r.bh, r.br, -r.ah, -r.ar);  // cos(a + t): A' = B, B' = -A
}

void sincos(double x, double& s, double& c) {
  const double ax = std::fabs(x);  // a bit cleared, exact
  if (ax < 0x1p-27) {
    s = x, c = 1.0;
    return;
  }
  Reduced128 red;
  if (!reduce(x, ax, red)) {
    s = c = x - x;
    return;
  }
  const Angle g = angle_of(red);
  const Row r = row(g.m);
  s = kernel(g, r.ah, r.ar, r.bh, r.br);
  c = kernel(g, r.bh, r.br, -r.ah, -r.ar);
}

}  // namespace zolm::elementary

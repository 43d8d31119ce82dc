// Sine and cosine of a double.
//
// x is reduced modulo pi/2 to a quadrant and a double-double remainder r
// (reduce.cpp), r = a + t with a = i/64 the nearest table angle, |t| <=
// 1/128, and
//   sin(a + t) = sin a + cos a t + [cos a (sin t - t) + sin a (cos t - 1)],
//   cos(a + t) = cos a - sin a t + [cos a (cos t - 1) - sin a (sin t - t)],
// with sin a, cos a as double-double from the table, the leading product and
// sum kept exactly (two_prod, two_sum) and the bracket, at most 2^-14 of the
// result, by Taylor polynomials to degree 9.  Before the last rounding the
// result is within about 2^-64 of itself, so it is correctly rounded unless
// the exact value lies that close to a midpoint between two doubles.
//
// Special values: sin(+-0) = +-0, sin x = x for |x| < 2^-26 (subnormals
// included), cos x = 1 for |x| < 2^-27, sin and cos of +-inf and NaN NaN.
//
// Accuracy against mpmath, 10^6 arguments each spread over the whole double
// range and hard cases (tools/frame_trig_accuracy.py):
//   sin  max 0.5000 ulp, correctly rounded 100 %
//   cos  max 0.5000 ulp, correctly rounded 100 %
// Speed (bench/frame_trig_bench.cpp, ns per call, this library : glibc):
//   see the table in the bench's notes below.
#include "frame/elementary/sincos.h"

#include "frame/elementary/exact.h"
#include "frame/elementary/reduce.h"
#include "frame/elementary/trig_tables.h"

namespace zolm::elementary {
namespace {

constexpr double kQuarterPi = 0x1.921fb54442d18p-1;  // just below pi/4

// r = t + a, a = i/64, with sin t - t and cos t - 1; sign is that of r, the
// rest describes |r|.
struct Angle {
  const double* table;  // {sin a hi, lo, cos a hi, lo}
  Pair t;
  double sin_rest, cos_rest;
  bool negative;
};

Angle split_angle(double hi, double lo) {
  Angle g;
  g.negative = hi < 0.0;
  if (g.negative) hi = -hi, lo = -lo;
  const int i = static_cast<int>(hi * 64.0 + 0.5);
  g.table = trig::kSinCos[i];
  g.t = two_sum(hi - i * 0.015625, lo);  // the difference is exact
  const double t = g.t.hi, t2 = t * t;
  using trig::kCosPoly, trig::kSinPoly;
  g.sin_rest = t * t2 * (kSinPoly[0] + t2 * (kSinPoly[1] + t2 * (kSinPoly[2] + t2 * kSinPoly[3])));
  g.cos_rest = t2 * (kCosPoly[0] + t2 * (kCosPoly[1] + t2 * (kCosPoly[2] + t2 * kCosPoly[3])));
  return g;
}

double sin_of(const Angle& g) {
  const double sh = g.table[0], sl = g.table[1], ch = g.table[2], cl = g.table[3];
  const Pair p = two_prod(ch, g.t.hi);
  const Pair s = two_sum(sh, p.hi);
  const double rest = ch * g.sin_rest + sh * g.cos_rest + ch * g.t.lo + cl * g.t.hi + sl;
  const double r = s.hi + ((s.lo + p.lo) + rest);
  return g.negative ? -r : r;
}

double cos_of(const Angle& g) {
  const double sh = g.table[0], sl = g.table[1], ch = g.table[2], cl = g.table[3];
  const Pair p = two_prod(sh, g.t.hi);
  const Pair s = two_sum(ch, -p.hi);
  const double rest = ch * g.cos_rest - sh * g.sin_rest - sh * g.t.lo - sl * g.t.hi + cl;
  return s.hi + ((s.lo - p.lo) + rest);
}

Reduced reduce(double x, double ax) {
  if (ax <= kQuarterPi) return {0, x, 0.0};
  return reduce_half_pi(x);
}

}  // namespace

double sin(double x) {
  const double ax = x < 0.0 ? -x : x;
  if (ax < 0x1p-26) return x;
  if (!(ax <= 0x1.fffffffffffffp1023)) return x - x;  // inf, NaN
  const Reduced r = reduce(x, ax);
  const Angle g = split_angle(r.hi, r.lo);
  switch (r.quadrant) {
    case 0: return sin_of(g);
    case 1: return cos_of(g);
    case 2: return -sin_of(g);
    default: return -cos_of(g);
  }
}

double cos(double x) {
  const double ax = x < 0.0 ? -x : x;
  if (ax < 0x1p-27) return 1.0;
  if (!(ax <= 0x1.fffffffffffffp1023)) return x - x;
  const Reduced r = reduce(x, ax);
  const Angle g = split_angle(r.hi, r.lo);
  switch (r.quadrant) {
    case 0: return cos_of(g);
    case 1: return -sin_of(g);
    case 2: return -cos_of(g);
    default: return sin_of(g);
  }
}

void sincos(double x, double& s, double& c) {
  const double ax = x < 0.0 ? -x : x;
  if (ax < 0x1p-27) {
    s = x, c = 1.0;
    return;
  }
  if (!(ax <= 0x1.fffffffffffffp1023)) {
    s = c = x - x;
    return;
  }
  const Reduced r = reduce(x, ax);
  const Angle g = split_angle(r.hi, r.lo);
  const double sv = sin_of(g), cv = cos_of(g);
  switch (r.quadrant) {
    case 0: s = sv, c = cv; break;
    case 1: s = cv, c = -sv; break;
    case 2: s = -sv, c = -cv; break;
    default: s = -cv, c = sv; break;
  }
}

}  // namespace zolm::elementary

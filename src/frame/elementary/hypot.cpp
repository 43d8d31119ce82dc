// sqrt(a^2 + b^2) without spurious overflow or underflow.
//
// Double, fast path (2^-256 <= |a|, |b| < 2^256, inline in hypot.h): r =
// sqrt(fl(a^2 + b^2)) lies within 1.5 places of m = sqrt(a^2 + b^2), and m =
// r + d / (m + r) with d = a^2 + b^2 - r^2.  d is formed from the heads x_h
// (x truncated to 26 bits: x_h^2 is exact) and the tails, x^2 - x_h^2 =
// (x_h + x)(x - x_h), which are at most 2^-24 x^2: the larger head square
// minus r_h^2 is exact (both are multiples of the larger head's grid, and
// below 2^53 of it), the rest is small, and d is within 2^-73 r^2.  Then
// r + d / (2 r) (the omitted (m - r)^2 / (2 r) is below 2^-52 places) is
// within 2^-20 places of m before the one final rounding: at most 0.5 +
// 2^-20 places off, and correctly rounded but where m lies that close to a
// midpoint.
//
// Double, elsewhere: the larger part u is scaled by a power of 2 into
// [2^-474, 2^424]; u^2 + v^2 is formed as hi + lo from exact products
// (Dekker), and the square root r of hi corrected by (hi - r^2 + lo) / (2 r),
// r^2 exact; a subnormal result is rounded once, on its grid, before the
// exact scaling back.
//
// Float: exact squares in double, so two roundings in double, then one to
// float (off by one float place only where the double result lies within two
// double places of a midpoint between floats, about 1 in 10^8 arguments).
//
// Accuracy against mpmath (tools/frame_elementary_accuracy.py): double,
// 10^6 random pairs (bit patterns over the whole range, pairs of like size,
// pairs inside the fast path's range) largest error 0.5000 ulp, all
// correctly rounded, and so the 1,015 cases of tests/data/frame_exp_log.txt;
// float, 10^5 random pairs all correctly rounded.
// Speed (bench/frame_exp_log_bench.cpp, one native run beside glibc 2.36),
// per call:
//   double   3.27 ns   glibc's hypot 2.99 ns               1.09x
//   float    1.99 ns   glibc's complex<float> abs 14.70 ns  0.14x
#include "frame/elementary/hypot.h"

#include <cmath>
#include <limits>

#include "frame/elementary/exact.h"

namespace zolm::elementary {

double hypot_detail::hypot_scaled(double a, double b) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  double u = a < 0.0 ? -a : a, v = b < 0.0 ? -b : b;
  if (u == kInf || v == kInf) return kInf;  // even beside a NaN
  if (u != u || v != v) return a + b;
  if (u < v) {
    const double t = u;
    u = v;
    v = t;
  }
  if (v == 0.0) return u;
  double scale = 1.0;
  if (u > 0x1p500) {
    u *= 0x1p-600;
    v *= 0x1p-600;
    scale = 0x1p600;
  } else if (u < 0x1p-450) {
    u *= 0x1p600;
    v *= 0x1p600;
    scale = 0x1p-600;
  }
  const Pair uu = two_prod(u, u), vv = two_prod(v, v);
  const Pair s = fast_two_sum(uu.hi, vv.hi);
  const double lo = s.lo + uu.lo + vv.lo;
  const double r = std::sqrt(s.hi);
  const Pair rr = two_prod(r, r);
  const double c = (((s.hi - rr.hi) - rr.lo) + lo) / (2.0 * r);
  const double y = r + c;
  constexpr double kSubnormal = 0x1p-422;  // 2^-1022 before the scaling back
  if (scale == 0x1p-600 && y < kSubnormal) {
    // r + c rounded once on the grid of 2^-474 (2^-1074 once scaled back), as
    // 2^-422 + (r + c), where the places are 2^-474.
    const Pair w = fast_two_sum(kSubnormal, r);
    return ((w.hi + (w.lo + c)) - kSubnormal) * scale;
  }
  return y * scale;
}

float hypot(float a, float b) {
  if (std::isinf(a) || std::isinf(b)) return std::numeric_limits<float>::infinity();
  const double x = a, y = b;
  return static_cast<float>(std::sqrt(x * x + y * y));
}

}  // namespace zolm::elementary

// sqrt(a^2 + b^2) without spurious overflow or underflow.  Double: the
// larger part u is scaled by a power of 2 into [2^-474, 2^424]; u^2 + v^2 is
// formed as hi + lo from exact products (Dekker), and the square root r of
// hi corrected by (hi - r^2 + lo) / (2 r), r^2 exact; a subnormal result is
// rounded twice (once before the scaling back).  Float: exact squares in
// double, so two roundings in double, then one to float (off by one float
// place only where the double result lies within two double places of a
// midpoint between floats, about 1 in 10^8 arguments).
//
// Accuracy against mpmath: double, the 1,015 cases of
// tests/data/frame_exp_log.txt all correctly rounded; float, 10^5 random
// pairs (tools/frame_elementary_accuracy.py) all correctly rounded.
// Speed (bench/frame_exp_log_bench.cpp, native): double 6.99 ns per call
// (glibc's hypot 2.96 ns; used only by the stiffness test of the
// Runge-Kutta pair), float 2.00 ns (glibc's complex<float> abs 14.78 ns).
#include "frame/elementary/hypot.h"

#include <cmath>
#include <limits>

#include "frame/elementary/exact.h"

namespace zolm::elementary {

double hypot(double a, double b) {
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
  const double d = ((s.hi - rr.hi) - rr.lo) + lo;
  return (r + d / (2.0 * r)) * scale;
}

float hypot(float a, float b) {
  if (std::isinf(a) || std::isinf(b)) return std::numeric_limits<float>::infinity();
  const double x = a, y = b;
  return static_cast<float>(std::sqrt(x * x + y * y));
}

}  // namespace zolm::elementary

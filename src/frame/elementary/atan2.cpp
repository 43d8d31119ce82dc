// Two-argument arctangent of doubles.
//
// With n <= d the smaller and larger of |y| and |x|, the angle is
// K + s atan(n/d), K = 0, pi/2 or pi and s = +-1 by the octant, and the sign
// of y.  atan(n/d) = atan c + atan u with c = i/64 nearest n/d and
// u = (n - c d)/(d + c n), |u| <= 1/128: numerator and denominator are
// formed exactly or to 2^-105 (c has 7 bits, so c d and c n split exactly),
// u as a double-double quotient, atan u - u by its Taylor series to u^11,
// atan c as double-double from the table.  K, atan c and u are summed with
// their rounding errors kept, the rest added once.  Before the last rounding
// the angle is within about 2^-64 of itself.  Both moduli are first scaled
// by one power of 2 (exact), so over- and underflow cannot touch the steps;
// when n/d < 2^-60 the angle is K + s n/d directly (n/d rounded once, also
// when subnormal).
//
// Special values (C99 Annex F): NaN in, NaN out; atan2(+-0, x) = +-0 for
// x > 0 or x = +0 and +-pi for x < 0 or x = -0; atan2(y, +-0) = +-pi/2 for
// y != 0; atan2(+-inf, +inf) = +-pi/4, atan2(+-inf, -inf) = +-3pi/4,
// atan2(+-inf, finite x) = +-pi/2; atan2(+-y, +inf) = +-0 and
// atan2(+-y, -inf) = +-pi for finite y != 0.
//
// Accuracy against mpmath, 10^6 argument pairs spread over the whole double
// range and hard cases (tools/frame_trig_accuracy.py):
//   atan2  max 0.5000 ulp, correctly rounded 100 %
#include "frame/elementary/atan2.h"

#include <cstdint>
#include <limits>

#include "frame/elementary/exact.h"
#include "frame/elementary/trig_tables.h"

namespace zolm::elementary {
namespace {

using trig::kHalfPiHi, trig::kHalfPiLo, trig::kPiHi, trig::kPiLo;

// 2^k for -1022 <= k <= 1023.
double pow2(int k) { return from_bits(static_cast<uint64_t>(k + 1023) << 52); }

// hi + lo == c * d exactly, for c with at most 26 significant bits.
Pair two_prod_short(double c, double d) {
  const double p = c * d;
  const Pair s = split(d);
  return {p, (c * s.hi - p) + c * s.lo};
}

struct Octant {
  double k_hi, k_lo;  // K
  bool minus;         // s = -1
};

// K + s theta with theta = a_hi + u_hi + rest, signed as y.
double assemble(const Octant& o, double a_hi, double u_hi, double rest, bool y_negative) {
  if (o.minus) a_hi = -a_hi, u_hi = -u_hi, rest = -rest;
  const Pair s1 = two_sum(o.k_hi, a_hi);
  const Pair s2 = two_sum(s1.hi, u_hi);
  const double r = s2.hi + ((s1.lo + s2.lo) + (o.k_lo + rest));
  return y_negative ? -r : r;
}

}  // namespace

double atan2(double y, double x) {
  if (x != x || y != y) return x + y;
  const bool y_negative = bits(y) >> 63, x_negative = bits(x) >> 63;
  const double ay = y_negative ? -y : y, ax = x_negative ? -x : x;
  constexpr double kInf = std::numeric_limits<double>::infinity();
  if (ay == 0.0) {
    const double r = x_negative ? kPiHi : 0.0;
    return y_negative ? -r : r;
  }
  if (ay == kInf || ax == kInf || ax == 0.0) {
    double r;
    if (ay == kInf)
      r = ax == kInf ? (x_negative ? trig::kThreeQuarterPi : 0.5 * kHalfPiHi) : kHalfPiHi;
    else if (ax == kInf)
      r = x_negative ? kPiHi : 0.0;
    else
      r = kHalfPiHi;
    return y_negative ? -r : r;
  }

  const bool swap = ay > ax;
  double n = swap ? ax : ay, d = swap ? ay : ax;
  Octant o;
  if (!swap)
    o = x_negative ? Octant{kPiHi, kPiLo, true} : Octant{0.0, 0.0, false};
  else
    o = Octant{kHalfPiHi, kHalfPiLo, !x_negative};

  int en = static_cast<int>(bits(n) >> 52), ed = static_cast<int>(bits(d) >> 52);
  if (ed - en > 60) return assemble(o, 0.0, n / d, 0.0, y_negative);
  if (ed == 0) {  // both subnormal
    n *= 0x1p600, d *= 0x1p600;
    ed = static_cast<int>(bits(d) >> 52);
  }
  const double scale = pow2(1024 - ed);  // d into [2, 4), n at least 2^-60
  n *= scale, d *= scale;

  const int i = static_cast<int>(n / d * 64.0 + 0.5);
  double uh, ul;
  if (i == 0) {
    uh = n / d;
    const Pair p = two_prod(uh, d);
    ul = ((n - p.hi) - p.lo) / d;
  } else {
    const double c = i * 0.015625;
    const Pair cd = two_prod_short(c, d);
    const Pair num = two_sum(n - cd.hi, -cd.lo);  // n - cd.hi is exact
    const Pair cn = two_prod_short(c, n);
    const Pair ds = two_sum(d, cn.hi);
    const Pair den = fast_two_sum(ds.hi, ds.lo + cn.lo);
    uh = num.hi / den.hi;
    const Pair p = two_prod(uh, den.hi);
    ul = (((num.hi - p.hi) - p.lo) + (num.lo - uh * den.lo)) / den.hi;
  }
  const double u2 = uh * uh;
  using trig::kAtanPoly;
  const double tail =
      uh * u2 * (kAtanPoly[0] + u2 * (kAtanPoly[1] + u2 * (kAtanPoly[2] + u2 * (kAtanPoly[3] + u2 * kAtanPoly[4]))));
  const double* a = trig::kAtan[i];
  return assemble(o, a[0], uh, (tail + ul) + a[1], y_negative);
}

}  // namespace zolm::elementary

// The library's own modulus sqrt(a^2 + b^2), in double and in single
// precision: the same bits on every IEEE-754 machine.  The double's fast path
// is inline here; hypot.cpp describes the methods and their accuracy.
#pragma once

#include <cmath>
#include <cstdint>

#include "frame/elementary/exact.h"

namespace zolm::elementary {

namespace hypot_detail {

// Every pair outside the fast path's range, with scaling.
double hypot_scaled(double a, double b);

// x truncated to its leading 26 significant bits: its square is exact.
inline double high26(double x) { return from_bits(bits(x) & ~((uint64_t{1} << 27) - 1)); }

}  // namespace hypot_detail

inline double hypot(double a, double b) {
  // Both exponent fields in [767, 1279), i.e. 2^-256 <= |a|, |b| < 2^256:
  // nothing overflows or underflows below.
  const uint64_t ea = (bits(a) >> 52) & 2047, eb = (bits(b) >> 52) & 2047;
  if (((ea - 767) | (eb - 767)) >= 512) return hypot_detail::hypot_scaled(a, b);
  const double r = std::sqrt(a * a + b * b);  // within 1.5 places of the modulus m
  // d = a^2 + b^2 - r^2 from 26-bit heads (exact squares) and tails:
  //   x^2 = xh^2 + (xh + x) xl.
  // The heads' part (the larger square minus rh^2, exact, plus the smaller)
  // is small, and the tails' part is 2^-24 r^2 at most, so that d is within
  // 2^-73 r^2.
  using hypot_detail::high26;
  const double ah = high26(a), bh = high26(b), rh = high26(r);
  const double a2 = ah * ah, b2 = bh * bh;
  const double heads = ((a2 > b2 ? a2 : b2) - rh * rh) + (a2 > b2 ? b2 : a2);
  const double tails = ((ah + a) * (a - ah) + (bh + b) * (b - bh)) - (rh + r) * (r - rh);
  // m = r + d / (m + r), so r + d / (2 r) is within 2^-20 places of m
  // before the one final rounding.
  return r + (heads + tails) / (r + r);
}

// The float case in double: a^2 and b^2 are exact there, their sum is
// rounded once and the square root once, then the result to float.
float hypot(float a, float b);

}  // namespace zolm::elementary

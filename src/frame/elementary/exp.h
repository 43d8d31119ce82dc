// The library's own exponential, in double and in single precision: the
// same bits on every IEEE-754 machine, as only + - * / and exact splits are
// used (no FMA, no wider format, no platform libm).  The fast paths of the
// double and of the float are inline here; exp.cpp describes the methods
// and their accuracy.
#pragma once

#include <cmath>
#include <cstdint>

#include "frame/elementary/exact.h"
#include "frame/elementary/exp_log_tables.h"
#include "frame/elementary/to_float.h"

namespace zolm::elementary {

namespace exp_detail {

// The reduction x = n ln2/1024 + r, r = r1 - dn with r1 exact.
struct Reduced {
  int n;
  double r1, dn, r;
};

inline Reduced reduce(double x) {
  constexpr double kShift = 0x1.8p52;  // adding it rounds to an integer
  const double t = x * tables::kExpInvLn2N + kShift;
  const int n = static_cast<int32_t>(static_cast<uint32_t>(bits(t)));
  const double kd = t - kShift;
  const double r1 = x - kd * tables::kExpLn2NHi;  // exact: kd * hi exact, then Sterbenz
  const double dn = kd * tables::kExpLn2NLo;
  return {n, r1, dn, r1 - dn};
}

// The accurate path, and every argument outside the fast path's interval.
double exp_slow(double x);

// The float result from the double one, or from the accurate path near a
// midpoint between floats and outside the float fast path's interval.
float exp_float_slow(float x);

}  // namespace exp_detail

inline double exp(double x) {
  // The fast path's interval (-708, 709.78) as |x - 0.89| < 708.89: there
  // e^x and 2^k hi are normal and finite.
  if (!(std::fabs(x - 0.89) < 708.89)) return exp_detail::exp_slow(x);
  const exp_detail::Reduced d = exp_detail::reduce(x);
  const double r = d.r, r2 = r * r;
  const double p = r + r2 * (0.5 + r * (1.0 / 6 + r * (1.0 / 24)));
  const tables::ExpEntry& t = tables::kExp[d.n & 1023];
  const double s = t.lo + t.hi * p;
  // T + s is within 2^-61.9 T of e^x / 2^k: where T + s - e and T + s + e,
  // e = 2^-61 T, round alike, e^x / 2^k rounds so too (rounding is
  // monotonic; e also covers the rounding of s -+ e).
  const double e = t.hi * 0x1p-61;
  const double lower = t.hi + (s - e), upper = t.hi + (s + e);
  if (lower != upper) return exp_detail::exp_slow(x);
  return from_bits(bits(upper) + (static_cast<uint64_t>(d.n >> 10) << 52));  // 2^k (T + s)
}

// e^x rounded once to float (see exp.cpp for the error bound).
inline float exp(float x) {
  // The interval (-87.33, 88.72), where e^x is a normal float below the
  // overflow midpoint, as |x - 0.695| < 88.025.
  const double d = x;
  if (!(std::fabs(d - 0.695) < 88.025)) return exp_detail::exp_float_slow(x);
  constexpr double kShift = 0x1.8p52;
  constexpr double kLn2N = tables::kExpLn2NHi + tables::kExpLn2NLo;  // ln2/1024 rounded
  const double t = d * tables::kExpInvLn2N + kShift;
  const int n = static_cast<int32_t>(static_cast<uint32_t>(bits(t)));
  const double kd = t - kShift;
  const double r = d - kd * kLn2N;  // within 2^-46 of x - kd ln2/1024
  const double tj = tables::kExp[n & 1023].hi;
  const double y = tj + tj * (r + r * r * 0.5);  // within 2^-37 of e^x / 2^k (relative)
  // 2^-37 relative is less than 2^16 places of y (the scaling by 2^k below
  // keeps the places).
  if (near_float_midpoint(y, (uint64_t{1} << 16) + 2)) return exp_detail::exp_float_slow(x);
  return static_cast<float>(from_bits(bits(y) + (static_cast<uint64_t>(n >> 10) << 52)));
}

}  // namespace zolm::elementary

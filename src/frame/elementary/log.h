// The library's own natural logarithm, in double and in single precision:
// the same bits on every IEEE-754 machine, as only + - * / and exact splits
// are used (no FMA, no wider format, no platform libm).  The fast paths of
// the double and of the float are inline here; log.cpp describes the methods
// and their accuracy.
#pragma once

#include <bit>
#include <cstdint>

#include "frame/elementary/exact.h"
#include "frame/elementary/exp_log_tables.h"
#include "frame/elementary/to_float.h"

namespace zolm::elementary {

namespace log_detail {

// x = 2^e m, r = m c - 1 exactly, E = e ln2 - ln c = eh + el.
struct Reduced {
  double r, eh, el;
};

// hx: the bits of a positive normal double; x = 2^-shift (hx's value).
inline Reduced reduce(uint64_t hx, double shift) {
  constexpr uint64_t kLow43 = (uint64_t{1} << 43) - 1;
  // e, and the integer of m's 43 low fraction bits, as doubles exactly (one
  // conversion instruction each in both builds).
  const double de = static_cast<double>(static_cast<int32_t>(hx >> 52) - 1023) - shift;
  const tables::LogEntry& t = tables::kLog[(hx >> 43) & 511];
  const double rest = static_cast<double>(static_cast<int64_t>(hx & kLow43));  // (m - 1 - j/512) 2^52
  const double r = t.a + rest * t.c52;                                         // exact
  return {r, de * tables::kLogLn2Hi + t.hi, de * tables::kLogLn2Lo + t.lo};   // eh exact
}

// 0, subnormal, negative and non-finite arguments (subnormals by the
// accurate path).
double log_slow(double x);

// The float result from the double one, or from the accurate path near a
// midpoint between floats; also 0, negative and non-finite arguments.
float log_float_slow(float x);

// Arguments in [7/8, 73/64), where |ln x| may be below 1/8.
inline bool near_one(uint64_t hx) {
  constexpr uint64_t kLo = 0x3fec000000000000, kHi = 0x3ff2400000000000;  // 0.875, 1.140625
  return hx - kLo < kHi - kLo;
}

}  // namespace log_detail

inline double log(double x) {
  const uint64_t hx = bits(x);
  if ((hx >> 52) - 1 >= 2046) return log_detail::log_slow(x);  // sign, or exponent field 0 or 2047
  const log_detail::Reduced d = log_detail::reduce(hx, 0.0);
  const double r = d.r, r2 = r * r, r4 = r2 * r2;
  // -r^2/2 + r^3 q(r) in Estrin's order (short dependency chains)
  constexpr const double* q = tables::kLogQ;
  const double p2 = r2 * (-0.5 + r * q[0]), p4 = r4 * ((q[1] + r * q[2]) + r2 * q[3]);
  if (log_detail::near_one(hx)) {
    // E_hi + r as an exact fast two-sum, the polynomial's halves added to the
    // small terms as they are ready: within 2^-59 of ln x (relative), so
    // rounded at most 0.5 + 2^-6 of a place off.
    const Pair s = fast_two_sum(d.eh, r);
    return s.hi + (((s.lo + d.el) + p2) + p4);
  }
  // |ln x| >= 1/8, so a place of ln x is at least 2^-55, and r + (E_lo + the
  // polynomial) is rounded once, to within 2^-62 (|r| <= 2^-9): with the
  // polynomial's error, at most 0.5 + 2^-7 of a place off.  The two-sum's
  // three additions are left out here.
  return d.eh + (r + (d.el + (p2 + p4)));
}

// ln x rounded once to float (see log.cpp for the error bound).
inline float log(float x) {
  const uint32_t ux = std::bit_cast<uint32_t>(x);
  // subnormal, 0, negative, inf and NaN
  if (ux - 0x00800000u >= 0x7f000000u) return log_detail::log_float_slow(x);
  const tables::LogEntry& t = tables::kLog[(ux >> 14) & 511];
  // r = m c - 1 exactly, from m's 14 low fraction bits as in the double
  const double r = t.a + static_cast<double>(static_cast<int64_t>(ux & 0x3fffu) << 29) * t.c52;
  const double e = static_cast<int32_t>(ux >> 23) - 127;
  constexpr double kLn2 = tables::kLogLn2Hi + tables::kLogLn2Lo;  // rounded
  const double big = e * kLn2 + (t.hi + t.lo);                    // e ln2 - ln c, 0 near 1
  const double p = r * r * (-0.5 + r * (1.0 / 3 + r * -0.25));  // ln(1 + r) - r to 2^-47.3
  const double y = big + (r + p);  // within 2^-37.2 of ln x (relative)
  // 2^-37.2 relative is less than 2^16 places of y.
  if (near_float_midpoint(y, (uint64_t{1} << 16) + 2)) return log_detail::log_float_slow(x);
  return static_cast<float>(y);
}

}  // namespace zolm::elementary

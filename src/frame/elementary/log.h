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

// a + N c52 = m c - 1 exactly, N < 2^43 the integer of m's 43 low fraction
// bits: natively with one 64-bit conversion; where SSE2 converts only 32-bit
// integers (the i686 build, which would take the 64-bit one through the x87
// unit), N's upper 21 and lower 22 bits apart, each partial sum exact
// (m c - 1 with m cut to 30 fraction bits is a multiple of 2^-40 below 2^-9).
inline double reduced(uint64_t n, double a, double c52) {
#if defined(__i386__) || defined(_M_IX86)
  const double hi = static_cast<double>(static_cast<int32_t>(n >> 22));
  const double lo = static_cast<double>(static_cast<int32_t>(n & ((uint64_t{1} << 22) - 1)));
  return (a + hi * (c52 * 0x1p22)) + lo * c52;
#else
  return a + static_cast<double>(static_cast<int64_t>(n)) * c52;
#endif
}

// hx: the bits of a positive normal double; x = 2^-shift (hx's value).
inline Reduced reduce(uint64_t hx, double shift) {
  constexpr uint64_t kLow43 = (uint64_t{1} << 43) - 1;
  const double de = static_cast<double>(static_cast<int32_t>(hx >> 52) - 1023) - shift;  // e, exactly
  const tables::LogEntry& t = tables::kLog[(hx >> 43) & 511];
  const double r = reduced(hx & kLow43, t.a, t.c52);
  return {r, de * tables::kLogLn2Hi + t.hi, de * tables::kLogLn2Lo + t.lo};  // eh exact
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
  // polynomial's error, at most 0.5 + 2^-7 of a place off (0.5039 measured).
  // The two-sum's three additions are left out here.
  return d.eh + (r + (d.el + (p2 + p4)));
}

// ln x rounded once to float (see log.cpp for the error bound).
inline float log(float x) {
  const uint32_t ux = std::bit_cast<uint32_t>(x);
  // subnormal, 0, negative, inf and NaN
  if (ux - 0x00800000u >= 0x7f000000u) return log_detail::log_float_slow(x);
  const tables::LogEntry& t = tables::kLog[(ux >> 14) & 511];
  // r = m c - 1 exactly: m's 14 low fraction bits times c 2^-23, exact
  const double r = t.a + static_cast<double>(static_cast<int32_t>(ux & 0x3fffu)) * (t.c52 * 0x1p29);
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

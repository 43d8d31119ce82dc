// ln x: x = 2^e m with 1 <= m < 2; c = c_j from a table indexed by the
// leading 9 bits j of m's fraction has 10 significant bits and |m c - 1| <=
// 2^-9, so r = m c - 1 is exact in a double: r = a_j + (m - 1 - j/512) c
// with a_j = (1 + j/512) c - 1 from the table, the product of the 43-bit
// rest of m and c exact, and the sum exact.
// Then
//   ln x = E + ln(1 + r),   E = e ln2 - ln c,
// with ln2 and -ln c as hi + lo, the hi parts multiples of 2^-42 so that
// E_hi = e ln2_hi - ln c_hi is exact.  Near x = 1 the table gives c = 1
// (above) and c = 1/2 with e = -1 (below), so E is exactly 0 there and the
// relative error stays small.  E_hi + r is an exact fast two-sum (the table
// generator checks that E_hi is 0 or of at least r's binade).
//
// Fast path (positive normal x): ln(1 + r) = r - r^2/2 + r^3 (1/3 - r/4 +
// r^2/5 - r^3/6 + r^4/7) (Taylor; the first omitted term r^8/8 is below
// 2^-64 of the result), the sum carried as hi + lo, within 2^-60 (relative)
// of the truth.  When hi + lo lies so near a midpoint between doubles that
// this could change the rounding (about 1.5 % of arguments), and for
// subnormal x, the accurate path decides.
//
// Accurate path: as above with r^2/2 exact (Dekker's product) and the
// series to r^8 (first omitted term below 2^-72): about 2^-68 relative
// error before the one final rounding.
//
// Accuracy against mpmath (tools/frame_elementary_accuracy.py, 10^6 random
// arguments over every binade, on [1/2, 2] and near 1, and special and hard
// cases): largest error 0.5000 ulp, 100 % correctly rounded; log(float)
// correctly rounded for every float argument.  Speed
// (bench/frame_exp_log_bench.cpp, one run beside glibc's log): see the table
// in the bench's header comment.
#include "frame/elementary/log.h"

#include <cstdint>
#include <limits>

#include "frame/elementary/exact.h"
#include "frame/elementary/exp_log_tables.h"
#include "frame/elementary/to_float.h"

namespace zolm::elementary {
namespace {

constexpr uint64_t kFraction = (uint64_t{1} << 52) - 1;
constexpr uint64_t kOneBits = uint64_t{1023} << 52;
constexpr uint64_t kLow43 = (uint64_t{1} << 43) - 1;
constexpr uint64_t kTwo52Bits = uint64_t{0x433} << 52;  // 2^52
constexpr uint64_t kMinNormal = uint64_t{1} << 52;
constexpr uint64_t kInfBits = uint64_t{2047} << 52;
// The fast path's hi + lo is within 2^-60 hi of ln x, less than 2^-6 of
// half a place: its rounding is the correct one when hi + lo (1 + 2^-6)
// rounds to hi too.
constexpr double kRoundingTest = 1.0 + 0x1p-6;

// x = 2^e m, r = m c - 1 exactly, E = e ln2 - ln c = eh + el.
struct Reduced {
  double r, eh, el;
};

// hx: the bits of a positive normal double; x = 2^-shift (hx's value).
inline Reduced reduce(uint64_t hx, double shift) {
  // e as a double: 2^52 + (hx >> 52) from the bits, minus 2^52 + 1023.
  const double de = (from_bits(kTwo52Bits | (hx >> 52)) - (0x1p52 + 1023.0)) - shift;
  const tables::LogEntry& t = tables::kLog[(hx >> 43) & 511];
  const double rest = from_bits((hx & kLow43) | kOneBits) - 1.0;  // m - 1 - j/512, exact
  const double r = t.a + rest * t.c;                                // exact
  return {r, de * tables::kLogLn2Hi + t.hi, de * tables::kLogLn2Lo + t.lo};  // eh exact
}

// The accurate path's ln x = hi + lo before the final rounding, x positive
// and finite.
inline Pair parts(double x) {
  uint64_t hx = bits(x);
  double shift = 0.0;
  if (hx < kMinNormal) {
    hx = bits(x * 0x1p54);  // subnormal: scaled up exactly
    shift = 54.0;
  }
  const Reduced d = reduce(hx, shift);
  const double r = d.r;
  const Pair r2 = two_prod(r, r);
  const double p = r * r2.hi *
                   (1.0 / 3 + r * (-0.25 + r * (0.2 + r * (-1.0 / 6 + r * (1.0 / 7 + r * -0.125)))));
  const Pair a = fast_two_sum(r, -0.5 * r2.hi);
  const Pair b = two_sum(d.eh, a.hi);
  return {b.hi, b.lo + a.lo + (d.el - 0.5 * r2.lo + p)};
}

double log_accurate(double x) {
  const Pair p = parts(x);
  return p.hi + p.lo;
}

// 0, subnormal, +inf, NaN or negative.
double log_edge(double x) {
  if (x == 0.0) return -std::numeric_limits<double>::infinity();
  if (x < 0.0) return std::numeric_limits<double>::quiet_NaN();      // -inf too
  if (!(x < std::numeric_limits<double>::infinity())) return x + x;  // +inf; NaN quieted
  return log_accurate(x);
}

}  // namespace

double log(double x) {
  const uint64_t hx = bits(x);
  if (hx - kMinNormal >= kInfBits - kMinNormal) return log_edge(x);
  const Reduced d = reduce(hx, 0.0);
  const double r = d.r, r2 = r * r;
  const Pair s = fast_two_sum(d.eh, r);
  const double p = r2 * (-0.5 + r * ((1.0 / 3 - r * 0.25) + r2 * ((0.2 - r * (1.0 / 6)) + r2 * (1.0 / 7))));
  const double t = s.lo + (d.el + p);
  const double hi = s.hi + t;
  const double lo = t - (hi - s.hi);
  if (hi + lo * kRoundingTest != hi) return log_accurate(x);
  return hi;
}

// Rounded to float from the accurate path's hi + lo, once.
float log(float x) {
  if (!(x > 0.0f && x < std::numeric_limits<float>::infinity()))
    return static_cast<float>(log(static_cast<double>(x)));
  const Pair p = parts(x);
  const Pair y = fast_two_sum(p.hi, p.lo);
  return to_float(y.hi, y.lo);
}

}  // namespace zolm::elementary

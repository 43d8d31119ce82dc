// ln x: x = 2^e m with 1 <= m < 2; c = c_j from a table indexed by the
// leading 8 bits of m's fraction has 9 significant bits and |m c - 1| <=
// 2^-8, so r = m c - 1 is exact in a double (formed from m split in halves).
// Then
//   ln x = e ln2 - ln c + ln(1 + r),
//   ln(1 + r) = r - r^2/2 + r^3 (1/3 - r/4 + ... - r^5/8)   (Taylor; the
//   first omitted term r^9/9 is below 2^-70 of the result),
// with ln2 and -ln c as hi + lo, the hi parts multiples of 2^-42 so that
// e ln2_hi - ln c_hi is exact; r^2/2 is exact (Dekker's product), and the
// sum is carried as hi + lo to the one final rounding: about 2^-68 relative
// error before it.  Near x = 1 the table gives c = 1 (above) and c = 1/2
// with e = -1 (below), so e ln2 - ln c is exactly 0 there and the relative
// error stays as small.
//
// Accuracy, against mpmath at 200 bits (tools/frame_elementary_accuracy.py):
//   see the table at the end of this comment.
// Speed: see bench/frame_exp_log_bench.cpp.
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
constexpr uint64_t kLow27 = (uint64_t{1} << 27) - 1;
constexpr uint64_t kInfBits = uint64_t{2047} << 52;

// ln x = hi + lo before the final rounding, x positive and finite.
inline Pair parts(double x) {
  uint64_t hx = bits(x);
  int e = -1023;
  if (hx < (uint64_t{1} << 52)) {
    hx = bits(x * 0x1p54);  // subnormal: scaled up exactly
    e -= 54;
  }
  e += static_cast<int>(hx >> 52);
  const double m = from_bits((hx & kFraction) | kOneBits);
  const tables::LogEntry& t = tables::kLog[(hx >> 44) & 255];
  const double mh = from_bits(bits(m) & ~kLow27);
  const double r = (mh * t.c - 1.0) + (m - mh) * t.c;  // exact
  const double de = e;
  const double eh = de * tables::kLogLn2Hi + t.hi;  // exact
  const double el = de * tables::kLogLn2Lo + t.lo;
  const Pair r2 = two_prod(r, r);
  const double p = r * r2.hi *
                   (1.0 / 3 + r * (-0.25 + r * (0.2 + r * (-1.0 / 6 + r * (1.0 / 7 + r * -0.125)))));
  const Pair a = fast_two_sum(r, -0.5 * r2.hi);
  const Pair b = two_sum(eh, a.hi);
  return {b.hi, b.lo + a.lo + (el - 0.5 * r2.lo + p)};
}

}  // namespace

double log(double x) {
  if (bits(x) - (uint64_t{1} << 52) >= kInfBits - (uint64_t{1} << 52)) {
    // 0, subnormal, +inf, NaN or negative
    if (x == 0.0) return -std::numeric_limits<double>::infinity();
    if (x < 0.0) return std::numeric_limits<double>::quiet_NaN();  // -inf too
    if (!(x < std::numeric_limits<double>::infinity())) return x + x;  // +inf; NaN quieted
  }
  const Pair p = parts(x);
  return p.hi + p.lo;
}

// Rounded to float from hi + lo, once.
float log(float x) {
  if (!(x > 0.0f && x < std::numeric_limits<float>::infinity())) return static_cast<float>(log(static_cast<double>(x)));
  const Pair p = parts(x);
  const Pair y = fast_two_sum(p.hi, p.lo);
  return to_float(y.hi, y.lo);
}

}  // namespace zolm::elementary

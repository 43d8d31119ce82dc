// ln x: x = 2^e m with 1 <= m < 2; c = c_j from a table indexed by the
// leading 9 bits j of m's fraction has 10 significant bits and |m c - 1| <=
// 2^-9, so r = m c - 1 is exact in a double: r = a_j + N c 2^-52, with N the
// integer of m's 43 low fraction bits (converted exactly), a_j = (1 + j/512)
// c - 1 and c 2^-52 from the table, the product exact, and the sum exact.
// Then
//   ln x = E + ln(1 + r),   E = e ln2 - ln c,
// with ln2 and -ln c as hi + lo, the hi parts multiples of 2^-42 so that
// E_hi = e ln2_hi - ln c_hi is exact.  Near x = 1 the table gives c = 1
// (above) and c = 1/2 with e = -1 (below), so E is exactly 0 there and the
// relative error stays small.
//
// Fast path (positive normal x, inline in log.h): ln(1 + r) = r - r^2/2 +
// r^3 q(r), q a cubic fitted to within 2^-59.8 of r on |r| <= 2^-9
// (tools/frame_elementary_exp_log.py).  On [7/8, 73/64), where ln x may be
// small, E_hi + r is an exact fast two-sum (the table generator checks that
// E_hi is 0 or of at least r's binade), and E_hi + r + [E_lo + the rest] is
// within 2^-59 (relative) of the truth before the one final rounding: at
// most 0.5 + 2^-6 of a place off.  Elsewhere |ln x| >= 1/8, a place of ln x
// is at least 2^-55, and E_hi + (r + [E_lo + the rest]) rounds the inner
// sum once, to within 2^-62: at most 0.5 + 2^-7 of a place off, for three
// additions fewer.  The range near 1 is kept narrow because the branch is
// unpredictable on arguments spread around 1: one twice as wide, [3/4,
// 21/16), cost half as much time again on random arguments in [1/2, 2].
//
// Accurate path (subnormal x, and the float result): r^2/2 exact (Dekker's
// product), the series to r^8 (first omitted term below 2^-72), the sum
// carried as hi + lo: about 2^-68 relative error before the final rounding.
//
// Float (log(float), inline in log.h): for positive normal floats, in
// double, with the same table: r = m c - 1 exactly as for doubles, E = e ln2
// - ln c as one double (exactly 0 where c = 2^e, near 1; elsewhere |ln x| >=
// 2^-10, and E is within 2^-52.5 of its value, or 2^-52 of ln x where e is
// not 0 or -1), ln(1 + r) = r - r^2/2 + r^3/3 - r^4/4 with an error below
// |r|^5/5 <= 2^-47.3: relative to ln x below 2^-38.3 where E = 0 and 2^-37.3
// elsewhere, so the double lies within 2^-37.2 of ln x, less than 2^16 of
// its places.  Where it lies farther than that from a midpoint between
// floats, its float rounding is ln x's; elsewhere (about 1 argument in
// 4000), and for subnormal floats, the double log rounded to float, where it
// lies more than two places from a midpoint, or the accurate path's hi + lo
// rounded once to float.
//
// Accuracy against mpmath (tools/frame_elementary_accuracy.py, 1,002,131
// arguments: 10^6 random bit patterns of positive doubles, on [1/2, 2] and
// near 1, plus special and hard cases): largest error 0.5057 ulp (near 1),
// correctly rounded 99.9815 % (185 arguments missed, nearly all with 1/8 <=
// |ln x| < ln 2).  log(float): correctly rounded for every float argument
// (checked exhaustively).
// Speed (bench/frame_exp_log_bench.cpp, native, beside glibc 2.36's log and
// logf; medians of 7 repetitions in one run, pinned to one core), per call:
//   log over 2^-1000 .. 2^1000         2.13 ns   glibc 1.98 ns   1.08x
//   log on [1/4, 4]                    2.13 ns   glibc 2.14 ns   0.99x
//   log on 65536 points of [1/2, 2]    2.21 ns   glibc 2.65 ns   0.83x
//   log(float)                         1.59 ns   glibc 1.40 ns   1.14x
// glibc's own time on the first set moves between about 1.85 and 2.5 ns
// from one run to the next; ours stays within 2.07-2.18 ns.  Converting m's
// low bits as an integer saved 7 %, leaving out the two-sum outside [7/8,
// 73/64) another 7 %.  In the i686 build (a summing loop under wine) log
// takes 3.4 ns, where the old reduction's 64-bit bit operations took 11.6.
#include "frame/elementary/log.h"

#include <cstdint>
#include <limits>

#include "frame/elementary/exact.h"
#include "frame/elementary/exp_log_tables.h"
#include "frame/elementary/to_float.h"

namespace zolm::elementary {
namespace {

constexpr uint64_t kMinNormal = uint64_t{1} << 52;

// The accurate path's ln x = hi + lo before the final rounding, x positive
// and finite.
inline Pair parts(double x) {
  uint64_t hx = bits(x);
  double shift = 0.0;
  if (hx < kMinNormal) {
    hx = bits(x * 0x1p54);  // subnormal: scaled up exactly
    shift = 54.0;
  }
  const log_detail::Reduced d = log_detail::reduce(hx, shift);
  const double r = d.r;
  const Pair r2 = two_prod(r, r);
  const double p = r * r2.hi *
                   (1.0 / 3 + r * (-0.25 + r * (0.2 + r * (-1.0 / 6 + r * (1.0 / 7 + r * -0.125)))));
  const Pair a = fast_two_sum(r, -0.5 * r2.hi);
  const Pair b = two_sum(d.eh, a.hi);
  return {b.hi, b.lo + a.lo + (d.el - 0.5 * r2.lo + p)};
}

}  // namespace

double log_detail::log_slow(double x) {
  if (x == 0.0) return -std::numeric_limits<double>::infinity();
  if (x < 0.0) return std::numeric_limits<double>::quiet_NaN();      // -inf too
  if (!(x < std::numeric_limits<double>::infinity())) return x + x;  // +inf; NaN quieted
  const Pair p = parts(x);
  return p.hi + p.lo;
}

// Float arguments the fast path leaves: the double result, within one place
// of ln x, rounded to float where it lies clear of a midpoint between floats
// (the results of finite positive floats are 0 or normal floats); else
// rounded to float from the accurate path's hi + lo, once.
float log_detail::log_float_slow(float x) {
  const double y = log(static_cast<double>(x));
  if (!(x > 0.0f && x < std::numeric_limits<float>::infinity()) || !near_float_midpoint(y, 2))
    return static_cast<float>(y);
  const Pair p = parts(x);
  const Pair v = fast_two_sum(p.hi, p.lo);
  return to_float(v.hi, v.lo);
}

}  // namespace zolm::elementary

// e^x: x = (1024 k + j) ln2/1024 + r with |r| <= ln2/2048 < 2^-11.5, so
// that e^x = 2^k 2^(j/1024) e^r, 2^(j/1024) = T + T_lo from a table.
//
// Fast path (-708 < x < 709.78, inline in exp.h): p = e^r - 1 = r + r^2
// (1/2 + r/6 + r^2/24) (Taylor; the first omitted term r^5/120 is below
// 2^-64), then e^x / 2^k = T + [T_lo + T p]; six roundings and omissions of
// at most 2^-64.5 each put it within 2^-61.9 (relative) of the truth.  Where
// the sum rounds differently with 2^-61 T added and taken off (about 0.4 %
// of arguments), and outside that interval, the accurate path decides.
//
// Accurate path: T = T_hi + T_mid with T_hi on 26 bits (Dekker's split),
// r = r_hi + r_lo with r_hi on 27 bits, so T_hi r_hi is exact, and
//   e^x / 2^k = T_hi + T_hi r_hi
//               + [T_hi (r_lo + q) + (T_mid + T_lo) (1 + r + q)],
//   q = e^r - 1 - r = r^2 (1/2 + r/6 + r^2/24 + r^3/120),
// the first two terms summed exactly: about 2^-74 relative error before the
// one final rounding.  Where that rounding is a tie of the computed terms
// (e^x for tiny x, near 1 + 2^-53), the rounding error of the bracket settles
// it.  Results in the subnormal range are rounded once, on the grid of
// 2^-1074, by adding them to 1 in units of 2^-1022.
//
// Float (exp(float), inline in exp.h): on (-87.33, 88.72), where e^x is a
// normal float, the same reduction in double with ln2/1024 as one double (r
// within 2^-46 of its value, as |k| < 2^17) and e^x / 2^k = T (1 + r +
// r^2/2), T = 2^(j/1024) rounded: the omitted r^3/6 is below 2^-37.2, so the
// double lies within 2^-37 (relative) of e^x / 2^k, less than 2^16 of its
// places.  Where it lies farther than that from a midpoint between floats,
// its float rounding is e^x's; elsewhere (about 1 argument in 4000) and
// outside the interval, the double exp rounded to float, where it lies more
// than two places from a midpoint, or the accurate path's hi + tail rounded
// once to float.
//
// Accuracy against mpmath (tools/frame_elementary_accuracy.py, 1,000,631
// arguments: 10^6 random over [-746, 710], log-uniform down to 2^-60 and in
// the subnormal range, plus special and hard cases): largest error 0.5000
// ulp, all correctly rounded.  exp(float): correctly rounded for every float
// argument (checked exhaustively).
// Speed (bench/frame_exp_log_bench.cpp, one native run beside glibc 2.36's
// exp and expf), per call:
//   exp on [-745, 709]   3.38 ns   glibc 3.27 ns   1.03x
//   exp on [-10, 10]     2.66 ns   glibc 2.54 ns   1.05x
//   exp(float)           1.60 ns   glibc 1.41 ns   1.13x
#include "frame/elementary/exp.h"

#include <cstdint>

#include "frame/elementary/exact.h"
#include "frame/elementary/exp_log_tables.h"
#include "frame/elementary/to_float.h"

namespace zolm::elementary {
namespace {

// Beyond these e^x is +inf and +0; between them and ln(2^1024) and
// ln(2^-1075) the accurate path overflows or underflows as the rounding does.
constexpr double kOverflow = 709.79;
constexpr double kUnderflow = -746.0;
constexpr uint64_t kLow26 = (uint64_t{1} << 26) - 1;

// True when tail is half the gap from hi (positive, normal) to its
// neighbour on tail's side: hi + tail is then a tie, settled by the rounding
// error of tail.
inline bool is_half_gap(double hi, double tail) {
  const uint64_t e = bits(hi) & (uint64_t{2047} << 52);
  const uint64_t t = bits(tail);
  if (t == e - (uint64_t{53} << 52)) return true;  // +2^-53 of hi's binade
  const uint64_t below = (bits(hi) & ((uint64_t{1} << 52) - 1)) == 0 ? 54 : 53;
  return t == ((e - (below << 52)) | (uint64_t{1} << 63));
}

// hi + tail rounded as hi + (tail + err) would be exactly (tail a half gap).
inline double break_tie(double hi, double tail, double err) {
  if (err == 0.0) return hi + tail;
  return hi + ((err > 0.0) == (tail > 0.0) ? tail * (1.0 + 0x1p-52) : tail * (1.0 - 0x1p-53));
}

// The accurate path's e^x = 2^k (hi + tail) before the final rounding.
struct Parts {
  Pair s;  // T_hi + T_hi r_hi, exactly
  double rest, tail;
  int k;
};

inline Parts parts(double x) {
  const exp_detail::Reduced d = exp_detail::reduce(x);
  const double r = d.r;
  const double rh = from_bits(bits(d.r1) & ~kLow26);
  const double rl = (d.r1 - rh) - d.dn;
  const double q = r * r * (0.5 + r * (1.0 / 6 + r * (1.0 / 24 + r * (1.0 / 120))));
  const tables::ExpEntry& t = tables::kExp[d.n & 1023];
  const Pair th = split(t.hi);
  const Pair s = fast_two_sum(th.hi, th.hi * rh);
  const double rest = th.hi * (rl + q) + (th.lo + t.lo) * (1.0 + (r + q));
  return {s, rest, s.lo + rest, d.n >> 10};
}

// Every finite x >= kUnderflow below kOverflow.
double exp_accurate(double x) {
  const Parts p = parts(x);
  const int k = p.k;
  if (k > -1022) {
    double y = p.s.hi + p.tail;
    if (is_half_gap(p.s.hi, p.tail)) y = break_tie(p.s.hi, p.tail, two_sum(p.s.lo, p.rest).lo);
    return k < 1024 ? y * pow2(k) : y * pow2(k - 1) * 2.0;
  }
  // Perhaps subnormal: e^x = 2^-1022 u with u = (hi + tail) 2^(k + 1022).
  const double scale = pow2(k + 1022);
  const double uh = p.s.hi * scale, ul = p.tail * scale;  // exact scalings (normal range)
  if (uh + ul >= 1.0) return (uh + ul) * 0x1p-1022;
  // 1 + u rounded once on the grid of 2^-52, i.e. u 2^-1022 on that of 2^-1074.
  const Pair v = fast_two_sum(1.0, uh);
  const double w = v.hi + (v.lo + ul);
  return (w - 1.0) * 0x1p-1022;
}

}  // namespace

double exp_detail::exp_slow(double x) {
  if (!(x < kOverflow)) return x > 0.0 ? x * 0x1p1023 * 2.0 : x + x;  // +inf, overflow, NaN
  if (x < kUnderflow) return 0.0;                                       // -inf too
  return exp_accurate(x);
}

// Float arguments the fast path leaves: the double result, within one place
// of e^x, rounded to float where the results are normal floats and it lies
// clear of a midpoint between floats; else rounded to float from the
// accurate path's hi + tail, once, inside float's range (where 2^k scales
// both parts exactly); beyond it the double result is 0 or infinite in
// float, or rounds to that from far enough away.
float exp_detail::exp_float_slow(float x) {
  const double d = x;
  if (d > -87.0 && d < 88.0) {
    const double y = exp(d);
    if (!near_float_midpoint(y, 2)) return static_cast<float>(y);
  }
  if (!(d > -104.0 && d < 89.0)) return static_cast<float>(exp(d));
  const Parts p = parts(d);
  const Pair y = fast_two_sum(p.s.hi, p.tail);
  const double scale = pow2(p.k);
  return to_float(y.hi * scale, y.lo * scale);
}

}  // namespace zolm::elementary

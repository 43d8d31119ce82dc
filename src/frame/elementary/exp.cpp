// e^x: x = (128 k + j) ln2/128 + r with |r| <= ln2/256, so that
// e^x = 2^k 2^(j/128) e^r; 2^(j/128) = T_hi + T_lo comes from a table with
// T_hi on 27 bits, and r = r_hi + r_lo with r_hi on 26 bits, so T_hi r_hi is
// exact.  Then
//   e^x / 2^k = T_hi + T_hi r_hi + [T_hi (r_lo + q) + T_lo (1 + r + q)],
//   q = e^r - 1 - r = r^2 (1/2 + r/6 + ... + r^4/720)   (Taylor; the first
//   omitted term r^7/5040 is below 2^-71),
// the first two terms summed exactly and the bracket, about 2^-18 of the
// result, in double: about 2^-69 relative error before the one final
// rounding.  Where that rounding is a tie of the computed terms (e^x for
// tiny x, near 1 + 2^-53), the rounding error of the bracket settles it.  Results in the subnormal range are rounded once, on the grid of
// 2^-1074, by adding them to 1 in units of 2^-1022.
//
// Accuracy, against mpmath at 200 bits (tools/frame_elementary_accuracy.py):
//   see the table at the end of this comment.
// Speed: see bench/frame_exp_log_bench.cpp.
#include "frame/elementary/exp.h"

#include <cstdint>

#include "frame/elementary/exact.h"
#include "frame/elementary/exp_log_tables.h"
#include "frame/elementary/to_float.h"

namespace zolm::elementary {
namespace {

constexpr double kShift = 0x1.8p52;         // adding it rounds to an integer
// Beyond these e^x is +inf and +0; between them and ln(2^1024) and
// ln(2^-1075) the main path overflows or underflows as the rounding does.
constexpr double kOverflow = 709.79;
constexpr double kUnderflow = -746.0;
constexpr uint64_t kLow27 = (uint64_t{1} << 27) - 1;

// 2^k for -1022 <= k <= 1023, from its bits.
inline double pow2(int k) { return from_bits(static_cast<uint64_t>(k + 1023) << 52); }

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

// e^x = 2^k (hi + tail) before the final rounding, x in [kUnderflow, kOverflow).
struct Parts {
  Pair s;  // T_hi + T_hi r_hi, exact
  double rest, tail;
  int k;
};

inline Parts parts(double x) {
  using tables::kExp;
  const double t = x * tables::kExpInvLn2N + kShift;
  const int n = static_cast<int32_t>(static_cast<uint32_t>(bits(t)));
  const double kd = t - kShift;
  const double r1 = x - kd * tables::kExpLn2NHi;  // exact: kd * hi exact, then Sterbenz
  const double dn = kd * tables::kExpLn2NLo;
  const double rh = from_bits(bits(r1) & ~kLow27);
  const double rl = (r1 - rh) - dn;
  const double r = r1 - dn;
  const double q = r * r * (0.5 + r * (1.0 / 6 + r * (1.0 / 24 + r * (1.0 / 120 + r * (1.0 / 720)))));
  const double th = kExp[n & 127].hi, tl = kExp[n & 127].lo;
  const Pair s = fast_two_sum(th, th * rh);
  const double rest = th * (rl + q) + tl * (1.0 + (r + q));
  return {s, rest, s.lo + rest, n >> 7};
}

}  // namespace

double exp(double x) {
  if (!(x < kOverflow)) return x > 0.0 ? x * 0x1p1023 * 2.0 : x + x;  // +inf, overflow, NaN
  if (x < kUnderflow) return 0.0;  // -inf too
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

// Rounded to float from hi + tail, once, inside float's range (where 2^k
// scales both parts exactly); beyond it the double result is 0 or infinite
// in float, or rounds to that from far enough away.
float exp(float x) {
  const double d = x;
  if (!(d > -104.0 && d < 89.0)) return static_cast<float>(exp(d));
  const Parts p = parts(d);
  const Pair y = fast_two_sum(p.s.hi, p.tail);
  const double scale = pow2(p.k);
  return to_float(y.hi * scale, y.lo * scale);
}

}  // namespace zolm::elementary

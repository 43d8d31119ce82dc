// Reduction of a finite double modulo pi/128 for the sine and cosine:
// x = m pi/128 + t + 2 pi j for an integer j, |t| <= pi/256 (1 + 2^-40).
//
// Moderate arguments (|x| < 1.6e6, so m = nearest integer to x 128/pi is
// below 2^26): x - m pi/128 with pi/128 in three pieces, the first two of 27
// bits so that m times each is exact; x - m piece1 is exact as the two are
// within a factor 2 of each other (or m = 0), the next subtraction keeps its
// rounding error, and t carries 107 bits of pi/128 with an absolute error
// below 2^-85 (2^-105 for |x| < 8).  Next to a multiple of pi/2 (m a
// multiple of 64, the sine or cosine as small as t) a t below 2^-20 would
// show that error, and such x, like larger ones, take the long reduction
// modulo pi/2 of reduce.cpp, exact for every finite x, whose remainder is
// then reduced modulo pi/128 the same way.
#pragma once

#include "frame/elementary/exact.h"
#include "frame/elementary/trig_tables.h"

namespace zolm::elementary {

// x = quadrant pi/2 + (hi + lo) + 2 pi j, |hi + lo| <= pi/4 (1 + 2^-40), lo
// below half an ulp of hi, hi + lo within 2^-100 of its own size of the
// exact remainder.
struct Reduced {
  int quadrant;  // 0 .. 3
  double hi, lo;
};
Reduced reduce_half_pi_long(double x);

// t = t_hi + t_lo, lo below half an ulp of hi.
struct Reduced128 {
  int m;  // only m modulo 256 counts
  double t_hi, t_lo;
};

// hi + lo - m pi/128 for an integer m < 2^26 nearest (hi + lo) 128/pi.
inline Reduced128 minus_multiple(double hi, double lo, double m) {
  const double y1 = hi - m * trig::kPiOver128_1;  // exact
  const Pair a = two_sum(y1, -m * trig::kPiOver128_2);
  const Pair t = fast_two_sum(a.hi, (a.lo + lo) - m * trig::kPiOver128_3);
  return {static_cast<int>(m), t.hi, t.lo};
}

inline double nearest_integer(double v) {
  constexpr double kRound = 0x1.8p52;  // adding it rounds to an integer
  return (v + kRound) - kRound;
}

constexpr double kShortLimit = 1.6e6;  // |x| below: reduce_short applies

// The reduction of |x| < kShortLimit by pieces; false where x is too near a
// nonzero multiple of pi/2 for them.
inline bool reduce_short(double x, Reduced128& r) {
  constexpr double kTooClose = 0x1p-20;
  const double m = nearest_integer(x * trig::k128OverPi);
  r = minus_multiple(x, 0.0, m);
  return (r.m & 63) != 0 || r.t_hi >= kTooClose || r.t_hi <= -kTooClose || m == 0.0;
}

// The long reduction of any finite x.
inline Reduced128 reduce_long(double x) {
  const Reduced q = reduce_half_pi_long(x);
  Reduced128 r = minus_multiple(q.hi, q.lo, nearest_integer(q.hi * trig::k128OverPi));
  r.m += 64 * q.quadrant;
  return r;
}

}  // namespace zolm::elementary

// Error-free transformations of doubles: each returns a result and its
// rounding error exactly, using only + - * in round to nearest (no FMA, no
// wider format), so the pair is the same on every IEEE-754 double machine.
#pragma once

#include <bit>
#include <cstdint>

namespace zolm::elementary {

// hi + lo == a + b exactly, hi = fl(a + b).  Any a, b (no overflow).
struct Pair {
  double hi, lo;
};

inline Pair two_sum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  const double e = (a - (s - bb)) + (b - bb);
  return {s, e};
}

// As two_sum, valid when |a| >= |b| (or a == 0).
inline Pair fast_two_sum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a == hi + lo with hi holding the upper 26 bits of the significand, so that
// products of two halves are exact.  |a| < 2^995.
inline Pair split(double a) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double t = kSplitter * a;
  const double hi = t - (t - a);
  return {hi, a - hi};
}

// hi + lo == a * b exactly, hi = fl(a * b) (Dekker), barring over- and
// underflow.
inline Pair two_prod(double a, double b) {
  const double p = a * b;
  const Pair x = split(a), y = split(b);
  const double e = ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo;
  return {p, e};
}

// As two_prod, for a of at most 26 significant bits (only b is split).
inline Pair two_prod_short(double a, double b) {
  const double p = a * b;
  const Pair s = split(b);
  return {p, (a * s.hi - p) + a * s.lo};
}

// The bits of a double and back.
inline uint64_t bits(double x) { return std::bit_cast<uint64_t>(x); }
inline double from_bits(uint64_t b) { return std::bit_cast<double>(b); }

// 2^k for -1022 <= k <= 1023, from its bits.
inline double pow2(int k) { return from_bits(static_cast<uint64_t>(k + 1023) << 52); }

}  // namespace zolm::elementary

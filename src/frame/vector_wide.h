// Exact model of the sums of DDOT and DNRM2: every product and partial sum
// is rounded to a 53-bit significand (to nearest, ties to even) with an
// unbounded exponent, and only the final result is rounded to a double
// (where it may overflow or become subnormal).  Built from ordinary double
// arithmetic on scaled significands, so every build gives the same bits.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace zolm::frame {

// value = m * 2^e with 0.5 <= |m| < 1, or m = +-0 or non-finite (e = 0).
struct Wide {
  double m = 0.0;
  int e = 0;
};

// 2^k for -1022 <= k <= 1023.
inline double pow2(int k) { return std::bit_cast<double>(static_cast<uint64_t>(k + 1023) << 52); }

// Exact frexp of a finite non-zero double: x = m * 2^e, 0.5 <= |m| < 1.
inline Wide split(double x) {
  uint64_t b = std::bit_cast<uint64_t>(x);
  int be = static_cast<int>((b >> 52) & 0x7ff);
  int shift = 0;
  if (be == 0) {  // subnormal: scale into the normal range first (exact)
    b = std::bit_cast<uint64_t>(x * 0x1p54);
    be = static_cast<int>((b >> 52) & 0x7ff);
    shift = 54;
  }
  const uint64_t mb = (b & ~(uint64_t{0x7ff} << 52)) | (uint64_t{1022} << 52);
  return Wide{std::bit_cast<double>(mb), be - 1022 - shift};
}

inline bool special(double m) { return m == 0.0 || !std::isfinite(m); }

inline Wide normalise(double m, int e) {  // 0.25 <= |m| < 2
  const double a = std::fabs(m);
  if (a < 0.5) return Wide{m * 2.0, e - 1};
  if (a >= 1.0) return Wide{m * 0.5, e + 1};
  return Wide{m, e};
}

inline Wide wide(double x) { return special(x) ? Wide{x, 0} : split(x); }

inline Wide wide_mul(Wide a, Wide b) {
  if (special(a.m) || special(b.m)) return Wide{a.m * b.m, 0};
  return normalise(a.m * b.m, a.e + b.e);  // 0.25 <= |product| < 1, rounded once
}

inline Wide wide_add(Wide s, Wide t) {
  if (!std::isfinite(s.m) || !std::isfinite(t.m))
    return Wide{(std::isfinite(s.m) ? 0.0 : s.m) + (std::isfinite(t.m) ? 0.0 : t.m), 0};
  if (t.m == 0.0) return s.m == 0.0 ? Wide{s.m + t.m, 0} : s;
  if (s.m == 0.0) return t;
  const int d = t.e - s.e;
  // A term more than 60 binades below the other is under half its last
  // place and cannot be a tie: the larger one is the rounded sum.
  if (d > 60) return t;
  if (d < -60) return s;
  const int big = d > 0 ? t.e : s.e;
  const double r = s.m * pow2(s.e - big) + t.m * pow2(t.e - big);  // exact operands, one rounding
  if (r == 0.0) return Wide{r, 0};
  const Wide n = split(r);
  return Wide{n.m, n.e + big};
}

// The final rounding to a double.
inline double wide_to_double(Wide w) {
  if (special(w.m)) return w.m;
  if (w.e > 1024) return std::copysign(HUGE_VAL, w.m);
  if (w.e >= -1021) return (w.m * 2.0) * pow2(w.e - 1);  // exact
  if (w.e < -1080) return std::copysign(0.0, w.m);
  return (w.m * pow2(w.e + 1022)) * 0x1p-1022;  // one rounding into the subnormals
}

}  // namespace zolm::frame

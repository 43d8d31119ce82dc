// Exact helpers of the sine, cosine and arctangent beyond exact.h.
#pragma once

#include <cstdint>

#include "frame/elementary/exact.h"

namespace zolm::elementary {

// 2^k for -1022 <= k <= 1023, from its bits.
inline double pow2(int k) { return from_bits(static_cast<uint64_t>(k + 1023) << 52); }

// hi + lo == c * d exactly, for c of at most 26 significant bits (only d is
// split).
inline Pair two_prod_short(double c, double d) {
  const double p = c * d;
  const Pair s = split(d);
  return {p, (c * s.hi - p) + c * s.lo};
}

}  // namespace zolm::elementary

// Exact helpers of the sine, cosine and arctangent beyond exact.h.
#pragma once

#include <cstdint>

#include "frame/elementary/exact.h"

namespace zolm::elementary {

// hi + lo == c * d exactly, for c of at most 26 significant bits (only d is
// split).
inline Pair two_prod_short(double c, double d) {
  const double p = c * d;
  const Pair s = split(d);
  return {p, (c * s.hi - p) + c * s.lo};
}

}  // namespace zolm::elementary

// hi + lo rounded once to float: the float results of exp and log are
// rounded from their unrounded double-double values, so that a double result
// on a midpoint between floats does not round twice.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>

namespace zolm::elementary {

// |lo| <= half a place of hi; hi finite, within the float range or
// rounding to its ends.
inline float to_float(double hi, double lo) {
  const float f = static_cast<float>(hi);
  if (f - f != 0.0f) {  // overflowed; only the midpoint below 2^128 may round down
    const bool down = (hi < 0.0 ? -hi : hi) == 0x1.ffffffp127 && (lo < 0.0) == (hi > 0.0);
    return down ? std::numeric_limits<float>::max() * (hi > 0.0 ? 1.0f : -1.0f) : f;
  }
  const double d = hi - static_cast<double>(f);  // exact
  if (d == 0.0 || lo == 0.0) return f;
  // f's neighbour on hi's side; hi is a tie exactly when it lies halfway.
  const uint32_t b = std::bit_cast<uint32_t>(f);
  const bool away = (d > 0.0) == (f > 0.0 || (f == 0.0 && d > 0.0));
  const uint32_t nb = f == 0.0f ? (d > 0.0 ? 1u : 0x80000001u) : (away ? b + 1 : b - 1);
  const float g = std::bit_cast<float>(nb);
  if (2.0 * d != static_cast<double>(g) - static_cast<double>(f)) return f;
  return (lo > 0.0) == (d > 0.0) ? g : f;
}

// True when d (a double whose float rounding is a normal float) lies within
// `places` double places of a midpoint between floats: elsewhere rounding d
// to float rounds any value within that many places of d alike.
inline bool near_float_midpoint(double d, uint64_t places) {
  constexpr uint64_t kLow29 = (uint64_t{1} << 29) - 1, kHalf = uint64_t{1} << 28;
  return ((std::bit_cast<uint64_t>(d) - kHalf + places) & kLow29) <= 2 * places;
}

}  // namespace zolm::elementary

// Whether a value or every element of a vector is a finite number.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>

#include "frame/message.h"

namespace zolm {

// Blocks of 32 elements are tested two at a time with no branch per element
// (|v(i)| <= the largest double fails exactly for an infinity and a NaN),
// the rest one by one.
inline bool all_finite(std::ptrdiff_t n, const double* v) {
  using Lanes = double __attribute__((vector_size(16)));
  using Mask = long long __attribute__((vector_size(16)));
  constexpr double kMax = 1.7976931348623157e308;
  const Lanes big = {kMax, kMax};
  const Mask magnitude = {0x7fffffffffffffffLL, 0x7fffffffffffffffLL};
  std::ptrdiff_t i = 0;
  for (; i + 32 <= n; i += 32) {
    Mask ok = {-1, -1};
    for (std::ptrdiff_t j = i; j < i + 32; j += 2) {
      Mask x;
      std::memcpy(&x, v + j, sizeof x);
      ok &= reinterpret_cast<Lanes>(x & magnitude) <= big;
    }
    if (!(ok[0] & ok[1])) return false;
  }
  for (; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

// True when v is finite; otherwise posts m with v as D1, stored after the
// arguments `lead` when the text names the value (L{"AX"}: "%(L1) = %(D1)").
template <class... Lead>
bool finite_or_post(const Message& m, double v, Lead... lead) {
  if (std::isfinite(v)) return true;
  post(m, lead..., D{v});
  return false;
}

}  // namespace zolm

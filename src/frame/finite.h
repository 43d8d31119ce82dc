// Whether every element of a vector is a finite number.
#pragma once

#include <cmath>
#include <cstddef>

namespace zolm {

inline bool all_finite(std::ptrdiff_t n, const double* v) {
  for (std::ptrdiff_t i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

}  // namespace zolm

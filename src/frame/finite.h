// Whether a value or every element of a vector is a finite number.
#pragma once

#include <cmath>
#include <cstddef>

#include "frame/message.h"

namespace zolm {

inline bool all_finite(std::ptrdiff_t n, const double* v) {
  for (std::ptrdiff_t i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

// True when v is finite; otherwise posts m with v as D1.
inline bool finite_or_post(const Message& m, double v) {
  if (std::isfinite(v)) return true;
  post(m, D{v});
  return false;
}

}  // namespace zolm

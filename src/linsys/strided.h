// A strided vector of n elements with increment inc (never 0), counted from
// 1; with inc < 0 element 1 is the last in the array and the vector runs
// backwards, as the vector kernels take it.  Unit = true fixes the increment
// at 1 at compile time (the kernels' common case, for their inline loops).
#pragma once

#include <cstddef>

#include "frame/vector_stride.h"

namespace zolm {

template <class T, bool Unit = false>
class Strided {
 public:
  Strided(T* base, int n, int inc) : p_(base + frame::first_index(n, inc)), inc_(inc) {}

  T& operator()(std::ptrdiff_t i) const { return p_[(i - 1) * this->inc()]; }
  // Lowest address of elements i1 .. i2 (i1 <= i2): where the vector kernels
  // start the sub-vector with the same increment.
  T* span(std::ptrdiff_t i1, std::ptrdiff_t i2) const {
    return inc() > 0 ? &(*this)(i1) : &(*this)(i2);
  }
  std::ptrdiff_t inc() const {
    if constexpr (Unit) {
      return 1;
    } else {
      return inc_;
    }
  }

 private:
  T* p_;
  std::ptrdiff_t inc_;
};

}  // namespace zolm

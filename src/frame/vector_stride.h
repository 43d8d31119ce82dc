// Element addressing of the kernels that accept any increment: element i
// (1..n) is at (i-1)*inc for inc > 0, at (n-i)*|inc| for inc < 0 (the vector
// is read from the end), and at 0 for inc = 0.
#pragma once

#include <cstddef>

namespace zolm::frame {

// Position of element 1; each further element is inc positions on.
inline std::ptrdiff_t first_index(int n, int inc) {
  return inc < 0 ? static_cast<std::ptrdiff_t>(n - 1) * -static_cast<std::ptrdiff_t>(inc) : 0;
}

}  // namespace zolm::frame

// The plane problem of the Poisson host tests: u = x^3 y - x y^3 + x^2 +
// 0.5 y, of Laplacian 2 (arithmetic only, the same bits in both builds),
// and its boundary data.
#pragma once

#include <cstdint>

namespace cubic {

inline double u(double x, double y) { return x * x * x * y - x * y * y * y + x * x + 0.5 * y; }

// The data of side KSIDE of boundary type TYPE: u when Dirichlet (1), else
// u_x on sides 1 and 3, u_y on sides 2 and 4.
inline double side(int32_t type, int32_t kside, double x, double y) {
  if (type == 1) return u(x, y);
  if (kside % 2 == 1) return 3 * x * x * y - y * y * y + 2 * x;  // u_x
  return x * x * x - 3 * x * y * y + 0.5;                         // u_y
}

}  // namespace cubic

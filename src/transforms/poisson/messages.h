// Message texts that the rectangle and box solvers share (each routine's
// table keeps its own codes beside these texts).
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "frame/errors.h"

namespace zolm::poisson {

namespace text {
// The argument checks of the routines below the entries.
inline constexpr char kNx[] = "The number of grid lines NX = %(I1).  It must be at least 4.";
inline constexpr char kNy[] = "The number of grid lines NY = %(I1).  It must be at least 4.";
inline constexpr char kOrder[] = "The order of accuracy IORDER = %(I1).  It must be either 2 or 4.";
// The entry routines' size checks store lower-case argument kinds.
inline constexpr LowerKinds kNxOuter{kNx};
inline constexpr LowerKinds kNyOuter{kNy};
inline constexpr LowerKinds kOrderOuter{kOrder};
inline constexpr std::string_view kLdu =
    "The number of grid lines NX = %(I2) and the leading dimension of U is LDU = %(I1).  LDU "
    "cannot be less than NX.";
inline constexpr std::string_view kType =
    "The boundary condition type IBCTY(%(I2)) = %(I1).  It must be either 1, 2, or 3.";
inline constexpr std::string_view kPairX =
    "The argument IBCTY(1) = %(I1) and IBCTY(3) = %(I2).  If used, periodic boundary conditions "
    "must be specified on opposite sides of the domain.";
inline constexpr std::string_view kPairY =
    "The argument IBCTY(2) = %(I1) and IBCTY(4) = %(I2).  If used, periodic boundary conditions "
    "must be specified on opposite sides of the domain.";
inline constexpr std::string_view kBx =
    "The argument BX = %(d1) and AX = %(d2).  BX must be greater than AX.";
inline constexpr std::string_view kBy =
    "The argument BY = %(d1) and AY = %(d2).  BY must be greater than AY.";
// A bound or HCOEF that is not finite, named by argument L1.
inline constexpr std::string_view kNotFinite = "The argument %(L1) = %(d1).  It must be a finite number.";
}  // namespace text

// The first value of the host functions that is not finite, in the order of
// the calls: the function (RHSFN when kside is 0, else BCFN on side KSIDE),
// the value and the point.  The solvers test each value once and keep the
// values as returned.
struct FirstNotFinite {
  bool found = false;
  int32_t kside = 0;
  double value = 0.0;
  double at[3] = {0.0, 0.0, 0.0};
  // Returns v, noted with its function and point when it is the first value
  // that is not finite.
  double keep(double v, int32_t side, double x, double y, double z = 0.0) {
    if (found || std::isfinite(v)) return v;
    found = true;
    kside = side;
    value = v;
    at[0] = x;
    at[1] = y;
    at[2] = z;
    return v;
  }
  // Posts the value noted, if any, with the first dims (2 or 3) coordinates
  // of its point: rhs with (value, point), bc with (KSIDE, value, point).
  void post_first(const Message& rhs, const Message& bc, int dims) const {
    if (!found) return;
    const D v{value}, x{at[0]}, y{at[1]}, z{at[2]};
    if (dims == 2) {
      if (kside == 0) post(rhs, v, x, y);
      else post(bc, I{kside}, v, x, y);
    } else {
      if (kside == 0) post(rhs, v, x, y, z);
      else post(bc, I{kside}, v, x, y, z);
    }
  }
};

}  // namespace zolm::poisson

// Message texts that the rectangle and box solvers share (each routine's
// table keeps its own codes beside these texts).
#pragma once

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
// the calls: the function (RHSFN, or BCFN on side KSIDE), the value and the
// point.  The solvers test each value once and keep the values as returned.
struct FirstNotFinite {
  bool found = false;
  bool bcfn = false;
  int32_t kside = 0;
  double value = 0.0;
  double at[3] = {0.0, 0.0, 0.0};
  void note(double v, bool from_bcfn, int32_t side, double x, double y, double z = 0.0) {
    if (found) return;
    found = true;
    bcfn = from_bcfn;
    kside = side;
    value = v;
    at[0] = x;
    at[1] = y;
    at[2] = z;
  }
};

}  // namespace zolm::poisson

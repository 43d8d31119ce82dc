// Message texts that the rectangle and box solvers share (each routine's
// table keeps its own codes beside these texts).
#pragma once

#include <string_view>

#include "frame/errors.h"

namespace zolm::poisson {

namespace text {
// The entry routines' size checks store lower-case argument kinds.
inline constexpr std::string_view kNxOuter =
    "The number of grid lines NX = %(i1).  It must be at least 4.";
inline constexpr std::string_view kNyOuter =
    "The number of grid lines NY = %(i1).  It must be at least 4.";
inline constexpr std::string_view kOrderOuter =
    "The order of accuracy IORDER = %(i1).  It must be either 2 or 4.";
// The argument checks of the routines below them.
inline constexpr std::string_view kNx =
    "The number of grid lines NX = %(I1).  It must be at least 4.";
inline constexpr std::string_view kNy =
    "The number of grid lines NY = %(I1).  It must be at least 4.";
inline constexpr std::string_view kOrder =
    "The order of accuracy IORDER = %(I1).  It must be either 2 or 4.";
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
}  // namespace text

}  // namespace zolm::poisson

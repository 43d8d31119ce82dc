// Length and work-array checks of the transforms.  The transforms push their
// names only to report: each check posts under the routine's name
// (post_as), with N as argument I1.
#pragma once

#include <string_view>

#include "frame/errors.h"

namespace zolm::fft {

inline constexpr Message kNeedOne{5, 1,
                                  "The length of the sequence N = %(I1).  It must be at least 1."};
inline constexpr Message kNeedTwo{5, 1,
                                  "The length of the sequence N = %(I1).  It must be greater than 1."};
inline constexpr Message kTooManyFactors{
    5, 2, "The length of the sequence N = %(I1) has more than 13 factors."};
inline constexpr Message kWrongTable{
    5, 2, "The work array WTAB was not initialised for the length N = %(I1)."};

// True when n >= least; otherwise reports kNeedOne / kNeedTwo.
bool length_ok(std::string_view routine, int n, int least);

// True when the factor table at ifac belongs to the length len; otherwise
// reports kWrongTable with the routine's own N.
bool table_ok(std::string_view routine, int n, int len, const double* ifac);

}  // namespace zolm::fft

// Process-wide state of the special functions and the spline routines: the
// interval search's last answer, which the next search starts from.  (The
// term counts and bounds of the functions are constants, each computed once
// from the machine constants by its own function.)
#pragma once

#include <cstdint>

namespace zolm::special {

struct FunctionState {
  // dbrklc: the interval that the last search returned; the next search
  // starts from it (shared by every caller).
  int32_t brklc_left = 1;
};

inline FunctionState functions;

}  // namespace zolm::special

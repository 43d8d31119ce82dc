// Process-wide state of the spline routines.
#pragma once

#include <cstdint>

namespace zolm {

struct SplineState {
  // The interval that the last interval search returned; the next search
  // starts from it.  Shared by every caller of dbrklc.
  int32_t brklc_left = 1;
};

SplineState& spline_state();

}  // namespace zolm

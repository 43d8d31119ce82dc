/*
 * Gives every caller the same object, built on the first call.
 */
#include "specfun/spline_state.h"

namespace zolm {

SplineState& spline_state() {
  static SplineState state;
  return state;
}

}  // namespace zolm

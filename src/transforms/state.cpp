/*
 * Holds one state object, built on first call and shared afterwards.
 */
#include "transforms/state.h"

namespace zolm::fft {

TransformState& transform_state() {
  static TransformState state;
  return state;
}

}  // namespace zolm::fft

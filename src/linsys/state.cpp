/*
 * Hands out one LinsysState, constructed on the first call and shared by reference.
 */
#include "linsys/state.h"

namespace zolm::linsys {

LinsysState& state() {
  static LinsysState s;
  return s;
}

}  // namespace zolm::linsys

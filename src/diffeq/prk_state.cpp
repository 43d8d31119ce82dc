/*
 * Hands every caller the same PrkState object.
 */
#include "diffeq/prk_state.h"

namespace zolm {

PrkState& prk_state() {
  // Built on the first call, then kept until exit.
  static PrkState state;
  return state;
}

}  // namespace zolm

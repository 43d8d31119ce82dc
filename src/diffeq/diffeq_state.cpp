// Process-wide state of the differential-equation solvers, in one place: the
// error-norm pair that every solver shares and the Runge-Kutta-Verner run.
// Each part is reached through its own accessor.
#include "diffeq/ivnorm.h"
#include "diffeq/prk_state.h"

namespace zolm {
namespace {

struct DiffeqState {
  IvnCom ivncom;
  PrkState prk;
};

DiffeqState& diffeq_state() {
  static DiffeqState state;
  return state;
}

}  // namespace

IvnCom& ivncom() { return diffeq_state().ivncom; }
PrkState& prk_state() { return diffeq_state().prk; }

}  // namespace zolm

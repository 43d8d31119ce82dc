// Process-wide state of the differential-equation solvers, in one place: the
// error-norm pair that every solver shares, the Runge-Kutta-Verner run and
// the Runge-Kutta pair suite.
// Each part is reached through its own accessor.
#include "diffeq/ivnorm.h"
#include "diffeq/mrk_state.h"
#include "diffeq/prk_state.h"

namespace zolm {
namespace {

struct DiffeqState {
  IvnCom ivncom;
  PrkState prk;
  MrkState mrk;
};

DiffeqState& diffeq_state() {
  static DiffeqState state;
  return state;
}

}  // namespace

IvnCom& ivncom() { return diffeq_state().ivncom; }
PrkState& prk_state() { return diffeq_state().prk; }
MrkState& mrk_state() { return diffeq_state().mrk; }

}  // namespace zolm

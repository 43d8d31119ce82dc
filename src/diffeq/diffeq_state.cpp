// Process-wide state of the differential-equation solvers, in one place: the
// error-norm pair that every solver shares, the Runge-Kutta-Verner run, the
// Runge-Kutta pair suite, the block PAGCOM of the Adams/BDF integrator,
// F_DIVPAG's run on it and the method of lines.
// Each part is reached through its own accessor.
#include "diffeq/divpag.h"
#include "diffeq/ivnorm.h"
#include "diffeq/mrk_state.h"
#include "diffeq/pag.h"
#include "diffeq/mol_state.h"
#include "diffeq/prk_state.h"

namespace zolm {
namespace {

struct DiffeqState {
  IvnCom ivncom;
  PrkState prk;
  MrkState mrk;
  PagCom pagcom;
  DivpagState divpag;
  MolState mol;
};

DiffeqState& diffeq_state() {
  static DiffeqState state;
  return state;
}

}  // namespace

IvnCom& ivncom() { return diffeq_state().ivncom; }
PrkState& prk_state() { return diffeq_state().prk; }
MrkState& mrk_state() { return diffeq_state().mrk; }
PagCom& pagcom() { return diffeq_state().pagcom; }
DivpagState& divpag_state() { return diffeq_state().divpag; }
MolState& mol_state() { return diffeq_state().mol; }

bool divpag_run_open() { return diffeq_state().divpag.held(); }
bool mol_run_open() { return diffeq_state().mol.initialised == 1; }

}  // namespace zolm

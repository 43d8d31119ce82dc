// The time integration of the method of lines (DM3LCH with its stepper
// DMLSTP): the Adams and backward-differentiation driver and stepper run on
// the semi-discrete system A y' = F(t, y), with the method of lines' own
// saved variables and messages.
#pragma once

#include <cstdint>

#include "diffeq/mol/mol.h"
#include "diffeq/mol/mol_state.h"

namespace zolm::mol {

// One call of the run: IDO 1 (after the set-up), 2, 4 to 7.  The state
// vector, the history and the matrix A live in the parts of wk; t is the
// host's T, param the run's copy of the 50 option values.  False when a
// start was refused before the driver took it up.
bool dm3lch(pag::PagMemory& mem, int32_t* ido, const Problem& p, const Partition& part, double* t,
            double tend, double tol, double* param, double* wk, int32_t* iwk);

}  // namespace zolm::mol

// The two entry points of the method of lines, below their exports:
// DMOLCH holds the work arrays of a run and restores the host's options
// after it; dM2LCH takes the caller's work arrays WK (see mol::partition)
// and IWK (N integers).
#pragma once

#include <cstdint>

#include "zolm32.h"

namespace zolm::mol {

struct MolState;

// Both on the run state of the caller (the export passes the process's).
void dmolch(MolState& s, int32_t* ido, ZOLM_FCNPDE fcnpde, ZOLM_FCNBND fcnbnd,
            const int32_t* npdes, double* t, const double* tend, const int32_t* nx,
            const double* xbreak, const double* tol, const double* hinit, double* y,
            const int32_t* ldy);
void dm2lch(MolState& s, int32_t* ido, ZOLM_FCNPDE fcnpde, ZOLM_FCNBND fcnbnd,
            const int32_t* npdes, double* t, const double* tend, const int32_t* nx,
            const double* xbreak, const double* tol, const double* hinit, double* y,
            const int32_t* ldy, double* wk, int32_t* iwk);

}  // namespace zolm::mol

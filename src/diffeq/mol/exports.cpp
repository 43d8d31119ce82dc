// Exports of the method of lines.
#include "diffeq/mol/mol_api.h"
#include "diffeq/mol/mol_state.h"
#include "frame/boundary.h"
#include "frame/export.h"

// Both entry points run on the one state object that mol_state() returns, so a run opened through
// either makes a start with IDO = 1 through the other be refused. They differ in who owns the work
// arrays: here dmolch obtains them at the start and releases them only in its own IDO = 3 call.
ZOLM_EXPORT void ZOLM_CALL F_DMOLCH(int32_t* ido, ZOLM_FCNPDE fcnpde, ZOLM_FCNBND fcnbnd,
                                    const int32_t* npdes, double* t, const double* tend,
                                    const int32_t* nx, const double* xbreak, const double* tol,
                                    const double* hinit, double* y, const int32_t* ldy) {
  zolm::frame::boundary("DMOLCH", [&] {
    zolm::mol::dmolch(zolm::mol::mol_state(), ido, fcnpde, fcnbnd, npdes, t, tend, nx, xbreak, tol,
                      hinit, y, ldy);
  });
}

// The state keeps only offsets into WK, so each continuing call must pass WK and IWK with their
// contents as the last call left them.
ZOLM_EXPORT void ZOLM_CALL F_DM2LCH(int32_t* ido, ZOLM_FCNPDE fcnpde, ZOLM_FCNBND fcnbnd,
                                    const int32_t* npdes, double* t, const double* tend,
                                    const int32_t* nx, const double* xbreak, const double* tol,
                                    const double* hinit, double* y, const int32_t* ldy,
                                    double* wk, int32_t* iwk) {
  zolm::frame::boundary("dM2LCH", [&] {
    zolm::mol::dm2lch(zolm::mol::mol_state(), ido, fcnpde, fcnbnd, npdes, t, tend, nx, xbreak, tol,
                      hinit, y, ldy, wk, iwk);
  });
}

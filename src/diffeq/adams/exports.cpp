// Export of the Adams and backward-differentiation solver.
#include "diffeq/adams/divpag.h"
#include "frame/boundary.h"
#include "frame/export.h"

// Each call works on the one state of divpag_state(), so later calls continue the run that IDO = 1
// opened, and the process holds one such run at a time.
ZOLM_EXPORT void ZOLM_CALL F_DIVPAG(int32_t* ido, const int32_t* neq, ZOLM_FCN fcn, ZOLM_FCNJ fcnj,
                                    const double* a, double* x, const double* xend,
                                    const double* tol, double* param, double* y) {
  zolm::frame::boundary("DIVPAG", [&] {
    zolm::pag::divpag(zolm::pag::divpag_state(), ido, neq, fcn, fcnj, a, x, xend, tol, param, y);
  });
}

// Export of the Runge-Kutta-Verner solver.
#include "diffeq/rkv/divprk.h"
#include "frame/export.h"

ZOLM_EXPORT void ZOLM_CALL F_DIVPRK(int32_t* ido, const int32_t* neq, ZOLM_FCN fcn, double* x,
                                    const double* xend, const double* tol, double* param,
                                    double* y) {
  zolm::frame::boundary("DIVPRK", [&] {
    // prk_state() returns one static object, so the run started with IDO = 1 is found again by the
    // calls that continue it.
    zolm::rkv::divprk(zolm::rkv::prk_state(), ido, neq, fcn, x, xend, tol, param, y);
  });
}

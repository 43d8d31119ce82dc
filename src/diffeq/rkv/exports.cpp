// Exports of the differential-equation solvers.
#include "diffeq/rkv/divprk.h"
#include "frame/export.h"

ZOLM_EXPORT void ZOLM_CALL F_DIVPRK(int32_t* ido, const int32_t* neq, ZOLM_FCN fcn, double* x,
                                    const double* xend, const double* tol, double* param,
                                    double* y) {
  zolm::frame::boundary("DIVPRK", [&] { zolm::rkv::divprk(ido, neq, fcn, x, xend, tol, param, y); });
}

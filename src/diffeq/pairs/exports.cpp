// Export of the Runge-Kutta pair suite.
#include "diffeq/pairs/divmrk.h"
#include "diffeq/pairs/mrk_state.h"
#include "frame/boundary.h"
#include "frame/export.h"

ZOLM_EXPORT void ZOLM_CALL F_DIVMRK(int32_t* ido, const int32_t* n, ZOLM_FCN fcn, double* t,
                                    const double* tend, double* y, double* yprime) {
  zolm::frame::boundary("divmrk", [&] {
    // One static state serves all calls, so the run opened with IDO = 1 is found again by the
    // calls that follow.
    zolm::mrk::divmrk(zolm::mrk::mrk_state(), ido, n, fcn, t, tend, y, yprime);
  });
}

// Export of the spline interpolation.
#include "frame/export.h"
#include "functions/spline.h"

// Runs the spline interpolation inside a named boundary call; both counts arrive by pointer and
// must not be null.
ZOLM_EXPORT void ZOLM_CALL F_DCSIEZ(const int32_t* ndata, const double* xdata, const double* fdata,
                                    const int32_t* n, const double* xvec, double* value) {
  zolm::frame::boundary("DCSIEZ", [&] { zolm::dcsiez(*ndata, xdata, fdata, *n, xvec, value); });
}

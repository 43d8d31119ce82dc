// Export of the two-dimensional Poisson/Helmholtz solver.
#include "frame/boundary.h"
#include "frame/export.h"
#include "transforms/poisson/plane.h"

// The scalars arrive by address and are read only inside the callable given to boundary; ibcty and
// u go on as pointers, so the solution is written straight into the caller's array with leading
// dimension ldu.
ZOLM_EXPORT void ZOLM_CALL F_DFPS2H(ZOLM_RHSFN2 rhsfn, ZOLM_BCFN2 bcfn, const double* hcoef,
                                    const int32_t* nx, const int32_t* ny, const double* ax,
                                    const double* bx, const double* ay, const double* by,
                                    const int32_t* ibcty, const int32_t* iorder, double* u,
                                    const int32_t* ldu) {
  zolm::frame::boundary("DFPS2H", [&] {
    zolm::poisson::dfps2h(rhsfn, bcfn, *hcoef, *nx, *ny, *ax, *bx, *ay, *by, ibcty, *iorder, u,
                          *ldu);
  });
}

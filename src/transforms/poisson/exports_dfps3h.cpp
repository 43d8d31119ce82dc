// Export of the three-dimensional Poisson/Helmholtz solver.
#include "frame/boundary.h"
#include "frame/export.h"
#include "transforms/poisson/box.h"

ZOLM_EXPORT void ZOLM_CALL F_DFPS3H(ZOLM_RHSFN3 rhsfn, ZOLM_BCFN3 bcfn, const double* hcoef,
                                    const int32_t* nx, const int32_t* ny, const int32_t* nz,
                                    const double* ax, const double* bx, const double* ay,
                                    const double* by, const double* az, const double* bz,
                                    const int32_t* ibcty, const int32_t* iorder, double* u,
                                    const int32_t* ldu, const int32_t* mdu) {
  // The callable captures by reference, so the pointer arguments are dereferenced when it runs,
  // not before boundary is entered. The host functions, ibcty and u pass through unchanged, while
  // sizes, bounds, hcoef and iorder become plain values for the solver.
  zolm::frame::boundary("DFPS3H", [&] {
    zolm::poisson::box::dfps3h(rhsfn, bcfn, *hcoef, *nx, *ny, *nz, *ax, *bx, *ay, *by, *az, *bz,
                               ibcty, *iorder, u, *ldu, *mdu);
  });
}

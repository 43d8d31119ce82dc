// Exports of the numerical derivative, the iterated two-dimensional
// quadrature and the box quadrature: thin forwards to the routines.
#include "frame/export.h"
#include "quadrature/dderiv.h"
#include "quadrature/dqand.h"
#include "quadrature/dtwodq.h"

// The derivative is the function's return value, so it travels back through boundary instead of
// through an output argument.
ZOLM_EXPORT double ZOLM_CALL F_DDERIV(ZOLM_F1 f, const int32_t* korder, const double* x,
                                      const double* bgstep, const double* tol) {
  return zolm::frame::boundary("DDERIV",
                               [&] { return zolm::quad::dderiv(f, *korder, *x, *bgstep, *tol); });
}

// g and h go through as function pointers, since the y limits must be evaluated anew at each outer
// x. The one irule serves both the outer and the inner integration.
ZOLM_EXPORT void ZOLM_CALL F_DTWODQ(ZOLM_F2 f, const double* a, const double* b, ZOLM_F1 g,
                                    ZOLM_F1 h, const double* errabs, const double* errrel,
                                    const int32_t* irule, double* result, double* esterr) {
  zolm::frame::boundary("DTWODQ", [&] {
    zolm::quad::dtwodq(f, *a, *b, g, h, *errabs, *errrel, *irule, *result, *esterr);
  });
}

// Here a and b are passed on as pointers, not dereferenced as in F_DTWODQ; only the scalars are
// read.
ZOLM_EXPORT void ZOLM_CALL F_DQAND(ZOLM_FN f, const int32_t* n, const double* a, const double* b,
                                   const double* errabs, const double* errrel,
                                   const int32_t* maxfcn, double* result, double* esterr) {
  zolm::frame::boundary("DQAND", [&] {
    zolm::quad::dqand(f, *n, a, b, *errabs, *errrel, *maxfcn, *result, *esterr);
  });
}

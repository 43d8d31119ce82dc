// Exports of the one-dimensional quadrature.
#include "frame/export.h"
#include "quadrature/quadrature_1d.h"

// Scalars are dereferenced inside the lambda, so those reads happen under boundary too. result and
// esterr are bound to the caller's own storage, which dqdags leaves untouched when its workspace
// is refused.
ZOLM_EXPORT void ZOLM_CALL F_DQDAGS(ZOLM_F1 f, const double* a, const double* b,
                                    const double* errabs, const double* errrel, double* result,
                                    double* esterr) {
  zolm::frame::boundary("DQDAGS",
                        [&] { zolm::quad::dqdags(f, *a, *b, *errabs, *errrel, *result, *esterr); });
}

// irule is handed on unchecked; dqdag does not test it either but passes it to dq2ag.
ZOLM_EXPORT void ZOLM_CALL F_DQDAG(ZOLM_F1 f, const double* a, const double* b,
                                   const double* errabs, const double* errrel, const int32_t* irule,
                                   double* result, double* esterr) {
  zolm::frame::boundary(
      "DQDAG", [&] { zolm::quad::dqdag(f, *a, *b, *errabs, *errrel, *irule, *result, *esterr); });
}

ZOLM_EXPORT void ZOLM_CALL F_DQDAGI(ZOLM_F1 f, const double* bound, const int32_t* interv,
                                    const double* errabs, const double* errrel, double* result,
                                    double* esterr) {
  zolm::frame::boundary("DQDAGI", [&] {
    zolm::quad::dqdagi(f, *bound, *interv, *errabs, *errrel, *result, *esterr);
  });
}

// brkpts stays a pointer because it is an array of break points, while npts is read here. With
// npts = -1, dqdagp posts its message and returns before using brkpts.
ZOLM_EXPORT void ZOLM_CALL F_DQDAGP(ZOLM_F1 f, const double* a, const double* b,
                                    const int32_t* npts, const double* brkpts, const double* errabs,
                                    const double* errrel, double* result, double* esterr) {
  zolm::frame::boundary("DQDAGP", [&] {
    zolm::quad::dqdagp(f, *a, *b, *npts, brkpts, *errabs, *errrel, *result, *esterr);
  });
}

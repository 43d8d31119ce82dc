// State of one iterated two-dimensional integration and its integrands: the
// outer integrand (G(x), H(x), then the inner integral, user-call switch
// off) and the inner one (F(x, y), switch on).
#pragma once

#include <cstdint>

#include "quadrature/gauss_kronrod.h"
#include "zolm32.h"

namespace zolm::quad {

struct Dt2Run {
  ZOLM_F2 f = nullptr;
  ZOLM_F1 g = nullptr;
  ZOLM_F1 h = nullptr;
  int32_t irule = 1;
  int32_t maxsub = 0;
  double length = 0.0;  // |B - A|, which scales the inner tolerances
  double epsabs = 0.0;  // the outer (halved) tolerances
  double epsrel = 0.0;
  double* wk = nullptr;     // inner lists: left, right, results, errors
  int32_t* iwk = nullptr;   // inner order list
  // Outputs of the most recent inner integration.
  double inner_result = 0.0;
  double inner_esterr = 0.0;
  int32_t inner_nfeval = 0;
  int32_t inner_nsubs = 0;
  int32_t inner_ier = 0;
  int32_t outer_ier = 0;
  // Each kind of inner outcome (limit, roundoff, degraded) is reported at
  // most once per call.
  bool latch_limit = false;
  bool latch_roundoff = false;
  bool latch_degraded = false;
};

// The outer integrand of run: at x, G(x), H(x) and the inner integral of
// F(x, y) for y from G(x) to H(x).
Integrand outer_integrand(Dt2Run& run);

// DT2INT: the inner integral at x over (gx, hx) with the tolerances of the
// outer level divided by |B - A| (both infinite when A = B).
double dt2int(Dt2Run& run, double x, double gx, double hx);

}  // namespace zolm::quad

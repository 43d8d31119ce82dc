// F_DIVPAG's solver: DIVPAG holds the seven work arrays of a run from its
// start (IDO = 1) to its end (IDO = 3) and calls dI2PAG, the driver of
// pag.h on F_DIVPAG's own driver and stepper states.
#pragma once

#include <cstdint>
#include <memory>

#include "diffeq/core/ivnorm.h"
#include "diffeq/adams/pag.h"
#include "zolm32.h"

namespace zolm::pag {

// F_DIVPAG's run: its memory and its work arrays.
struct DivpagState {
  PagMemory mem;
  // Work arrays of the open run and the NEQ they were sized for.
  std::unique_ptr<double[]> yh, ymax, error, save, fsave, wpw;
  std::unique_ptr<int32_t[]> ipvt;
  int32_t neq = 0;
  bool held() const { return yh || ymax || error || save || fsave || wpw || ipvt; }
};
DivpagState& divpag_state();

// On the caller's run state (the export passes the process's).
void divpag(DivpagState& s, int32_t* ido, const int32_t* neq, ZOLM_FCN fcn, ZOLM_FCNJ fcnj, const double* a,
            double* x, const double* xend, const double* tol, double* param, double* y);

// The driver on the run's memory and the arrays of pag.h, with the caller's
// error norm.
void di2pag(DivpagState& s, int32_t* ido, const int32_t* neq, ZOLM_FCN fcn, ZOLM_FCNJ fcnj, const double* a,
            double* x, const double* xend, const double* tol, double* param, double* y,
            const PagArrays& w, ode::VnormFn vnorm);

}  // namespace zolm::pag

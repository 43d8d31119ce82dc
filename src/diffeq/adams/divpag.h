// F_DIVPAG's solver: DIVPAG holds the seven work arrays of a run from its
// start (IDO = 1) to its end (IDO = 3) and calls dI2PAG, the driver of
// pag.h on the memory of F_DIVPAG's own run.
#pragma once

#include <cstdint>

#include "diffeq/core/ivnorm.h"
#include "diffeq/core/run_arrays.h"
#include "diffeq/adams/pag.h"
#include "zolm32.h"

namespace zolm::pag {

// F_DIVPAG's run: its memory and its work arrays.
struct DivpagState {
  PagMemory mem;
  // Work arrays of the open run, in the order obtained (YH, YMAX, ERROR,
  // SAVE, FSAVE, WPW, IPVT), with the NEQ they were sized for.
  ode::RunArrays<double, double, double, double, double, double, int32_t> arrays;
  bool held() const { return arrays.held(); }
  PagArrays work() const {
    const auto& a = arrays;
    return {a.get<0>(), a.get<1>(), a.get<2>(), a.get<3>(), a.get<4>(), a.get<5>(), a.get<6>()};
  }
};
DivpagState& divpag_state();

// DIVPAG's checks of a start (NEQ, the options that size the work arrays),
// posted at its level; false when one failed (divpag_checks.cpp).
bool divpag_size_checks(int32_t neq, const double* param);

// On the caller's run state (the export passes the process's).
void divpag(DivpagState& s, int32_t* ido, const int32_t* neq, ZOLM_FCN fcn, ZOLM_FCNJ fcnj,
            const double* a, double* x, const double* xend, const double* tol, double* param,
            double* y);

// The driver on the run's memory and the arrays of pag.h, with the caller's
// error norm.
void di2pag(DivpagState& s, int32_t* ido, const int32_t* neq, ZOLM_FCN fcn, ZOLM_FCNJ fcnj,
            const double* a, double* x, const double* xend, const double* tol, double* param,
            double* y, const PagArrays& w, ode::VnormFn vnorm);

}  // namespace zolm::pag

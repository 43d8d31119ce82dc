// The Runge-Kutta-Verner solver of orders 5 and 6 with its reverse-
// communication protocol (IDO 1 start, 2 continue, 3 end, 4/5/6 the host's
// answers to a consultation before and after each step).
#pragma once

#include <cstdint>

#include "diffeq/core/ivnorm.h"
#include "diffeq/core/ode_system.h"
#include "diffeq/rkv/prk_state.h"
#include "zolm32.h"

namespace zolm::rkv {

// Driver: checks IDO and NEQ, holds the work array from IDO = 1 to IDO = 3.
void divprk(PrkState& s, int32_t* ido, const int32_t* neq, ZOLM_FCN fcn, double* x,
            const double* xend, const double* tol, double* param, double* y);

// The integrator, on the caller's run state and system, with its error norm
// and work array of 10*NEQ doubles (K1..K8, YTEMP, YMAX).  Writes
// PARAM(31..35) on every return.
void di2prk(PrkState& s, const ode::OdeSystem& sys, int32_t* ido, const int32_t* neq, double* x,
            const double* xend, const double* tol, double* param, double* y, ode::VnormFn vnorm,
            double* wk);

}  // namespace zolm::rkv

// State of the Runge-Kutta-Verner solver, kept from call to call of one
// reverse-communication run (one problem per process).
#pragma once

#include <cstdint>

#include "diffeq/core/ivnorm.h"
#include "diffeq/core/run_arrays.h"

namespace zolm::rkv {

// What the next call of a run must set IDO to, after the last return.
enum class PrkNext : int {
  kContinue,     // 2 (or 3): after a return at XEND or an error
  kStepAnswer,   // 4 (or 3): after a return with 4 before a step
  kTrialAnswer,  // 5 or 6 (or 3): after a return with the trial solution
  kEndOnly,      // 3: the start failed its checks
};

struct PrkState {
  // Options of the run.
  double hmin = 0.0, hmax = 2.0, scale = 1.0;
  int32_t mxstep = 500, mxfcn = 0, intrp1 = 0, intrp2 = 0;
  ode::NormSettings norm;  // INORM and FLOOR of the error norm

  // Step control.
  double h = 0.0;       // magnitude of the next step
  double hsel = 0.0;    // H before the last step selection
  double htrial = 0.0;  // signed last trial step
  double xtrial = 0.0;  // last trial point
  double errest = 0.0;  // last scaled error estimate
  bool not_finite = false;  // the last trial's error vector, estimate or solution was not finite
  double xsave = 0.0;   // point of the last return at XEND
  bool atend = false;   // the last return was at XEND
  int32_t nstep = 0, nfcn = 0, nfail = 0;

  int32_t odeinit = 0;  // 1 from the start to the end of a run
  PrkNext next = PrkNext::kContinue;

  // Work array of DIVPRK (10*NEQ doubles), held from the start to the end
  // of a run, with the NEQ it was sized for.
  ode::RunArrays<double> arrays;
};

PrkState& prk_state();

}  // namespace zolm::rkv

// Routines of the Runge-Kutta pair suite below di2mrk: the set-up dI3MRK,
// the interval integrator dI4MRK, the new end point dI5MRK, the step
// integrator dI6MRK, the statistics dI7MRK, the trial step MRKSTP with its
// stage check MRKRND, the stiffness test MRKSTF, and the state table
// (MRKSTT, MRKHFL, MRKERR, MRKLNC).  None pushes a name: their messages
// belong to di2mrk.  Each works on the one suite state it is handed.
#pragma once

#include <cstdint>

#include "diffeq/core/ode_system.h"
#include "diffeq/pairs/mrk_state.h"
#include "zolm32.h"

namespace zolm::mrk {

// MRKSTT: with ask, state = 911 when any entry is 911, else the routine's
// entry; without ask, the routine's entry = state, and state -1 for the
// set-up resets every entry.
void mrkstt(MrkState& s, bool ask, MrkRoutine routine, int32_t& state);
// MRKHFL: reads (ask) or sets the hard-failure flag.
void mrkhfl(MrkState& s, bool ask, bool& on);
// MRKERR: records a routine's final state (flag = state); a state >= 911
// raises the hard-failure flag.  A catastrophic entry holds until the next
// set-up: writing the routine's own state never clears it.
void mrkerr(MrkState& s, int32_t state, MrkRoutine routine, int32_t& flag);
// MRKLNC: reads (ask) or sets the message-line count.
void mrklnc(MrkState& s, bool ask, int32_t& count);
// True when any routine has recorded a catastrophic state.
bool mrk_catastrophic(MrkState& s);

// dI3MRK: the set-up at (TSTART, Y) towards TEND; TASK 'U'/'u' interval,
// 'C'/'c' step integration (no global-error assessment: not built).  The
// message switch, always on and changing nothing, is not taken.
void di3mrk(MrkState& s, int32_t n, double tstart, const double* y, double tend, double tol,
            const double* thres, int32_t method, char task, double hfirst, double* work,
            int64_t lenwrk);

// dI4MRK: integrates to TWANT; TGOT, Y, YPRIME there, YMAX, the flag.
void di4mrk(MrkState& s, const ode::OdeSystem& sys, double twant, double& tgot, double* y,
            double* yprime, double* ymax, int32_t& uflag);
// dI5MRK: moves the end point of the step integration.
void di5mrk(MrkState& s, double tendnu);
// dI6MRK: one step; TNOW, YNOW, YPNOW and the flag CFLAG.
void di6mrk(MrkState& s, const ode::OdeSystem& sys, double& tnow, double* ynow, double* ypnow,
            int32_t& cflag);
// dI7MRK: total evaluations, evaluations per step, fraction of failed steps,
// successful steps, next step size.
void di7mrk(MrkState& s, int32_t& totfcn, int32_t& stpcst, double& waste, int32_t& stpsok,
            double& hnext);

// MRKSTP: one trial step of size htry from (T, Y) of the primary
// integration: YNEW in the scratch block, the error estimate and its
// weighted norm err.  The stage check may cut htry.
void mrkstp(MrkState& s, const ode::OdeSystem& sys, double& htry, double& err);
// MRKSTF: the stiffness test before a step; toomch tells it whether the
// 50000-evaluation warning fired.  True when stiffness was diagnosed (and
// (3,56) posted).
bool mrkstf(MrkState& s, const ode::OdeSystem& sys, bool toomch);

// f(T, Y) into YP through the system (the suite calls the host's FCN without
// the user-call switch) and counts the evaluation.
void mrk_fcn(MrkState& s, const ode::OdeSystem& sys, double t, const double* y, double* yp);

}  // namespace zolm::mrk

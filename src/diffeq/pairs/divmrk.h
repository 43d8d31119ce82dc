// The Runge-Kutta pair suite with stiffness detection, driven by IDO (1
// start, 2 or 4 restart at the point reached, 3 end, 5 continue the run, 6
// restart with the options fixed again).
#pragma once

#include <cstdint>

#include "diffeq/core/ode_system.h"
#include "zolm32.h"

namespace zolm::mrk {

struct MrkState;

// Driver: checks IDO and N, holds WORK (39*N), YMAX, RMSERR, THRES (N each)
// and PARAM (50) from IDO = 1 to IDO = 3, fixes the options (the 8(7) pair
// at TOL = sqrt(DMACH(4)), interval integration) through the hold word.
void divmrk(MrkState& s, int32_t* ido, const int32_t* n, ZOLM_FCN fcn, double* t,
            const double* tend, double* y, double* yprime);

// The suite's entry on the run's state and system, with the caller's
// options and work arrays.  With the hold word 1 it sets THRES(i) = TOL and
// PARAM = 0 itself.
void di2mrk(MrkState& s, const ode::OdeSystem& sys, int32_t* ido, const int32_t* n, double* t,
            const double* tend, double* y,
            double* yprime, const double* tol, double* thres, double* param, double* ymax,
            double* rmserr, double* work, int64_t lenwrk);

// The first checks of divmrk and di2mrk: an IDO the caller cannot take
// (ido_usable false) posts the IDO message, N < 1 at a start (IDO = 1) the
// N message; true when neither was posted.
bool mrk_ido_n_accepted(bool ido_usable, int32_t ido, int32_t n);

// L15XG: iact 1 writes value into the hold word, 0 reads it; another iact
// posts (3,1) under "L15XG" and then writes.
void l15xg(MrkState& s, int32_t iact, int32_t& value);

}  // namespace zolm::mrk

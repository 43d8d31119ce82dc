// Numerical first, second and third derivatives of a host function by
// refinement of a fixed sample pattern around X (DDERIV), with the level-1
// sampling DD3RIV and the refinement step DDRFIN.
#pragma once

#include "zolm32.h"

namespace zolm::quad {

// Largest pattern: 73 points at the last level, with room to spare.
inline constexpr int kDdMax = 75;

// f(t) with t passed by address, as the host function takes it.
inline double call_at(ZOLM_F1 f, double t) { return f(&t); }

// DDERIV: derivative of order korder (1..3) of f at x, from the step bgstep
// (> 0) with the absolute tolerance tol (0 <= tol < 1).  NaN on failure.
double dderiv(ZOLM_F1 f, int korder, double x, double bgstep, double tol);

// DD3RIV: the 11 level-1 abscissae xs (units of 4*hstep, ascending) and the
// values fs = f(x + 4*hstep*xs).  n must be 11.
void dd3riv(ZOLM_F1 f, double x, double hstep, int n, double* xs, double* fs);

// DDRFIN: from the nprev-point pattern xs/fs, the refined pattern of
// nnew = 2*nprev - 9 points in xs2/fs2; f is called at the 2*(nprev/2 - 3)
// new points only.
void ddrfin(ZOLM_F1 f, int nprev, int nnew, const double* xs, double* xs2, double* fs2,
            double x, const double* fs, double hstep);

}  // namespace zolm::quad

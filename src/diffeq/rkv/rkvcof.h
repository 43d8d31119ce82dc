// Coefficients of the Runge-Kutta-Verner pair used by the solver.
#pragma once

namespace zolm::rkv {

// Writes the 43 coefficients: 1..27 the stage coefficients a(i,j) row by
// row for stages 2..8 (a(7,6) = 0 left out, a(8,6) = 0 kept), 28..35 the
// sixth-order weights, 36..43 the error weights.
void rkvcof(double* coef);

}  // namespace zolm::rkv

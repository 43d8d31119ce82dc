// The state vector of the method of lines from the host's Y and back: the
// values at the mesh points, and the slopes either given by the host in
// Y(:, NX+1..2*NX) or taken from the not-a-knot cubic spline through the
// values of each equation.
#include <cstdint>

#include "diffeq/mol/mol.h"
#include "functions/spline.h"

namespace zolm::mol {

void initial_state(const Shape& s, const double* xbreak, Mat1<const double> y, bool host_slopes,
                   double* state, double* spline_wk, int32_t* iwk) {
  Vec1<double> st(state);
  const int32_t npdes = s.npdes, nx = s.nx;
  for (int32_t j = 1; j <= nx; ++j)
    for (int32_t k = 1; k <= npdes; ++k) st(s.iu(k, j)) = y(k, j);
  if (host_slopes) {
    for (int32_t j = 1; j <= nx; ++j)
      for (int32_t k = 1; k <= npdes; ++k) st(s.iux(k, j)) = y(k, nx + j);
    return;
  }
  // Spline scratch: NX data values, then the form (break points and 4*NX
  // coefficients).
  double* data = spline_wk;
  const SplineForm form = SplineForm::in_block(nx, spline_wk + nx);
  for (int32_t k = 1; k <= npdes; ++k) {
    for (int32_t j = 1; j <= nx; ++j) data[j - 1] = y(k, j);
    dc2int(nx, xbreak, data, form, iwk);
    for (int32_t j = 1; j <= nx; ++j) st(s.iux(k, j)) = dcsder(1, xbreak[j - 1], form);
  }
}

void store_solution(const Shape& s, const double* state, bool host_slopes, Mat1<double> y) {
  Vec1<const double> st(state);
  for (int32_t j = 1; j <= s.nx; ++j)
    for (int32_t k = 1; k <= s.npdes; ++k) {
      y(k, j) = st(s.iu(k, j));
      if (host_slopes) y(k, s.nx + j) = st(s.iux(k, j));
    }
}

}  // namespace zolm::mol

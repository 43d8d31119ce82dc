/*
 * Computes the norm that inorm selects: a largest ratio against y, the largest absolute component,
 * or a root of summed squares scaled by ymax.
 */
#include "diffeq/core/ivnorm.h"

#include <cmath>

#include "frame/vector.h"

namespace zolm::ode {

namespace {

double relative_max(int n, const double* v, const double* y, double lower) {
  ivn::MaxRatio t{lower};
  for (int i = 0; i < n; ++i) t.add(v[i], y[i], 0.0);
  return t.norm();
}

}  // namespace

void ivnorm(const NormSettings& norm, int n, const double* v, const double* y, const double* ymax,
            double& enorm) {
  switch (norm.inorm) {
    case 0:
      enorm = relative_max(n, v, y, 1.0);
      break;
    case 1:
      // The largest component; with no components there is none, so 0.
      enorm = n < 1 ? 0.0 : std::fabs(v[idamax(n, v, 1) - 1]);
      // idamax counts from 1, hence the subtraction.
      break;
    case 2:
      enorm = relative_max(n, v, y, norm.floor);
      break;
    case 3: {
      ivn::RootSumSquares t;
      for (int i = 0; i < n; ++i) t.add(v[i], 0.0, ymax[i]);
      enorm = t.norm();
      break;
    }
    // Any other inorm leaves enorm as the caller set it; the stepper's norm2 starts it at 0.
    default:
      break;
  }
}

}  // namespace zolm::ode

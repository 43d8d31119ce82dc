#include "diffeq/core/ivnorm.h"

#include <cmath>

#include "frame/vector.h"

namespace zolm::ode {

namespace {

// max(lower, |t|), with a NaN |t| counting as lower.
inline double divisor(double lower, double t) {
  const double a = std::fabs(t);
  return a > lower ? a : lower;
}

double relative_max(int n, const double* v, const double* y, double lower) {
  double m = 0.0;
  for (int i = 0; i < n; ++i) {
    const double r = std::fabs(v[i]) / divisor(lower, y[i]);
    if (r > m) m = r;
  }
  return m;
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
      break;
    case 2:
      enorm = relative_max(n, v, y, norm.floor);
      break;
    case 3: {
      double s = 0.0;
      for (int i = 0; i < n; ++i) {
        const double r = v[i] / divisor(1.0, ymax[i]);
        s += r * r;
      }
      enorm = std::sqrt(s);
      break;
    }
    default:
      break;
  }
}

}  // namespace zolm::ode

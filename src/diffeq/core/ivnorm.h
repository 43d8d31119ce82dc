// The default error norm of the initial-value solvers and the pair (FLOOR,
// INORM) that selects it.  The pair belongs to a run: each solver sets its
// run's pair at the start and hands it to the norm with every call, so a
// start of one solver leaves the norm of another's open run as it is.
#pragma once

namespace zolm::ode {

struct NormSettings {
  double floor = 1.0;  // floor of norm 2
  int inorm = 0;       // 0..3, see ivnorm
};

// Error-norm routine form: the run's settings, n, error vector v, solution y,
// componentwise largest |y| seen ymax; writes the norm into enorm.
using VnormFn = void (*)(const NormSettings& norm, int n, const double* v, const double* y,
                         const double* ymax, double& enorm);

// ENORM by norm.inorm:
//   0  max |v(i)| / max(1, |y(i)|)
//   1  |v(k)|, k the first index of the largest |v(i)|
//   2  max |v(i)| / max(FLOOR, |y(i)|)
//   3  sqrt(sum (v(i) / max(1, |ymax(i)|))^2)
// other values leave enorm as it was.  A NaN ratio does not raise a maximum;
// a NaN |y(i)| or |ymax(i)| counts as the lower bound of its divisor.
// n < 1 gives 0.  Pushes no name and posts nothing.
void ivnorm(const NormSettings& norm, int n, const double* v, const double* y, const double* ymax,
            double& enorm);

// A run's error norm: the routine with the run's settings bound to it.
struct ErrorNorm {
  VnormFn fn;
  const NormSettings& settings;
  void operator()(int n, const double* v, const double* y, const double* ymax,
                  double& enorm) const {
    fn(settings, n, v, y, ymax, enorm);
  }
};

}  // namespace zolm::ode

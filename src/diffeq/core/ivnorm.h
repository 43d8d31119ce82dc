// The default error norm of the initial-value solvers and the process-wide
// pair (FLOOR, INORM) that selects it.  Each solver sets the pair when it
// starts a run, so the solver started last decides it for all of them.
#pragma once

namespace zolm::ode {

struct IvnCom {
  double floor = 1.0;  // floor of norm 2
  int inorm = 0;       // 0..3, see ivnorm
};

IvnCom& ivncom();

// Error-norm routine form: n, error vector v, solution y, componentwise
// largest |y| seen ymax; writes the norm into enorm.
using VnormFn = void (*)(int n, const double* v, const double* y, const double* ymax,
                         double& enorm);

// ENORM by INORM of ivncom():
//   0  max |v(i)| / max(1, |y(i)|)
//   1  |v(k)|, k the first index of the largest |v(i)|
//   2  max |v(i)| / max(FLOOR, |y(i)|)
//   3  sqrt(sum (v(i) / max(1, |ymax(i)|))^2)
// other values leave enorm as it was.  A NaN ratio does not raise a maximum;
// a NaN |y(i)| or |ymax(i)| counts as the lower bound of its divisor.
// n < 1 gives 0.  Pushes no name and posts nothing.
void ivnorm(int n, const double* v, const double* y, const double* ymax, double& enorm);

}  // namespace zolm::ode

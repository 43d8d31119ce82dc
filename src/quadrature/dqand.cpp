// DQAND: argument checks and messages of the box quadrature.
#include <cmath>

#include "frame/errors.h"
#include "quadrature/checks.h"
#include "quadrature/dqand.h"

namespace zolm::quad {

namespace {

constexpr Message kBadDim{5, 1,
    "The dimension of the hyper-rectangle N = %(I1).  N must be greater than zero and less "
    "than or equal to twenty."};
constexpr Message kBadBudget{5, 6,
    "The maximum number of function evaluations MAXFCN = %(I1).  It must be greater than zero."};
constexpr Message kBadLimits{5, 7,
    "The limits of coordinate %(I1) are A = %(D1) and B = %(D2).  Both must be finite."};
constexpr Message kBudgetReset{3, 1,
    "The maximum number of function evaluations MAXFCN = %(I1),  N = %(I2).  MAXFCN was "
    "greater than 256**N.  It is reset to 256**N."};
constexpr Message kNoConvergence{4, 2,
    "After MAXFCN = %(I1) function evaluations, convergence has not occured."};

constexpr double kLn256 = 5.545177444479562;

}  // namespace

// Beyond the checks of sign and range, NaN tolerances and non-finite limits
// are refused, so no stage runs on NaN points.  After the (3, 1) warning the worker keeps the
// caller's budget: no stage ever exceeds MAXFCN evaluations in all, and the
// 256-point stage stays reachable for a large budget.
void dqand(ZOLM_FN f, const int32_t& n, const double* a, const double* b, double errabs,
           double errrel, int32_t maxfcn, double& result, double& esterr) {
  Routine guard("DQAND  ");
  const bool dim_ok = n >= 1 && n <= kDqandMaxDim;
  if (!dim_ok) post(kBadDim, I{n});
  check_tolerances(2, errabs, errrel);
  if (maxfcn < 1) post(kBadBudget, I{maxfcn});
  if (dim_ok) {
    for (int i = 0; i < n; ++i) {
      if (!std::isfinite(a[i]) || !std::isfinite(b[i])) {
        post(kBadLimits, I{i + 1}, D{a[i]}, D{b[i]});
        break;
      }
    }
  }
  check_nan_tolerances(8, errabs, errrel);
  if (n1rty(0) > 0) return;

  if (std::log(static_cast<double>(maxfcn)) > n * kLn256) post(kBudgetReset, I{maxfcn}, I{n});
  int32_t iflag = 0;
  dqandx(f, n, a, b, maxfcn, errabs, errrel, iflag, result, esterr);
  if (iflag == kDqandNoConvergence) post(kNoConvergence, I{maxfcn});
}

}  // namespace zolm::quad

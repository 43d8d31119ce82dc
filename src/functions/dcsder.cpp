// Derivative of a cubic spline at one point.
#include "functions/spline.h"

namespace zolm {

double dcsder(int32_t ideriv, double x, int32_t nintv, const double* brk, const double* coef) {
  return dppder(ideriv, x, SplineForm::korder, nintv, brk, coef);
}

}  // namespace zolm

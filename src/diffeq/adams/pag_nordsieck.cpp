// The Nordsieck history of the Adams/BDF stepper: DNORDI, its interpolation,
// and DMCOEF, the coefficients of a method and order.
#include <cstdint>

#include "diffeq/adams/pag.h"
#include "diffeq/adams/pag_coefficients.h"

namespace zolm::pag {

void dnordi(const PagControl& ctl, int32_t n, double xwant, const double* yh, double* y) {
  const double s = (xwant - ctl.tn) / ctl.h;
  for (int32_t i = 0; i < n; ++i) y[i] = yh[i];
  double r = 1.0;
  for (int32_t j = 1; j <= ctl.jstart; ++j) {
    r *= s;
    const double* col = yh + static_cast<int64_t>(j) * n;
    for (int32_t i = 0; i < n; ++i) y[i] = y[i] + r * col[i];
  }
}

void dmcoef(int32_t meth, int32_t nq, double* el, double* tq, int32_t& maxder) {
  const bool adams = meth != 2;
  maxder = adams ? 12 : 5;
  const MethodCoefficients& c = adams ? kAdams[nq - 1] : kBdf[nq - 1];
  el[0] = c.el[0];
  for (int32_t j = 2; j <= nq; ++j) el[j] = c.el[j];
  tq[0] = c.tq[0];
  tq[1] = c.tq[1];
  tq[2] = c.tq[2];
  tq[3] = 0.5 * tq[1] / (nq + 2);
}

}  // namespace zolm::pag

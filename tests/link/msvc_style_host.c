/* A host without a C run-time, linked against ZOLM32.lib by an MSVC-style
 * linker.  The process's exit code tells whether the exports answered:
 * erf(0.5) = 0.5204998778130465..., the integral of x^2 over (0, 1) is 1/3,
 * and a refused call reads back as type 5 with code 0. */
#include "zolm32.h"

static double ZOLM_CALL square(const double *x) { return *x * *x; }

int ZOLM_CALL host_entry(void) {
  const int32_t one = 1, rule = 2, bad_rule = 0;
  const double half = 0.5, a = 0.0, b = 1.0, errabs = 0.0, errrel = 1.0e-12;
  double e, result = 0.0, esterr = 0.0, d;
  int fails = 0;
  F_INITZOLM();
  e = F_DERF(&half) - 0.5204998778130465;
  if (e > 1.0e-15 || e < -1.0e-15) fails |= 1;
  F_DQDAG(square, &a, &b, &errabs, &errrel, &rule, &result, &esterr);
  d = result - 1.0 / 3.0;
  if (d > 1.0e-15 || d < -1.0e-15 || FC_IERCD(&one) != 0) fails |= 2;
  F_DQDAG(square, &a, &b, &errabs, &errrel, &bad_rule, &result, &esterr);
  if (FC_IERCD(&one) != 5 || F_IERCD() != 0) fails |= 4;
  F_FREEZOLM();
  return fails;
}

// Argument of a complex number, double (zarg) and single (carg).
#include <cmath>

#include "frame/elementary/atan2.h"
#include "frame/errors.h"
#include "functions/functions.h"

namespace zolm {

double zarg(std::complex<double> z) {
  LazyRoutine scope("ZARG", LazyRoutine::kOutcome);
  if (z.real() == 0.0 && z.imag() == 0.0) return 0.0;
  return elementary::atan2(z.imag(), z.real());
}

float carg(std::complex<float> z) {
  LazyRoutine scope("CARG", LazyRoutine::kOutcome);
  if (z.real() == 0.0f && z.imag() == 0.0f) return 0.0f;
  return static_cast<float>(elementary::atan2(static_cast<double>(z.imag()), static_cast<double>(z.real())));
}

}  // namespace zolm

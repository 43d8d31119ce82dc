// Modulus of a double complex number, scaled by the larger part so that it
// neither overflows nor underflows on the way.
#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/errors.h"
#include "frame/machine.h"
#include "functions/functions.h"

namespace zolm {
namespace {

constexpr Message kZa1sOverflow = {5, 4, "The function overflows because Z = %(Z1) is too large."};
constexpr double kSqrtEps = 0x1p-26;  // sqrt(dmach(4)), exact

}  // namespace

double za1s(std::complex<double> z) {
  LazyRoutine scope("ZA1S", LazyRoutine::kOutcome);
  const double a = std::fabs(z.real()), b = std::fabs(z.imag());
  if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
  const double u = std::max(a, b), v = std::min(a, b);
  if (u <= special::kModulusSafe) {
    if (v <= u * kSqrtEps) return u;
    const double q = v / u;
    return u * std::sqrt(1.0 + q * q);
  }
  const double q = v / u;
  const double root = std::sqrt(1.0 + q * q);
  if (u <= kHuge / root) return u * root;
  scope.post(kZa1sOverflow, Z{z});
  return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace zolm

// Modulus of a double complex number, scaled by the larger part so that it
// neither overflows nor underflows on the way.
#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/errors.h"
#include "frame/machine.h"
#include "functions/function_state.h"
#include "functions/name_scope.h"
#include "functions/functions.h"

namespace zolm {
namespace {

constexpr Message kZa1sOverflow = {5, 4, "The function overflows because Z = %(Z1) is too large."};

}  // namespace

double za1s(std::complex<double> z) {
  special::NameScope scope("ZA1S");
  special::FunctionState& s = special::functions;
  if (s.za1s_large == 0.0) {
    s.za1s_small = std::sqrt(dmach(4));
    s.za1s_large = dmach(2) / 1.415;
  }
  const double a = std::fabs(z.real()), b = std::fabs(z.imag());
  if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
  const double u = std::max(a, b), v = std::min(a, b);
  if (u <= s.za1s_large) {
    if (v <= u * s.za1s_small) return u;
    const double q = v / u;
    return u * std::sqrt(1.0 + q * q);
  }
  const double q = v / u;
  const double root = std::sqrt(1.0 + q * q);
  if (u <= dmach(2) / root) return u * root;
  e1argz(1, z);
  scope.post(kZa1sOverflow);
  return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace zolm

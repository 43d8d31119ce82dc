#include "diffeq/core/root6.h"

#include <cmath>

namespace zolm::ode {

double sixth_root(double x) {
  if (!(x > 0.0)) return x == 0.0 ? 0.0 : std::nan("");
  if (std::isinf(x)) return x;
  // x^(1/6) = cbrt(sqrt(x)); the cube root of s = m * 2^(3q) with m in
  // [0.5, 4) is cbrt(m) * 2^q, and cbrt(m) comes from Newton's iteration.
  const double s = std::sqrt(x);
  int e = 0;
  double m = std::frexp(s, &e);  // s = m * 2^e, m in [0.5, 1)
  int r = e % 3;
  if (r < 0) r += 3;
  m = std::ldexp(m, r);
  const int q = (e - r) / 3;
  // A quadratic fit within 3% of cbrt(m) on [0.5, 4), then Halley's
  // iteration (the error cubes each time: 3e-2, 1e-5, 1e-15, roundoff),
  // ended by one Newton step.
  double t = 0.618 + m * (0.395 - 0.037 * m);
  for (int i = 0; i < 3; ++i) {
    const double t3 = t * t * t;
    t = t * (t3 + 2.0 * m) / (2.0 * t3 + m);
  }
  t -= (t * t * t - m) / (3.0 * t * t);
  return std::ldexp(t, q);
}

}  // namespace zolm::ode

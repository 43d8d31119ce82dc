#include "diffeq/core/root_k.h"

#include <cmath>

namespace zolm::ode {

double kth_root(double x, int k) {
  if (!(x > 0.0)) return x == 0.0 ? 0.0 : std::nan("");
  if (std::isinf(x) || k == 1) return x;
  // x = m * 2^(k q) with m in [0.5, 2^k): x^(1/k) = m^(1/k) * 2^q, and
  // m^(1/k) lies in [0.5, 2).  Newton's iteration for t^k = m from t = 2
  // falls monotonically onto the root (t^k is convex); it ends when a step
  // no longer lowers t.
  int e = 0;
  double m = std::frexp(x, &e);  // m in [0.5, 1)
  int r = e % k;
  if (r < 0) r += k;
  m = std::ldexp(m, r);
  const int q = (e - r) / k;
  double t = 2.0;
  for (int i = 0; i < 200; ++i) {
    double p = t;  // t^(k-1)
    for (int j = 2; j < k; ++j) p *= t;
    const double next = ((k - 1) * t + m / p) / k;
    if (!(next < t)) break;
    t = next;
  }
  return std::ldexp(t, q);
}

}  // namespace zolm::ode

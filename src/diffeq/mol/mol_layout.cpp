// The work-array partition of the method of lines and the sizes F_DMOLCH
// allocates.
#include <cstdint>

#include "diffeq/mol/mol_state.h"

namespace zolm::mol {

Partition partition(const Shape& s) {
  const int64_t n = s.n(), np = s.npdes;
  Partition p;
  int64_t at = 0;
  auto take = [&](int64_t size) {
    const int64_t start = at;
    at += size;
    return start;
  };
  p.y = take(n);
  p.yh = take(6 * n);  // Nordsieck history up to order 5
  p.ymax = take(n);
  p.error = take(n);
  p.save = take(n);
  p.fsave = take(n);
  p.wpw = take(2 * n * (9 * np - 1));  // banded iteration matrix, its scratch, the factor of A
  p.a = take((6 * np - 1) * n);
  p.u = take(np);
  p.ux = take(np);
  p.uxx = take(np);
  p.alpha = take(np);
  p.beta = take(np);
  p.end = at;
  return p;
}

int64_t dmolch_doubles(int32_t npdes, int32_t nx) {
  // 2*NX*NPDES*(12*NPDES^2 + 21*NPDES + 9), in doubles so that no product
  // overflows; a size beyond 2^62 cannot be allocated anyway.
  const double np = npdes;
  const double v = 2.0 * nx * np * (12.0 * np * np + 21.0 * np + 9.0);
  const double cap = 4611686018427387904.0;  // 2^62
  return v >= cap ? static_cast<int64_t>(cap) : static_cast<int64_t>(v);
}

int64_t dmolch_ints(int32_t npdes, int32_t nx) { return 2 * static_cast<int64_t>(nx) * npdes; }

}  // namespace zolm::mol

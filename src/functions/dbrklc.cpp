// Interval search over break points that starts from its previous answer.
#include "functions/spline.h"
#include "functions/function_state.h"

namespace zolm {

void dbrklc(int32_t /*korder*/, int32_t nintv, const double* brk, double x, int32_t& left) {
  const Vec1<const double> b(brk);
  int32_t& saved = special::functions.brklc_left;
  // 64-bit indices: the galloping steps may pass nintv before they stop.
  int64_t lo = saved;
  int64_t hi = lo + 1;
  auto done = [&](int64_t l) {
    left = static_cast<int32_t>(l);
    saved = left;
  };

  if (hi >= nintv) {
    if (x >= b(nintv)) return done(nintv);
    if (nintv <= 1) return done(1);
    lo = nintv - 1;
    hi = nintv;
  }

  if (x >= b(hi)) {
    // Gallop upwards.
    int64_t step = 1;
    do {
      lo = hi;
      hi = lo + step;
      step *= 2;
    } while (hi < nintv && x >= b(hi));
    if (hi >= nintv) {
      if (x >= b(nintv)) return done(nintv);
      hi = nintv;
    }
  } else if (x >= b(lo)) {
    return done(lo);
  } else {
    // Gallop downwards.
    int64_t step = 1;
    do {
      hi = lo;
      lo = hi - step;
      step *= 2;
    } while (lo > 1 && x < b(lo));
    if (lo <= 1) {
      lo = 1;
      if (x < b(1)) return done(1);
    }
  }

  // Bisect with b(lo) <= x < b(hi).
  int64_t middle = (lo + hi) / 2;
  while (middle != lo) {
    if (x >= b(middle)) {
      lo = middle;
    } else {
      hi = middle;
    }
    middle = (lo + hi) / 2;
  }
  done(lo);
}

}  // namespace zolm

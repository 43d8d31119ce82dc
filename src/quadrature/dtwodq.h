// Iterated two-dimensional quadrature: the integral of f(x, y) over
// a <= x <= b (or b <= x <= a), g(x) <= y <= h(x).  The outer adaptive
// integration in x takes as integrand, at each node, an inner adaptive
// integration in y; both levels run the same worker and rules (their scratch
// is local), the outer one with the user-call switch off.
#pragma once

#include <cstdint>

#include "zolm32.h"

namespace zolm::quad {

// Subinterval limit of each level in DTWODQ.
inline constexpr int32_t kMaxsub2d = 250;

// DTWODQ: obtains the lists for kMaxsub2d subintervals and runs DT2ODQ.
void dtwodq(ZOLM_F2 f, double a, double b, ZOLM_F1 g, ZOLM_F1 h, double errabs, double errrel,
            int32_t irule, double& result, double& esterr);

// DT2ODQ: checks, then the outer integration over the caller's lists: the
// outer lists sleft..sorder (maxsub each), the inner lists packed in wk
// (4*maxsub doubles: left ends, right ends, results, errors) and iwk
// (maxsub integers, the inner order).
void dt2odq(ZOLM_F2 f, double a, double b, ZOLM_F1 g, ZOLM_F1 h, double errabs, double errrel,
            int32_t irule, double& result, double& esterr, int32_t maxsub, int32_t& nfeval,
            int32_t& nsubs, double* sleft, double* sright, double* sreslt, double* serror,
            int32_t* sorder, double* wk, int32_t* iwk);

}  // namespace zolm::quad

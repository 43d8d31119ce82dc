// Product Gauss-Legendre quadrature over a box of 1 to 20 dimensions
// (DQAND, its worker DQANDX and the integer fill IFILLV).
#pragma once

#include <cstdint>

#include "zolm32.h"

namespace zolm::quad {

inline constexpr int kDqandMaxDim = 20;

// IFLAG of DQANDX when the tolerance was not met.
inline constexpr int32_t kDqandNoConvergence = 129;

// DQAND: integral of f(n, x) over the box a(i) .. b(i), i = 1..n.  f is
// called with the address of n itself.
void dqand(ZOLM_FN f, const int32_t& n, const double* a, const double* b, double errabs,
           double errrel, int32_t maxfcn, double& result, double& esterr);

// DQANDX: the staged product rules; iflag 0 or kDqandNoConvergence.
void dqandx(ZOLM_FN f, const int32_t& n, const double* a, const double* b, int32_t maxfcn,
            double errabs, double errrel, int32_t& iflag, double& result, double& esterr);

// IFILLV: ix(1), ix(1+incx), ... (n elements) = value; nothing for n <= 0.
void ifillv(int32_t n, int32_t value, int32_t* ix, int32_t incx);

}  // namespace zolm::quad

// The header as a C++ host sees it (built as C++98 with -pedantic -Wall
// -Wextra -Werror): C linkage, the host-function forms usable for functions
// of the host.
#include "zolm32.h"

namespace {
double ZOLM_CALL f2(const double* x, const double* y) { return *x + *y; }
}  // namespace

ZOLM_F2 zolm_header_cxx_f2 = f2;
double (ZOLM_CALL* zolm_header_cxx_derf)(const double*) = F_DERF;
void (ZOLM_CALL* zolm_header_cxx_dm2lch)(int32_t*, ZOLM_FCNPDE, ZOLM_FCNBND, const int32_t*,
                                         double*, const double*, const int32_t*, const double*,
                                         const double*, const double*, double*, const int32_t*,
                                         double*, int32_t*) = F_DM2LCH;

// IFILLV: fill a strided integer vector with one value.
#include "quadrature/dqand.h"

namespace zolm::quad {

void ifillv(int32_t n, int32_t value, int32_t* ix, int32_t incx) {
  for (int32_t i = 0; i < n; ++i) ix[static_cast<std::ptrdiff_t>(i) * incx] = value;
}

}  // namespace zolm::quad

// Option letters and the y scaling shared by the matrix-vector kernels.
#include <cstdlib>

#include "frame/textutil.h"
#include "frame/vector.h"
#include "linsys/kernel_report.h"
#include "linsys/kernels.h"

namespace zolm {

bool lopteq(std::string_view ch, char ref) {
  return text::ichupr(ch.empty() ? ' ' : ch[0]) == static_cast<unsigned char>(ref);
}

namespace linsys {

void scale_y(int n, double beta, double* y, int incy) {
  if (beta == 1.0) return;
  if (beta == 0.0) {
    dfill(n, 0.0, y, std::abs(incy));
  } else {
    dscal(n, beta, y, std::abs(incy));
  }
}

}  // namespace linsys
}  // namespace zolm

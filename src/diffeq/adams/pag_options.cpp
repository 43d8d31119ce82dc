// What the Adams/BDF options stand for: the nearest integer of a PARAM
// value, the default leading dimension of A, and the sizes of the work
// arrays F_DIVPAG obtains.
#include <cmath>
#include <cstdint>

#include "diffeq/adams/pag.h"

namespace zolm::pag {

namespace {
// Sizes beyond this cannot be obtained anyway; the products stay in range.
constexpr double kSizeCap = 4.0e18;
int64_t capped(double v) {
  return v > kSizeCap ? static_cast<int64_t>(kSizeCap) : static_cast<int64_t>(v);
}
}  // namespace

int32_t pag_nint(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::round(v);
  return r >= 2147483647.0 ? INT32_MAX : r <= -2147483648.0 ? INT32_MIN : static_cast<int32_t>(r);
}

int32_t pag_default_lda(int32_t iatype, int32_t mtype, int32_t nlc, int32_t nuc, int32_t n) {
  return iatype < 1 ? 1 : MatrixForm{mtype, n, nlc, nuc}.rows();
}

int64_t pag_nmeth(int32_t n, const double* param) {
  const int32_t meth = pag_nint(param[11]);
  return static_cast<int64_t>(meth == 2 ? 6 : 13) * n;
}

int64_t pag_npw(int32_t n, const double* param) {
  // In doubles: absurd band widths give a size that cannot be obtained
  // instead of a wrapped product.
  const double nn = n;
  const int32_t miter = pag_nint(param[12]), mtype = pag_nint(param[13]);
  const double nlc = pag_nint(param[14]), nuc = pag_nint(param[15]);
  const bool with_a = pag_nint(param[18]) != 0;
  if (miter == 0) return n;
  if (miter == 3) return 2 * static_cast<int64_t>(n);
  switch (mtype) {
    case 1: return capped(nn * (2 * nlc + nuc + 3) + (with_a ? nn * (2 * nlc + nuc + 1) : 0));
    case 3: return capped(nn * (nuc + 3) + (with_a ? nn * (nuc + 1) : 0));
    default: return capped(nn * (nn + 2) + (with_a ? nn * nn : 0));
  }
}

}  // namespace zolm::pag

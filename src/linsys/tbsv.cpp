// DTBSV: solves op(A) x = b in place, A triangular band with NCODA
// codiagonals.  A zero diagonal is not tested; an element of x that is
// exactly 0 skips its column in the non-transposed cases.
#include <algorithm>

#include "frame/vector.h"
#include "linsys/band_view.h"
#include "linsys/kernel_report.h"
#include "linsys/kernels.h"
#include "linsys/strided.h"

namespace zolm {

namespace {
constexpr std::string_view kName = "DTBSV";
constexpr Message kMsg[] = {
    {5, 1, linsys::ktext::kN},    {5, 2, linsys::ktext::kNcodaSign},
    {5, 3, linsys::ktext::kLdaCodiag}, {5, 4, linsys::ktext::kIncx},
    {5, 5, linsys::ktext::kTrans}, {5, 6, linsys::ktext::kUplo},
    {5, 7, linsys::ktext::kDiag},
};
}  // namespace

void dtbsv(std::string_view uplo, std::string_view trans, std::string_view diag, int n, int ncoda,
           const double* a, int lda, double* x, int incx) {
  const bool upper = lopteq(uplo, 'U');
  const bool notrans = lopteq(trans, 'N');
  const bool nounit = lopteq(diag, 'N');
  if (n < 0) return post_as(kName, kMsg[0], {n});
  if (ncoda < 0) return post_as(kName, kMsg[1], {ncoda});
  if (lda <= ncoda) return post_as(kName, kMsg[2], {lda, ncoda});
  if (incx == 0) return post_as(kName, kMsg[3], {incx});
  if (!linsys::triangle_options_ok(kName, &kMsg[4], uplo, trans, diag)) return;
  if (n == 0) return;

  const BandView<const double> A(a, lda, upper ? ncoda : 0);  // the stored triangle
  const Strided<double> X(x, n, incx);
  if (notrans && upper) {
    for (int j = n; j >= 1; --j) {
      if (X(j) == 0.0) continue;
      if (nounit) X(j) = X(j) / A(j, j);
      const int i1 = std::max(1, j - ncoda);
      if (i1 < j) daxpy(j - i1, -X(j), A.ptr(i1, j), 1, X.span(i1, j - 1), incx);
    }
  } else if (notrans) {
    for (int j = 1; j <= n; ++j) {
      if (X(j) == 0.0) continue;
      if (nounit) X(j) = X(j) / A(j, j);
      const int i2 = std::min(n, j + ncoda);
      if (i2 > j) daxpy(i2 - j, -X(j), A.ptr(j + 1, j), 1, X.span(j + 1, i2), incx);
    }
  } else if (upper) {
    for (int j = 1; j <= n; ++j) {
      const int i1 = std::max(1, j - ncoda);
      const double s = i1 < j ? ddot(j - i1, A.ptr(i1, j), 1, X.span(i1, j - 1), incx) : 0.0;
      X(j) = nounit ? (X(j) - s) / A(j, j) : X(j) - s;
    }
  } else {
    for (int j = n; j >= 1; --j) {
      const int i2 = std::min(n, j + ncoda);
      // Sum from a(i2, j) x(i2) down to a(j+1, j) x(j+1).
      const double s =
          i2 > j ? ddot(i2 - j, A.ptr(j + 1, j), -1, X.span(j + 1, i2), -incx) : 0.0;
      X(j) = nounit ? (X(j) - s) / A(j, j) : X(j) - s;
    }
  }
}

}  // namespace zolm

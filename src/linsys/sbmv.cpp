// DSBMV: y = alpha A x + beta y, A symmetric band, one triangle stored.
#include <algorithm>

#include "frame/vector.h"
#include "linsys/band_view.h"
#include "linsys/kernel_report.h"
#include "linsys/kernels.h"
#include "linsys/strided.h"

namespace zolm {

namespace {
constexpr std::string_view kName = "DSBMV";
// Checks pick entries by index, and entry i carries code i + 1, so an insertion in the middle
// shifts both.
constexpr Message kMsg[] = {
    {5, 1, linsys::ktext::kN},    {5, 2, linsys::ktext::kNcodaRange},
    {5, 3, linsys::ktext::kLdaCodiag}, {5, 4, linsys::ktext::kIncx},
    {5, 5, linsys::ktext::kIncy}, {5, 6, linsys::ktext::kUplo},
};
}  // namespace

void dsbmv(std::string_view uplo, int n, int ncoda, double alpha, const double* a, int lda,
           const double* x, int incx, double beta, double* y, int incy) {
  using linsys::first_letter;
  const bool upper = lopteq(uplo, 'U');
  const bool lower = lopteq(uplo, 'L');
  if (n < 0) return post_as(kName, kMsg[0], I{n});
  // For n = 0 the range 0 to n - 1 is empty, so ncoda goes unchecked here; lda must still exceed
  // it.
  if (n > 0 && (ncoda < 0 || ncoda > n - 1)) return post_as(kName, kMsg[1], I{ncoda}, I{n});
  if (lda <= ncoda) return post_as(kName, kMsg[2], I{lda}, I{ncoda});
  if (incx == 0) return post_as(kName, kMsg[3], I{incx});
  if (incy == 0) return post_as(kName, kMsg[4], I{incy});
  if (!upper && !lower) return post_as(kName, kMsg[5], L{first_letter(uplo)});

  if (n == 0 || (alpha == 0.0 && beta == 1.0)) return;
  // The loop below only adds to y, so beta has to be applied first.
  linsys::scale_y(n, beta, y, incy);
  if (alpha == 0.0) return;

  const BandView<const double> A(a, lda, upper ? ncoda : 0);
  const Strided<const double> X(x, n, incx);
  const Strided<double> Y(y, n, incy);
  // Column j serves twice: daxpy adds its off-diagonal part to y, and ddot reads the same elements
  // as row j of the triangle not stored. x must not overlap y, since later columns still read x
  // after y has changed.
  for (int j = 1; j <= n; ++j) {
    const double t = alpha * X(j);
    if (upper) {
      // With ncoda = 2, j = 4 gives w = 2, rows 2 and 3; j = 1 gives 0, the diagonal alone.
      const int w = std::min(j - 1, ncoda);
      double s = 0.0;
      if (w > 0) {
        daxpy(w, t, A.ptr(j - w, j), 1, Y.span(j - w, j - 1), incy);
        s = ddot(w, A.ptr(j - w, j), 1, X.span(j - w, j - 1), incx);
      }
      Y(j) = (t * A(j, j) + Y(j)) + alpha * s;
    } else {
      Y(j) = t * A(j, j) + Y(j);
      const int w = std::min(ncoda, n - j);
      double s = 0.0;
      if (w > 0) {
        daxpy(w, t, A.ptr(j + 1, j), 1, Y.span(j + 1, j + w), incy);
        s = ddot(w, A.ptr(j + 1, j), 1, X.span(j + 1, j + w), incx);
      }
      Y(j) = alpha * s + Y(j);
    }
  }
}

}  // namespace zolm

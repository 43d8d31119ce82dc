// DSYMV: y = alpha A x + beta y, A symmetric, one triangle stored.
#include "frame/vector.h"
#include "frame/view.h"
#include "linsys/kernel_report.h"
#include "linsys/kernels.h"
#include "linsys/strided.h"

namespace zolm {

namespace {
constexpr std::string_view kName = "DSYMV";
constexpr Message kMsg[] = {
    {5, 1, linsys::ktext::kN},    {5, 2, linsys::ktext::kLdaN}, {5, 3, linsys::ktext::kIncx},
    {5, 4, linsys::ktext::kIncy}, {5, 5, linsys::ktext::kUplo},
};
}  // namespace

void dsymv(std::string_view uplo, int n, double alpha, const double* a, int lda, const double* x,
           int incx, double beta, double* y, int incy) {
  using linsys::first_letter;
  const bool upper = lopteq(uplo, 'U');
  const bool lower = lopteq(uplo, 'L');
  if (n < 0) return post_as(kName, kMsg[0], I{n});
  if (lda == 0 || lda < n) return post_as(kName, kMsg[1], I{lda}, I{n});
  if (incx == 0) return post_as(kName, kMsg[2], I{incx});
  if (incy == 0) return post_as(kName, kMsg[3], I{incy});
  if (!upper && !lower) return post_as(kName, kMsg[4], L{first_letter(uplo)});

  if (n == 0 || (alpha == 0.0 && beta == 1.0)) return;
  linsys::scale_y(n, beta, y, incy);
  if (alpha == 0.0) return;

  const Mat1<const double> A(a, lda);
  const Strided<const double> X(x, n, incx);
  const Strided<double> Y(y, n, incy);
  // Column j of the symmetric matrix: above the diagonal, then from the
  // diagonal down, each read from the stored triangle.
  for (int j = 1; j <= n; ++j) {
    const double t = alpha * X(j);
    if (j > 1) {
      if (upper) {
        daxpy(j - 1, t, A.col(j), 1, Y.span(1, j - 1), incy);
      } else {
        daxpy(j - 1, t, A.ptr(j, 1), lda, Y.span(1, j - 1), incy);
      }
    }
    if (upper) {
      daxpy(n - j + 1, t, A.ptr(j, j), lda, Y.span(j, n), incy);
    } else {
      daxpy(n - j + 1, t, A.ptr(j, j), 1, Y.span(j, n), incy);
    }
  }
}

}  // namespace zolm

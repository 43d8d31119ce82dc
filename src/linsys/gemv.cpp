// DGEMV: y = alpha op(A) x + beta y, A general M by N.
#include "frame/vector.h"
#include "frame/view.h"
#include "linsys/kernel_report.h"
#include "linsys/kernels.h"
#include "linsys/strided.h"

namespace zolm {

namespace {
// Applies beta to y first, then accumulates alpha op(A) x: column by column into the whole of y
// for N, one dot product per element of y for T or C. An argument error reports and leaves y as it
// was.
constexpr std::string_view kName = "DGEMV";
constexpr Message kMsg[] = {
    {5, 1, linsys::ktext::kM},    {5, 2, linsys::ktext::kN},    {5, 3, linsys::ktext::kLdaM},
    {5, 4, linsys::ktext::kIncx}, {5, 5, linsys::ktext::kIncy}, {5, 6, linsys::ktext::kTrans},
};
}  // namespace

void dgemv(std::string_view trans, int m, int n, double alpha, const double* a, int lda,
           const double* x, int incx, double beta, double* y, int incy) {
  using linsys::first_letter;
  const bool notrans = lopteq(trans, 'N');
  const bool transp = lopteq(trans, 'T') || lopteq(trans, 'C');
  if (m < 0) return post_as(kName, kMsg[0], I{m});
  if (n < 0) return post_as(kName, kMsg[1], I{n});
  // The zero test decides only when M = 0; for larger M, lda < m already rejects it.
  if (lda == 0 || lda < m) return post_as(kName, kMsg[2], I{lda}, I{m});
  if (incx == 0) return post_as(kName, kMsg[3], I{incx});
  if (incy == 0) return post_as(kName, kMsg[4], I{incy});
  if (!notrans && !transp) return post_as(kName, kMsg[5], L{first_letter(trans)});

  if (m == 0 || n == 0 || (alpha == 0.0 && beta == 1.0)) return;
  const int lenx = notrans ? n : m;
  const int leny = notrans ? m : n;
  // Beta = 0 fills y with zeros instead of multiplying, so old contents, even NaN, do not reach
  // the result.
  linsys::scale_y(leny, beta, y, incy);
  if (alpha == 0.0) return;

  const Mat1<const double> A(a, lda);
  const Strided<const double> X(x, lenx, incx);
  const Strided<double> Y(y, leny, incy);
  if (notrans) {
    for (int j = 1; j <= n; ++j) daxpy(m, alpha * X(j), A.col(j), 1, y, incy);
  } else {
    for (int j = 1; j <= n; ++j) Y(j) = alpha * ddot(m, A.col(j), 1, x, incx) + Y(j);
  }
}

}  // namespace zolm

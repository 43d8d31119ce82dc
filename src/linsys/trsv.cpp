// DTRSV: solves op(A) x = b in place, A triangular N by N.  Every case works
// by dot products in increasing index order; a zero diagonal is not tested.
#include "frame/vector.h"
#include "frame/view.h"
#include "linsys/kernel_report.h"
#include "linsys/kernels.h"
#include "linsys/strided.h"

namespace zolm {

namespace {
constexpr std::string_view kName = "DTRSV";
constexpr Message kMsg[] = {
    {5, 1, linsys::ktext::kN},     {5, 2, linsys::ktext::kLdaN}, {5, 3, linsys::ktext::kIncx},
    {5, 4, linsys::ktext::kTrans}, {5, 5, linsys::ktext::kUplo}, {5, 6, linsys::ktext::kDiag},
};
}  // namespace

void dtrsv(std::string_view uplo, std::string_view trans, std::string_view diag, int n,
           const double* a, int lda, double* x, int incx) {
  const bool upper = lopteq(uplo, 'U');
  const bool notrans = lopteq(trans, 'N');
  const bool nounit = lopteq(diag, 'N');
  if (n < 0) return post_as(kName, kMsg[0], I{n});
  // lda = 0 is refused even for n = 0, where lda < n alone would let it pass.
  if (lda == 0 || lda < n) return post_as(kName, kMsg[1], I{lda}, I{n});
  if (incx == 0) return post_as(kName, kMsg[2], I{incx});
  if (!linsys::triangle_options_ok(kName, &kMsg[3], uplo, trans, diag)) return;
  if (n == 0) return;

  const Mat1<const double> A(a, lda);
  const Strided<double> X(x, n, incx);
  // s is the sum of row k's products with the unknowns already solved, while X(k) still holds
  // b(k). With a unit diagonal A(k, k) is not read.
  auto finish = [&](int k, double s) {
    X(k) = nounit ? (X(k) - s) / A(k, k) : X(k) - s;
  };
  if (upper && notrans) {
    // Row k needs x(k + 1) to x(n), so k runs down; elements of a row lie lda apart. For n = 3,
    // x(3) has no sum, x(2) uses a(2, 3), and x(1) uses a(1, 2) and a(1, 3).
    for (int k = n; k >= 1; --k)
      finish(k, k < n ? ddot(n - k, A.ptr(k, k + 1), lda, X.span(k + 1, n), incx) : 0.0);
  } else if (!upper && notrans) {
    for (int k = 1; k <= n; ++k)
      finish(k, k > 1 ? ddot(k - 1, A.ptr(k, 1), lda, X.span(1, k - 1), incx) : 0.0);
  } else if (upper) {
    // Row k of the transpose is column k of A, hence stride 1, and k now runs up because the sum
    // needs x(1) to x(k - 1).
    for (int k = 1; k <= n; ++k)
      finish(k, k > 1 ? ddot(k - 1, A.col(k), 1, X.span(1, k - 1), incx) : 0.0);
  } else {
    for (int k = n; k >= 1; --k)
      finish(k, k < n ? ddot(n - k, A.ptr(k + 1, k), 1, X.span(k + 1, n), incx) : 0.0);
  }
}

}  // namespace zolm

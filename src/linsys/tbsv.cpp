// DTBSV: solves op(A) x = b in place, A triangular band with NCODA
// codiagonals.  A zero diagonal is not tested; an element of x that is
// exactly 0 skips its column in the non-transposed cases.  The column
// updates and sums are written inline (short_ops.h), with the operations
// and order of a daxpy or ddot per column.
#include <algorithm>

#include "frame/vector.h"
#include "linsys/band_sweep.h"
#include "linsys/band_view.h"
#include "linsys/kernel_report.h"
#include "linsys/kernels.h"
#include "linsys/short_ops.h"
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

// The four solves on X, a Strided view with increment incx.
template <class V>
void solve(bool upper, bool notrans, bool nounit, int n, int ncoda, const BandView<const double>& A,
           const V& X, int incx) {
  if (notrans && upper) {
    for (int j = n; j >= 1; --j) {
      if (X(j) == 0.0) continue;
      if (nounit) X(j) = X(j) / A(j, j);
      const double t = -X(j);
      if (t == 0.0) continue;  // daxpy's zero multiplier
      const int i1 = std::max(1, j - ncoda);
      const double* a = A.ptr(i1, j);
      for (int i = i1; i < j; ++i) X(i) = t * a[i - i1] + X(i);
    }
  } else if (notrans) {
    for (int j = 1; j <= n; ++j) {
      if (X(j) == 0.0) continue;
      if (nounit) X(j) = X(j) / A(j, j);
      const double t = -X(j);
      if (t == 0.0) continue;
      const int i2 = std::min(n, j + ncoda);
      const double* a = A.ptr(j + 1, j);
      for (int i = j + 1; i <= i2; ++i) X(i) = t * a[i - j - 1] + X(i);
    }
  } else if (upper) {
    for (int j = 1; j <= n; ++j) {
      const int i1 = std::max(1, j - ncoda);
      double s = 0.0;
      if (i1 < j) {  // a(i1, j) x(i1) + ... + a(j-1, j) x(j-1)
        const double* a = A.ptr(i1, j);
        linsys::ShortDot d;
        for (int i = i1; i < j; ++i) d.add(a[i - i1], X(i));
        s = d.plain() ? d.sum() : ddot(j - i1, a, 1, X.span(i1, j - 1), incx);
      }
      X(j) = nounit ? (X(j) - s) / A(j, j) : X(j) - s;
    }
  } else {
    for (int j = n; j >= 1; --j) {
      const int i2 = std::min(n, j + ncoda);
      double s = 0.0;
      if (i2 > j) {  // from a(i2, j) x(i2) down to a(j+1, j) x(j+1)
        const double* a = A.ptr(j + 1, j);
        linsys::ShortDot d;
        for (int i = i2; i > j; --i) d.add(a[i - j - 1], X(i));
        s = d.plain() ? d.sum() : ddot(i2 - j, a, -1, X.span(j + 1, i2), -incx);
      }
      X(j) = nounit ? (X(j) - s) / A(j, j) : X(j) - s;
    }
  }
}
}  // namespace

void dtbsv(std::string_view uplo, std::string_view trans, std::string_view diag, int n, int ncoda,
           const double* a, int lda, double* x, int incx) {
  const bool upper = lopteq(uplo, 'U');
  const bool notrans = lopteq(trans, 'N');
  const bool nounit = lopteq(diag, 'N');
  if (n < 0) return post_as(kName, kMsg[0], I{n});
  if (ncoda < 0) return post_as(kName, kMsg[1], I{ncoda});
  if (lda <= ncoda) return post_as(kName, kMsg[2], I{lda}, I{ncoda});
  if (incx == 0) return post_as(kName, kMsg[3], I{incx});
  if (!linsys::triangle_options_ok(kName, &kMsg[4], uplo, trans, diag)) return;
  if (n == 0) return;

  const BandView<const double> A(a, lda, upper ? ncoda : 0);  // the stored triangle
  if (incx == 1 && upper && notrans) {
    linsys::upper_band_sweep(n, ncoda, nounit, A, x);
  } else if (incx == 1) {
    solve(upper, notrans, nounit, n, ncoda, A, Strided<double, true>(x, n, 1), 1);
  } else {
    solve(upper, notrans, nounit, n, ncoda, A, Strided<double>(x, n, incx), incx);
  }
}

}  // namespace zolm

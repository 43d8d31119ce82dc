// DLFTQS and DLFSQS: Cholesky factorisation A = R'R of a symmetric positive
// definite band matrix (upper triangle in band storage) and its solve.
#include <algorithm>
#include <cmath>

#include "frame/errors.h"
#include "frame/vector.h"
#include "linsys/band_view.h"
#include "linsys/checks.h"
#include "linsys/cholesky.h"
#include "linsys/kernels.h"
#include "linsys/lu.h"
#include "linsys/small.h"

namespace zolm {

namespace {
namespace text = linsys::text;
constexpr Message kFactorMsg[] = {
    {5, 1, text::kOrderPositive},
    {5, 2, text::kRowsLda},
    {5, 3, text::kRowsLdfac},
    {5, 4, text::kCodiagonals},
    {4, 2, text::kNotPositiveDefinite},
};
constexpr Message kSolveMsg[] = {
    {5, 1, text::kEquationsPositive},
    {5, 2, text::kRowsLdfac},
    {5, 3, text::kCodiagonals},
    {4, 1, "The factored matrix is singular.  It has a diagonal element near zero."},
};

}  // namespace

void dlftqs(int n, const double* a, int lda, int ncoda, double* fac, int ldfac) {
  Routine guard("DLFTQS");
  const long long rows = static_cast<long long>(ncoda) + 1;
  if (!linsys::order_positive(kFactorMsg[0], n) || !linsys::rows_fit(kFactorMsg[1], rows, lda) ||
      !linsys::rows_fit(kFactorMsg[2], rows, ldfac) ||
      !linsys::codiagonals_fit(kFactorMsg[3], ncoda, n))
    return;

  dcrbrb(n, a, lda, 0, ncoda, fac, ldfac, 0, ncoda);
  const BandView<double> R(fac, ldfac, ncoda);
  // Column by column: the off-diagonal part of column j solves S' t = a,
  // S the triangle of R on rows and columns j-w .. j-1.
  int info = 0;
  for (int j = 1; j <= n; ++j) {
    const int w = std::min(j - 1, ncoda);
    double* t = R.ptr(j - w, j);
    if (w > 0) {
      const Mat1<double> S = R.dense_from(j - w);
      dtrsv("U", "T", "N", w, S.col(1), static_cast<int>(S.ld()), t, 1);
    }
    const double s = R(j, j) - ddot(w, t, 1, t, 1);
    if (s <= 0.0) {
      info = j;
      break;
    }
    R(j, j) = std::sqrt(s);
  }
  if (info != 0) post(kFactorMsg[4], I{info});
}

void dlfsqs(int n, const double* fac, int ldfac, int ncoda, const double* b, double* x) {
  Routine guard("DLFSQS");
  const long long rows = static_cast<long long>(ncoda) + 1;
  if (!linsys::order_positive(kSolveMsg[0], n) || !linsys::rows_fit(kSolveMsg[1], rows, ldfac) ||
      !linsys::codiagonals_fit(kSolveMsg[2], ncoda, n))
    return;

  dcopy(n, b, 1, x, 1);
  const double small = linsys::small_threshold();
  const BandView<const double> R(fac, ldfac, ncoda);
  for (int j = 1; j <= n; ++j)
    if (std::fabs(R(j, j)) < small) return post(kSolveMsg[3]);
  dtbsv("U", "T", "N", n, ncoda, fac, ldfac, x, 1);  // R' y = b
  dtbsv("U", "N", "N", n, ncoda, fac, ldfac, x, 1);  // R x = y
}

}  // namespace zolm

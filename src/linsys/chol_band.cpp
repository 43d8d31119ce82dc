// DLFTQS and DLFSQS: Cholesky factorisation A = R'R of a symmetric positive
// definite band matrix (upper triangle in band storage) and its solve.
#include <algorithm>
#include <cmath>

#include "frame/errors.h"
#include "frame/vector.h"
#include "linsys/band_view.h"
#include "linsys/cholesky.h"
#include "linsys/kernels.h"
#include "linsys/lu.h"
#include "linsys/small.h"

namespace zolm {

namespace {
constexpr std::string_view kRowsLdaText =
    "The number of rows of a matrix must be less than or equal to its leading dimension while "
    "NCODA + 1 = %(I1) and LDA = %(I2) are given.";
constexpr std::string_view kRowsLdfacText =
    "The number of rows of a matrix must be less than or equal to its leading dimension while "
    "NCODA + 1 = %(I1) and LDFAC = %(I2) are given.";
constexpr std::string_view kNcodaText =
    "The number of lower or upper codiagonals must be greater than or equal to zero and less than "
    "N while NCODA = %(I1) and N = %(I2) are given.";
constexpr std::string_view kNText = "The order of the matrix must be positive while N = %(I1) is given.";

constexpr Message kFactorMsg[] = {
    {5, 1, kNText},
    {5, 2, kRowsLdaText},
    {5, 3, kRowsLdfacText},
    {5, 4, kNcodaText},
    {4, 2, "The leading %(I1) by %(I1) submatrix of the input matrix is not positive definite."},
};
constexpr Message kSolveMsg[] = {
    {5, 1, "The number of equations must be positive while N = %(I1) is given."},
    {5, 2, kRowsLdfacText},
    {5, 3, kNcodaText},
    {4, 1, "The factored matrix is singular.  It has a diagonal element near zero."},
};

}  // namespace

void dlftqs(int n, const double* a, int lda, int ncoda, double* fac, int ldfac) {
  Routine guard("DLFTQS");
  const long long rows = static_cast<long long>(ncoda) + 1;
  if (n <= 0) {
    return post(kFactorMsg[0], I{n});
  }
  if (lda < rows) return post(kFactorMsg[1], {static_cast<int>(rows), lda});
  if (ldfac < rows) return post(kFactorMsg[2], {static_cast<int>(rows), ldfac});
  if (ncoda < 0 || ncoda >= n) return post(kFactorMsg[3], {ncoda, n});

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
  if (info != 0) {
    post(kFactorMsg[4], I{info});
  }
}

void dlfsqs(int n, const double* fac, int ldfac, int ncoda, const double* b, double* x) {
  Routine guard("DLFSQS");
  if (n <= 0) {
    return post(kSolveMsg[0], I{n});
  }
  const long long rows = static_cast<long long>(ncoda) + 1;
  if (ldfac < rows) return post(kSolveMsg[1], {static_cast<int>(rows), ldfac});
  if (ncoda < 0 || ncoda >= n) return post(kSolveMsg[2], {ncoda, n});

  dcopy(n, b, 1, x, 1);
  const double small = linsys::small_threshold();
  const BandView<const double> R(fac, ldfac, ncoda);
  for (int j = 1; j <= n; ++j)
    if (std::fabs(R(j, j)) < small) return post(kSolveMsg[3]);
  dtbsv("U", "T", "N", n, ncoda, fac, ldfac, x, 1);  // R' y = b
  dtbsv("U", "N", "N", n, ncoda, fac, ldfac, x, 1);  // R x = y
}

}  // namespace zolm

// dLFTDS and DLFSDS: Cholesky factorisation A = R'R of a full symmetric
// positive definite matrix and its solve.
#include <cmath>

#include "frame/errors.h"
#include "frame/vector.h"
#include "frame/view.h"
#include "linsys/cholesky.h"

namespace zolm {

namespace {
constexpr std::string_view kOrderText =
    "The order of the matrix must be less than or equal to its leading dimension while N = %(I1) "
    "and LDFAC = %(I2) are given.";
constexpr Message kFactorMsg[] = {
    {5, 1, "The order of the matrix must be positive while N = %(I1) is given."},
    {5, 2,
     "The order of the matrix must be less than or equal to its leading dimension while N = %(I1) "
     "and LDA = %(I2) are given."},
    {5, 3, kOrderText},
    {4, 2, "The leading %(I1) by %(I1) submatrix of the input matrix is not positive definite."},
};
constexpr Message kSolveMsg[] = {
    {5, 1, "The number of equations must be positive while N = %(I1) is given."},
    {5, 3, kOrderText},
};

// FAC(j, i) = FAC(i, j) for i > j (lower to upper) or FAC(i, j) = FAC(j, i).
void mirror(const Mat1<double>& F, int n, bool lower_to_upper) {
  for (int j = 1; j <= n; ++j)
    for (int i = j + 1; i <= n; ++i) {
      if (lower_to_upper) {
        F(j, i) = F(i, j);
      } else {
        F(i, j) = F(j, i);
      }
    }
}
}  // namespace

void dlftds(int n, const double* a, int lda, double* fac, int ldfac) {
  Routine guard("dLFTDS");
  // Each check reports on its own.
  if (n < 1) {
    post(kFactorMsg[0], I{n});
  }
  if (lda < n) {
    post(kFactorMsg[1], I{n}, I{lda});
  }
  if (ldfac < n) {
    post(kFactorMsg[2], I{n}, I{ldfac});
  }
  if (n1rcd(0) != 0) return;

  const Mat1<const double> A(a, lda);
  const Mat1<double> F(fac, ldfac);
  for (int j = 1; j <= n; ++j) dcopy(n, A.col(j), 1, F.col(j), 1);
  mirror(F, n, false);

  // Right-looking on the lower triangle.
  int info = 0;
  for (int k = 1; k <= n; ++k) {
    if (F(k, k) <= 0.0) {
      info = k;
      break;
    }
    const double d = std::sqrt(F(k, k));
    F(k, k) = d;
    dscal(n - k, 1.0 / d, F.ptr(k + 1, k), 1);
    for (int j = k + 1; j <= n; ++j) {
      const double fjk = F(j, k);
      double* cj = F.col(j);
      const double* ck = F.col(k);
      for (int i = j - 1; i < n; ++i) cj[i] = cj[i] - ck[i] * fjk;
    }
  }
  if (info != 0) {
    post(kFactorMsg[3], I{info});
  }
  mirror(F, n, true);
}

void dlfsds(int n, const double* fac, int ldfac, const double* b, double* x) {
  Routine guard("DLFSDS");
  if (n <= 0) {
    return post(kSolveMsg[0], I{n});
  }
  if (n > ldfac) {
    return post(kSolveMsg[1], I{n}, I{ldfac});
  }
  dlslrt(n, fac, ldfac, b, 4, x);  // R' y = b
  if (n1rcd(1) == 0) dlslrt(n, fac, ldfac, x, 2, x);  // R x = y
}

}  // namespace zolm

// dLFTDS and DLFSDS: Cholesky factorisation A = R'R of a full symmetric
// positive definite matrix and its solve.
#include <cmath>

#include "frame/errors.h"
#include "frame/vector.h"
#include "frame/view.h"
#include "linsys/checks.h"
#include "linsys/cholesky.h"

namespace zolm {

namespace {
namespace text = linsys::text;
constexpr Message kFactorMsg[] = {
    {5, 1, text::kOrderPositive},
    {5, 2, text::kOrderLda},
    {5, 3, text::kOrderLdfac},
    {4, 2, text::kNotPositiveDefinite},
};
constexpr Message kSolveMsg[] = {
    {5, 1, text::kEquationsPositive},
    {5, 3, text::kOrderLdfac},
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
  linsys::order_positive(kFactorMsg[0], n);
  linsys::rows_fit(kFactorMsg[1], n, lda);
  linsys::rows_fit(kFactorMsg[2], n, ldfac);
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
  if (info != 0) post(kFactorMsg[3], I{info});
  mirror(F, n, true);
}

void dlfsds(int n, const double* fac, int ldfac, const double* b, double* x) {
  Routine guard("DLFSDS");
  if (!linsys::order_positive(kSolveMsg[0], n) || !linsys::rows_fit(kSolveMsg[1], n, ldfac))
    return;
  dlslrt(n, fac, ldfac, b, 4, x);  // R' y = b
  if (n1rcd(1) == 0) dlslrt(n, fac, ldfac, x, 2, x);  // R x = y
}

}  // namespace zolm

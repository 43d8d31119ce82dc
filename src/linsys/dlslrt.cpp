// DLSLRT: one triangular solve with a triangle of A chosen by IPATH.
#include "frame/errors.h"
#include "frame/vector.h"
#include "frame/view.h"
#include "linsys/checks.h"
#include "linsys/cholesky.h"
#include "linsys/kernels.h"

namespace zolm {

namespace {
constexpr Message kMsg[] = {
    {5, 1, linsys::text::kEquationsPositive},
    {5, 2, linsys::text::kOrderLda},
    {5, 3,
     "The input triangular matrix is singular.  The index of the first zero diagonal element is "
     "equal to %(I1)."},
    {5, 4, "IPATH must be either 1, 2, 3 or 4 while a value of %(I1) is given."},
};

struct Path {
  const char* uplo;
  const char* trans;
};
// IPATH 1: L x = b, 2: U x = b, 3: L' x = b, 4: U' x = b.
constexpr Path kPaths[] = {{"L", "N"}, {"U", "N"}, {"L", "T"}, {"U", "T"}};
}  // namespace

void dlslrt(int n, const double* a, int lda, const double* b, int ipath, double* x) {
  Routine guard("DLSLRT");
  if (!linsys::order_positive(kMsg[0], n) || !linsys::rows_fit(kMsg[1], n, lda)) return;
  const Mat1<const double> A(a, lda);
  for (int j = 1; j <= n; ++j) {
    if (A(j, j) == 0.0) return post(kMsg[2], I{j});
  }
  dcopy(n, b, 1, x, 1);
  if (ipath < 1 || ipath > 4) return post(kMsg[3], I{ipath});
  const Path& p = kPaths[ipath - 1];
  dtrsv(p.uplo, p.trans, "N", n, a, lda, x, 1);
}

}  // namespace zolm

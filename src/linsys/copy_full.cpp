// DCRGRG: copy of a square matrix.
#include "frame/errors.h"
#include "frame/vector.h"
#include "frame/view.h"
#include "linsys/lu.h"

namespace zolm {

namespace {
// Validates N, LDA and LDB in that order, then copies column by column; the first failure posts
// its message and leaves B untouched.
constexpr Message kMsg[] = {
    {5, 1, "The argument N = %(I1).  It must be at least 1."},
    {5, 2, "The argument LDA = %(I1).  It must be at least as large as N = %(I2)."},
    {5, 3, "The argument LDB = %(I1).  It must be at least as large as N = %(I2)."},
};
}  // namespace

void dcrgrg(int n, const double* a, int lda, double* b, int ldb) {
  Routine guard("DCRGRG");
  if (n < 1) return post(kMsg[0], I{n});
  if (lda < n) return post(kMsg[1], I{lda}, I{n});
  if (ldb < n) return post(kMsg[2], I{ldb}, I{n});
  const Mat1<const double> A(a, lda);
  const Mat1<double> B(b, ldb);
  // Only rows 1 to N are written: with N = 3 and LDB = 5, rows 4 and 5 of B keep their values.
  for (int j = 1; j <= n; ++j) {
    const double* src = A.col(j);
    double* dst = B.col(j);
    if (src != dst) dcopy(n, src, 1, dst, 1);  // skipped: same array, same leading dimension
  }
}

}  // namespace zolm

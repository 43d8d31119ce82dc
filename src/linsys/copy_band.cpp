// DCRBRB: copy of a band matrix into band storage with equal or wider band
// widths.  In one array the columns are taken in the order that reads every
// source element before it is overwritten, and each column's elements are
// moved as an overlapping block.
#include <algorithm>
#include <cstring>

#include "frame/errors.h"
#include "frame/vector.h"
#include "linsys/band_view.h"
#include "linsys/checks.h"
#include "linsys/lu.h"

namespace zolm {

namespace {
constexpr Message kMsg[] = {
    {5, 1, "The argument N = %(I1).  It must be at least 1."},
    {5, 2,
     "The argument LDA = %(I1).  It must be at least as large as NLCA+NUCA+1 = %(I2)+%(I3)+1 = "
     "%(I4)."},
    {5, 3, "The argument NLCA = %(I1).  It must be at least 0 and less than N = %(I2)."},
    {5, 4, "The argument NUCA = %(I1).  It must be at least 0 and less than N = %(I2)."},
    {5, 5,
     "The argument LDB = %(I1).  It must be at least as large as NLCB+NUCB+1 = %(I2)+%(I3)+1 = "
     "%(I4)."},
    {5, 6,
     "The argument NLCB = %(I1).  It must be at least as large as NLCA = %(I2) and less than N = "
     "%(I3)."},
    {5, 7,
     "The argument NUCB = %(I1).  It must be at least as large as NUCA = %(I2) and less than N = "
     "%(I3)."},
};

template <class... Args>
bool fail(const Message& m, Args... args) {
  post(m, args...);
  return false;
}

bool checks_pass(int n, int lda, int nlca, int nuca, int ldb, int nlcb, int nucb) {
  const long long banda = static_cast<long long>(nlca) + nuca + 1;
  const long long bandb = static_cast<long long>(nlcb) + nucb + 1;
  if (!linsys::order_positive(kMsg[0], n)) return false;
  if (lda < banda) return fail(kMsg[1], I{lda}, I{nlca}, I{nuca}, I{static_cast<int>(banda)});
  if (!linsys::codiagonals_fit(kMsg[2], nlca, n) || !linsys::codiagonals_fit(kMsg[3], nuca, n))
    return false;
  if (ldb < bandb) return fail(kMsg[4], I{ldb}, I{nlcb}, I{nucb}, I{static_cast<int>(bandb)});
  if (nlcb < nlca || nlcb >= n) return fail(kMsg[5], I{nlcb}, I{nlca}, I{n});
  if (nucb < nuca || nucb >= n) return fail(kMsg[6], I{nucb}, I{nuca}, I{n});
  return true;
}
}  // namespace

void dcrbrb(int n, const double* a, int lda, int nlca, int nuca, double* b, int ldb, int nlcb,
            int nucb) {
  Routine guard("DCRBRB");
  if (!checks_pass(n, lda, nlca, nuca, ldb, nlcb, nucb)) return;
  const BandView<const double> A(a, lda, nuca);
  const BandView<double> B(b, ldb, nucb);
  const int rows = nlcb + nucb + 1;
  const auto column = [&](int j) {
    const int i1 = std::max(1, j - nuca);
    const int i2 = std::min(n, j + nlca);
    std::memmove(B.ptr(i1, j), A.ptr(i1, j), sizeof(double) * (i2 - i1 + 1));
    // Storage rows of B above and below the copied elements.
    const int top = nucb + 1 + i1 - j - 1;
    const int first_below = nucb + 1 + i2 - j + 1;
    dfill(top, 0.0, B.storage().col(j), 1);
    dfill(rows - first_below + 1, 0.0, B.storage().ptr(first_below, j), 1);
  };
  if (ldb >= lda) {
    for (int j = n; j >= 1; --j) column(j);
  } else {
    for (int j = 1; j <= n; ++j) column(j);
  }
}

}  // namespace zolm

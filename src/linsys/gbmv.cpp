// DGBMV: y = alpha op(A) x + beta y, A an M by N band matrix.
#include <algorithm>

#include "frame/vector.h"
#include "linsys/band_view.h"
#include "linsys/kernel_report.h"
#include "linsys/kernels.h"
#include "linsys/strided.h"

namespace zolm {

namespace {
// Scales y by beta, then adds alpha times one dot product to each element of y. Each product
// covers just the part of a row or column of A that lies inside both the band and the matrix. The
// first failed argument check reports and returns before y is touched.
constexpr std::string_view kName = "DGBMV";
constexpr Message kMsg[] = {
    {5, 1, linsys::ktext::kM},       {5, 2, linsys::ktext::kN},    {5, 3, linsys::ktext::kNlca},
    {5, 4, linsys::ktext::kNuca},    {5, 5, linsys::ktext::kLdaBand}, {5, 6, linsys::ktext::kIncx},
    {5, 7, linsys::ktext::kIncy},    {5, 8, linsys::ktext::kTrans},
};
}  // namespace

void dgbmv(std::string_view trans, int m, int n, int nlca, int nuca, double alpha, const double* a,
           int lda, const double* x, int incx, double beta, double* y, int incy) {
  using linsys::first_letter;
  const bool notrans = lopteq(trans, 'N');
  const bool transp = lopteq(trans, 'T') || lopteq(trans, 'C');
  if (m < 0) return post_as(kName, kMsg[0], I{m});
  if (n < 0) return post_as(kName, kMsg[1], I{n});
  if (m > 0 && (nlca < 0 || nlca > m - 1)) return post_as(kName, kMsg[2], I{nlca}, I{m});
  if (n > 0 && (nuca < 0 || nuca > n - 1)) return post_as(kName, kMsg[3], I{nuca}, I{n});
  // Summing in long long avoids int overflow: NLCA has no upper bound here when M = 0, nor NUCA
  // when N = 0.
  if (static_cast<long long>(lda) < static_cast<long long>(nlca) + nuca + 1)
    return post_as(kName, kMsg[4], I{lda}, I{nlca}, I{nuca});
  if (incx == 0) return post_as(kName, kMsg[5], I{incx});
  if (incy == 0) return post_as(kName, kMsg[6], I{incy});
  if (!notrans && !transp) return post_as(kName, kMsg[7], L{first_letter(trans)});

  if (m == 0 || n == 0 || (alpha == 0.0 && beta == 1.0)) return;
  const int lenx = notrans ? n : m;
  const int leny = notrans ? m : n;
  linsys::scale_y(leny, beta, y, incy);
  if (alpha == 0.0) return;

  const BandView<const double> A(a, lda, nuca);
  const Strided<const double> X(x, lenx, incx);
  const Strided<double> Y(y, leny, incy);
  if (notrans) {
    // Row i of the band against x.
    for (int i = 1; i <= m; ++i) {
      // With M = N = 5, NLCA = 1 and NUCA = 2, row 4 uses columns 3 to 5: the upper limit 6 is cut
      // to N.
      const int j1 = std::max(1, i - nlca);
      const int j2 = std::min(n, i + nuca);
      // Rows below the band's last column are empty: M = 6, N = 2, NLCA = 1 gives row 4 j1 = 3 and
      // j2 = 2, so Y(4) keeps its scaled value.
      const double s =
          j2 >= j1 ? ddot(j2 - j1 + 1, A.ptr(i, j1), static_cast<int>(A.row_step()),
                          X.span(j1, j2), incx)
                   : 0.0;
      Y(i) = alpha * s + Y(i);
    }
  } else {
    for (int j = 1; j <= n; ++j) {
      const int i1 = std::max(1, j - nuca);
      const int i2 = std::min(m, j + nlca);
      // A column is contiguous in band storage, hence step 1 here where a row needs row_step.
      const double s = i2 >= i1 ? ddot(i2 - i1 + 1, A.ptr(i1, j), 1, X.span(i1, i2), incx) : 0.0;
      Y(j) = alpha * s + Y(j);
    }
  }
}

}  // namespace zolm

// DGER: A = A + alpha x y', A general M by N.
#include "frame/vector.h"
#include "frame/view.h"
#include "linsys/kernel_report.h"
#include "linsys/kernels.h"
#include "linsys/strided.h"

namespace zolm {

namespace {
// Adds a rank-one update to A one column at a time, without forming the product x y' separately; a
// failed argument check reports and leaves A unchanged.
constexpr std::string_view kName = "DGER";
constexpr Message kMsg[] = {
    {5, 1, linsys::ktext::kM},    {5, 2, linsys::ktext::kN},    {5, 3, linsys::ktext::kLdaM},
    {5, 4, linsys::ktext::kIncx}, {5, 5, linsys::ktext::kIncy},
};
}  // namespace

void dger(int m, int n, double alpha, const double* x, int incx, const double* y, int incy,
          double* a, int lda) {
  if (m < 0) return post_as(kName, kMsg[0], I{m});
  if (n < 0) return post_as(kName, kMsg[1], I{n});
  if (lda == 0 || lda < m) return post_as(kName, kMsg[2], I{lda}, I{m});
  if (incx == 0) return post_as(kName, kMsg[3], I{incx});
  if (incy == 0) return post_as(kName, kMsg[4], I{incy});

  if (alpha == 0.0 || m == 0 || n == 0) return;
  const Mat1<double> A(a, lda);
  const Strided<const double> Y(y, n, incy);
  // Column j gains alpha * y(j) times x: with alpha = 2 and y(j) = 3 it gains 6x. daxpy takes incx
  // itself, so only y needs a strided view.
  for (int j = 1; j <= n; ++j) daxpy(m, alpha * Y(j), x, incx, A.col(j), 1);
}

}  // namespace zolm

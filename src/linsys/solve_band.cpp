// DLFSRB: solve with the band LU factor of dL2TRB.
#include <algorithm>
#include <cmath>
#include <utility>

#include "frame/errors.h"
#include "frame/vector.h"
#include "linsys/band_sweep.h"
#include "linsys/band_view.h"
#include "linsys/checks.h"
#include "linsys/kernels.h"
#include "linsys/lu.h"
#include "linsys/short_ops.h"
#include "linsys/small.h"

namespace zolm {

namespace {
// Codes 1 to 3 of N, NLCA and NUCA are those of band_shape_ok.
constexpr Message kMsg[] = {
    {5, 4,
     "The number of rows of matrix FAC must be less than or equal to its leading dimension while "
     "2*NLCA + NUCA + 1 = %(I1) and LDFAC = %(I2) are given."},
    {5, 5, linsys::text::kIpath},
    {5, 6, linsys::text::kSingular},
    {5, 7, linsys::text::kSingular},
};
}  // namespace

void dlfsrb(int n, const double* fac, int ldfac, int nlca, int nuca, const int* ipvt,
            const double* b, int ipath, double* x) {
  Routine guard("DLFSRB");
  const long long fband = 2LL * nlca + nuca + 1;
  if (!linsys::band_shape_ok(n, nlca, nuca) || !linsys::rows_fit(kMsg[0], fband, ldfac)) return;
  if (n1rcd(0) != 0) return;
  if (x != b) dcopy(n, b, 1, x, 1);
  const double small = linsys::small_threshold();
  const BandView<const double> F(fac, ldfac, nlca + nuca);
  const Vec1<const int> P(ipvt);
  const Vec1<double> X(x);
  // A diagonal element of U at most the threshold refuses the solve: after
  // L's part for IPATH 1, before anything for IPATH 2.
  if (ipath == 1) {
    if (linsys::lower_band_sweep(n, nlca, F, ipvt, small, x)) return post(kMsg[2]);
    dtbsv("U", "N", "N", n, nlca + nuca, fac, ldfac, x, 1);
  } else if (ipath == 2) {
    for (int k = 1; k <= n; ++k)
      if (std::fabs(F(k, k)) <= small) return post(kMsg[3]);
    dtbsv("U", "T", "N", n, nlca + nuca, fac, ldfac, x, 1);
    if (nlca > 0) {
      for (int k = n - 1; k >= 1; --k) {
        const int lm = std::min(nlca, n - k);
        X(k) = X(k) + linsys::dot_short(lm, F.ptr(k + 1, k), X.ptr(k + 1));
        const int l = P(k);
        if (l != k) std::swap(X(l), X(k));
      }
    }
  } else {
    post(kMsg[1], I{ipath});
  }
}

}  // namespace zolm

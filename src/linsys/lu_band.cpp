// dL2TRB: LU factorisation with partial pivoting of a band matrix in band
// storage.  Work and storage stay within the band: O(N * NLCA * (NLCA +
// NUCA)) operations, rows 1 .. 2*NLCA + NUCA + 1 of FAC.
#include <algorithm>
#include <cmath>
#include <utility>

#include "frame/errors.h"
#include "frame/options.h"
#include "frame/vector.h"
#include "linsys/band_view.h"
#include "linsys/checks.h"
#include "linsys/lu.h"
#include "linsys/lu_band_window.h"
#include "linsys/short_ops.h"
#include "linsys/small.h"

namespace zolm {

namespace {
// Codes 1 to 3 of N, NLCA and NUCA are those of band_shape_ok.
constexpr Message kMsg[] = {
    {5, 1, "The working block size must be positive while NB = %(I1) is given."},
    {5, 4,
     "The band-width must not exceed the leading dimension of A, while NLCA + NUCA + 1 = %(I1) and "
     "LDA = %(I2) are given."},
    {5, 5,
     "The factored band-width must not exceed the leading dimension of FAC, while 2*NLCA + NUCA + "
     "1 = %(I1) and LDFAC = %(I2) are given."},
    {3, 1, "The  working block size is NB = %(I1).  Space for only NBMAX = %(I2) is available."},
    {4, 2,
     "The input matrix is singular.  Some of the diagonal elements of the upper triangular matrix "
     "U of the LU factorization are equal to zero."},
};

constexpr int kNbMax = 32;  // the largest working block size

// Argument checks; the first failure posts and ends them.
bool checks_pass(int nb, int n, int lda, int nlca, int nuca, int ldfac) {
  const long long band = static_cast<long long>(nlca) + nuca + 1;
  const long long fband = band + nlca;
  if (nb <= 0) {
    post(kMsg[0], I{nb});
    return false;
  }
  return linsys::band_shape_ok(n, nlca, nuca) && linsys::rows_fit(kMsg[1], band, lda) &&
         linsys::rows_fit(kMsg[2], fband, ldfac);
}
}  // namespace

void dl2trb(int n, const double* a, int lda, int nlca, int nuca, double* fac, int ldfac, int* ipvt,
            double* /*fwk*/) {
  Routine guard("dL2TRB");
  // The working block size, option 21 of chapter 1: checked and reported
  // when too large; the elimination below does not depend on it.
  int nb = 1;
  const int opt = 21;
  iumag("KALO", 1, 1, 1, &opt, &nb);
  if (!checks_pass(nb, n, lda, nlca, nuca, ldfac)) return;
  if (n1rcd(0) != 0) return;
  if (nb > kNbMax) post(kMsg[3], I{nb}, I{kNbMax});

  // A in its band; F: U with NLCA + NUCA upper codiagonals and the
  // multipliers below the diagonal, all addressed by matrix indices.
  const BandView<const double> A(a, lda, nuca);
  const BandView<double> F(fac, ldfac, nlca + nuca);
  const Vec1<int> P(ipvt);
  // In place (A at row NLCA + 1 of FAC, LDA = LDFAC) the copy changes nothing.
  if (A.ptr(1, 1) != F.ptr(1, 1) || lda != ldfac) {
    for (int j = 1; j <= n; ++j) {
      const int i1 = std::max(1, j - nuca);
      const int i2 = std::min(n, j + nlca);
      dcopy(i2 - i1 + 1, A.ptr(i1, j), 1, F.ptr(i1, j), 1);
    }
  }
  const double small = linsys::small_threshold();

  // Fill-in above the band of A in column jz: rows jz-NLCA-NUCA .. jz-NUCA-1.
  const auto clear_fill = [&](int jz) {
    for (int i = std::max(1, jz - nlca - nuca); i < jz - nuca; ++i) F(i, jz) = 0.0;
  };
  int info = 0;
  if (n > 1) {
    const int m = nlca + nuca + 1;
    for (int jz = nuca + 2; jz <= std::min(n, m) - 1; ++jz) clear_fill(jz);
    int jz = std::min(n, m) - 1;
    int ju = 0;
    // The steps of a narrow band first, in registers; the loop takes the rest.
    int k = linsys::lu_band_window(n, nlca, nuca, F, ipvt, small, ju, info);
    jz += k - 1;
    for (; k <= n - 1; ++k) {
      ++jz;
      if (jz <= n) clear_fill(jz);
      const int lm = std::min(nlca, n - k);
      const int l = k - 1 + linsys::iamax_short(lm + 1, F.ptr(k, k));
      P(k) = l;
      if (std::fabs(F(l, k)) < small) {
        info = k;
        continue;
      }
      if (l != k) std::swap(F(l, k), F(k, k));
      // The multipliers, and the rank-one update of columns k+1 .. ju within
      // lm rows below the diagonal.
      double* mult = F.ptr(k + 1, k);
      linsys::scal_short(lm, -1.0 / F(k, k), mult);
      ju = std::min(std::max(ju, nuca + l), n);
      // Element (k, j) of column j = k+1 .. ju, one row step apart.
      double* kj = F.ptr(k, k) + F.row_step();
      for (int j = k + 1; j <= ju; ++j, kj += F.row_step()) {
        double* lj = kj + (l - k);
        const double t = *lj;
        if (l != k) {
          *lj = *kj;
          *kj = t;
        }
        linsys::axpy_short(lm, t, mult, kj + 1);
      }
    }
  }
  P(n) = n;
  if (std::fabs(F(n, n)) < small) info = n;
  if (info != 0) post(kMsg[4]);
}

}  // namespace zolm

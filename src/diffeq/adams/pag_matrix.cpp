// MatrixForm: factor, solve, product and sum of the iteration matrix and of A
// by storage type, over the factorisations and kernels of src/linsys/; and
// DASOLV, the solve with A.
#include <algorithm>

#include "diffeq/adams/pag.h"
#include "frame/errors.h"
#include "frame/view.h"
#include "linsys/band_view.h"
#include "linsys/cholesky.h"
#include "linsys/kernels.h"
#include "linsys/lu.h"

namespace zolm::pag {

namespace {
constexpr Message kSingularA{4, 8, "The input matrix A is singular.  If used, A must be non-singular."};
}  // namespace

int32_t MatrixForm::rows() const {
  // Formed in 64 bits, as NLC and NUC may come unchecked (the default LDA of
  // the method of lines), and kept to its low 32 bits.
  switch (mtype) {
    case 1: return static_cast<int32_t>(int64_t{nlc} + nuc + 1);
    case 3: return static_cast<int32_t>(int64_t{nuc} + 1);
    default: return n;
  }
}

int32_t MatrixForm::fac_rows() const { return mtype == 1 ? 2 * nlc + nuc + 1 : rows(); }

bool MatrixForm::factor(const double* a, int32_t lda, double* fac, int32_t* ipvt,
                        double* wk) const {
  switch (mtype) {
    case 0: dl2trg(n, a, lda, fac, n, ipvt, wk); break;
    case 1: dl2trb(n, a, lda, nlc, nuc, fac, fac_rows(), ipvt, wk); break;
    case 2: dlftds(n, a, lda, fac, n); break;
    default: dlftqs(n, a, lda, nuc, fac, nuc + 1); break;
  }
  return n1rty(1) == 0;
}

void MatrixForm::solve(const double* fac, const int32_t* ipvt, const double* b, double* x) const {
  switch (mtype) {
    case 0: dlfsrg(n, fac, n, ipvt, b, 1, x); break;
    case 1: dlfsrb(n, fac, fac_rows(), nlc, nuc, ipvt, b, 1, x); break;
    case 2: dlfsds(n, fac, n, b, x); break;
    default: dlfsqs(n, fac, nuc + 1, nuc, b, x); break;
  }
}

void MatrixForm::multiply(const double* a, int32_t lda, const double* x, double* y) const {
  switch (mtype) {
    case 0: dgemv("N", n, n, 1.0, a, lda, x, 1, 0.0, y, 1); break;
    case 1: dgbmv("N", n, n, nlc, nuc, 1.0, a, lda, x, 1, 0.0, y, 1); break;
    case 2: dsymv("U", n, 1.0, a, lda, x, 1, 0.0, y, 1); break;
    default: dsbmv("U", n, nuc, 1.0, a, lda, x, 1, 0.0, y, 1); break;
  }
}

// P is kept with rows() rows per column; A with lda.  The band sum covers
// band row r of column k for k from max(1, NUC - r + 2) to min(N, N + NUC -
// r + 1): the positions inside the matrix.
void MatrixForm::add(double* p, const double* a, int32_t lda) const {
  const int32_t nr = rows();
  const Mat1<double> P(p, nr);
  const bool band = mtype == 1 || mtype == 3;
  if (!a) {
    for (int32_t k = 1; k <= n; ++k) {
      if (band) {
        P(nuc + 1, k) += 1.0;
      } else {
        P(k, k) += 1.0;
      }
    }
    return;
  }
  const Mat1<const double> A(a, lda);
  if (!band) {
    for (int32_t k = 1; k <= n; ++k)
      for (int32_t i = 1; i <= n; ++i) P(i, k) += A(i, k);
    return;
  }
  for (int32_t r = 1; r <= nr; ++r) {
    const int32_t k1 = std::max(1, nuc - r + 2);
    const int32_t k2 = std::min(n, n + nuc - r + 1);
    for (int32_t k = k1; k <= k2; ++k) P(r, k) += A(r, k);
  }
}

void dasolv(const MatrixForm& form, const double* a, int32_t lda, const double* b, double* x,
            double* fac, int32_t* ipvt, double* wk, int32_t& ier) {
  ier = 0;
  form.factor(a, lda, fac, ipvt, wk);
  // A factorisation refused by its argument checks (an LDA below the rows of
  // the storage type) leaves FAC and IPVT unset: its message stands, no solve.
  if (n1rty(1) == 5) {
    ier = 1;
    return;
  }
  if (n1rty(1) != 4) form.solve(fac, ipvt, b, x);
  if (n1rty(1) == 4) {
    post(kSingularA);
    ier = 1;
  }
}

}  // namespace zolm::pag

// Values or derivatives of a cubic piecewise polynomial at sorted points.
#include "frame/errors.h"
#include "frame/vector.h"
#include "functions/spline.h"
#include "functions/spline_eval.h"

namespace zolm {
namespace {

constexpr Message kMsgN{5, 3, "The length of XVEC must be at least 1 while N = %(I1) is given. "};
constexpr Message kMsgOrder{4, 4,
    "The X data values must be strictly increasing, but XVEC(%(I1)) = %(D1) and XVEC(%(I2)) = "
    "%(D2)."};

}  // namespace

// Points must come in ascending order but may repeat, as they do when dc2iez passes its sorted
// copy; work2 may be null.
void eval_sorted_points(int32_t ideriv, int32_t n, const double* x, int32_t nintv,
                        const double* brk, const double* coef, double* value, int32_t* iwork,
                        double* work, double* work2) {
  const Mat1<const double> c(coef, SplineForm::korder);
  for (int32_t i = 0; i < n; ++i) {
    // Only the neighbour is compared, so equal points must be adjacent to share one evaluation.
    if (i > 0 && x[i] == x[i - 1]) {
      value[i] = value[i - 1];
      iwork[i] = iwork[i - 1];
      work[i] = work[i - 1];
      if (work2) work2[i] = work2[i - 1];
      continue;
    }
    int32_t left = 1;
    // The search resumes from its last answer, so ascending points need few steps. Points outside
    // the breaks get the first or last piece, extrapolated; left of brk[0], h is negative.
    dbrklc(SplineForm::korder, nintv, brk, x[i], left);
    const double h = x[i] - brk[left - 1];
    iwork[i] = left;
    work[i] = h;
    // A cubic's higher derivatives vanish, and row ideriv + 1 would lie past the column's end.
    if (ideriv >= SplineForm::korder) {
      value[i] = 0.0;
      if (work2) work2[i] = 0.0;
      continue;
    }
    value[i] = taylor_piece(SplineForm::korder, ideriv, h, c.col(left));
    if (work2) work2[i] = c(ideriv + 1, left);
  }
}

void dc21gd(int32_t ideriv, int32_t n, const double* xvec, int32_t nintv, const double* brk,
            const double* coef, double* value, int32_t* iwork, double* work, double* work2) {
  Routine guard("DC21GD");
  // Zeroed before the checks, so a rejected call with n >= 1 returns zeros.
  if (n >= 1) dfill(n, 0.0, value, 1);
  check_nintv_ideriv(nintv, ideriv);
  if (n < 1) post(kMsgN, I{n});
  if (guard.failed()) return;

  for (int32_t i = 1; i < n; ++i) {
    if (!(xvec[i - 1] < xvec[i])) {  // a NaN fails here too
      // For points 0, 2, 2 the loop stops at i = 2 and names XVEC(2) and XVEC(3).
      post(kMsgOrder, I{i}, I{i + 1}, D{xvec[i - 1]}, D{xvec[i]});
      return;
    }
  }
  eval_sorted_points(ideriv, n, xvec, nintv, brk, coef, value, iwork, work, work2);
}

}  // namespace zolm

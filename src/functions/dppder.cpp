// Derivative of a piecewise polynomial in Taylor form at one point, and the
// argument checks it shares with dc21gd.
#include "frame/errors.h"
#include "functions/spline.h"
#include "functions/spline_eval.h"

namespace zolm {
namespace {

constexpr Message kMsgNintv{5, 1,
    "The number of intervals must be at least 1 while NINTV = %(I1) is given. "};
constexpr Message kMsgIderiv{5, 2,
    "The order of the derivative must be positive while IDERIV = %(I1) is given."};
constexpr Message kMsgKorder{5, 3,
    "The order of the interpolating polynomial must be positive while KORDER = %(I1) is given."};

}  // namespace

// Both tests run, so one call can post two messages. Nothing is returned: the caller has to ask
// its own guard whether a check failed.
void check_nintv_ideriv(int32_t nintv, int32_t ideriv) {
  if (nintv < 1) post(kMsgNintv, I{nintv});
  if (ideriv < 0) post(kMsgIderiv, I{ideriv});
}

double dppder(int32_t ideriv, double x, int32_t korder, int32_t nintv, const double* brk,
              const double* coef) {
  Routine guard("DPPDER");
  check_nintv_ideriv(nintv, ideriv);
  if (korder < 1) post(kMsgKorder, I{korder});
  // A piece of order korder has degree korder - 1, so a cubic (korder 4) has a zero derivative
  // from ideriv = 4 on.
  if (guard.failed() || ideriv >= korder) return 0.0;

  int32_t left = 1;
  dbrklc(korder, nintv, brk, x, left);
  const Mat1<const double> c(coef, korder);
  // left counts from 1, hence the - 1; the offset is negative for x before the first break point.
  return taylor_piece(korder, ideriv, x - brk[left - 1], c.col(left));
}

}  // namespace zolm

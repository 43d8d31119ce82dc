// Copies spline data into break points and values in increasing order of
// abscissa, rejecting repeated abscissas and NaNs.
#include "frame/errors.h"
#include "frame/vector.h"
#include "functions/spline.h"
#include "functions/spline_eval.h"

namespace zolm {
namespace {

constexpr Message kMsgRepeat{5, 2,
    "Points in the data point abscissas array, XDATA, must be distinct, but XDATA(%(I1)) = "
    "XDATA(%(I2)) = %(D1)."};
constexpr Message kMsgNanX{5, 3,
    "Points in the data point abscissas array, XDATA, must be numbers, but XDATA(%(I1)) is NaN."};
constexpr Message kMsgNanF{5, 4,
    "Values in the data point values array, FDATA, must be numbers, but FDATA(%(I1)) is NaN."};

}  // namespace

void dc1sor(int32_t ndata, const double* xdata, const double* fdata, double* brk, double* coef,
            int32_t ldc, int32_t* iwk) {
  Routine guard("DC1SOR");
  // A NaN abscissa has no place in the order, and a NaN value spreads over
  // the whole spline through its slope equations.
  if (const int32_t i = first_nan(ndata, xdata)) post(kMsgNanX, I{i});
  if (const int32_t i = first_nan(ndata, fdata)) post(kMsgNanF, I{i});
  if (guard.failed()) return;

  const Vec1<const double> xd(xdata), fd(fdata);
  const Vec1<double> t(brk);
  const Mat1<double> c(coef, ldc);

  int32_t down = 0;  // first i with xdata(i) >= xdata(i+1)
  for (int32_t i = 1; i < ndata; ++i) {
    if (xd(i) >= xd(i + 1)) {
      down = i;
      break;
    }
  }
  if (down == 0) {  // already increasing
    dcopy(ndata, xdata, 1, brk, 1);
    dcopy(ndata, fdata, 1, coef, ldc);
    return;
  }
  if (xd(down) == xd(down + 1)) {
    post(kMsgRepeat, I{down}, I{down + 1}, D{xd(down + 1)});
    return;
  }

  const Vec1<int32_t> perm(iwk);
  for (int32_t i = 1; i <= ndata; ++i) perm(i) = i;
  dsvrgp(ndata, xdata, brk, iwk);
  for (int32_t i = 1; i <= ndata; ++i) c(1, i) = fd(perm(i));
  for (int32_t i = 1; i < ndata; ++i) {
    if (t(i) == t(i + 1)) {
      post(kMsgRepeat, I{perm(i)}, I{perm(i + 1)}, D{t(i + 1)});
      return;
    }
  }
}

}  // namespace zolm

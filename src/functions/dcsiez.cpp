// Not-a-knot cubic-spline interpolation of data at a set of points.
#include <algorithm>
#include <cstdint>

#include "frame/errors.h"
#include "frame/workspace.h"
#include "functions/spline.h"
#include "functions/spline_eval.h"

namespace zolm {
namespace {

constexpr Message kMsgNdata{5, 1,
    "The number of data points must be 2 or more while NDATA = %(I1) is given."};
constexpr Message kMsgN{5, 2, "The length of XVEC must be at least one while N = %(I1) is given."};
constexpr Message kMsgNanX{5, 3,
    "The evaluation points, XVEC, must be numbers, but XVEC(%(I1)) is NaN."};
constexpr Message kMsgStorageMark{5, 5, " "};
constexpr Message kMsgStorage{5, 5,
    "The required storage cannot be allocated.  Workspace allocation is based on NDATA = %(I1) "
    "and N = %(I2)."};

bool check_sizes(int32_t ndata, int32_t n) {
  if (ndata < 2) post(kMsgNdata, I{ndata});
  if (n < 1) post(kMsgN, I{n});
  return n1rty(0) == 0;
}

}  // namespace

void dcsiez(int32_t ndata, const double* xdata, const double* fdata, int32_t n, const double* xvec,
            double* value) {
  Routine guard("DCSIEZ");
  if (!check_sizes(ndata, n)) return;

  // One block: WK (5*NDATA) and WK2 (2*N) doubles, then IWK (MAX(NDATA, N) + N).
  const int64_t nd = ndata, nv = n;
  const frame::WorkBlock block(5 * nd + 2 * nv, std::max(nd, nv) + nv, kMsgStorageMark, kMsgStorage,
                               {ndata, n});
  if (!block.ok()) return;
  dc2iez(ndata, xdata, fdata, n, xvec, value, block.ints(0), block.doubles(0),
         block.doubles(5 * nd));
}

void dc2iez(int32_t ndata, const double* xdata, const double* fdata, int32_t n, const double* xvec,
            double* value, int32_t* iwk, double* wk, double* wk2) {
  Routine guard("DC2IEZ");
  if (!check_sizes(ndata, n)) return;
  // A NaN point has no place in the sorted walk over the intervals.
  if (const int32_t i = first_nan(n, xvec)) {
    post(kMsgNanX, I{i});
    return;
  }

  const SplineForm sp = SplineForm::in_block(ndata, wk);
  dc2int(ndata, xdata, fdata, sp, iwk);
  if (guard.failed()) return;  // data rejected: value is left as it came

  // Evaluate at a sorted copy of the points, so that the interval search
  // walks forward; equal points share one evaluation.  Then put the values
  // back in the caller's order.
  for (int32_t i = 0; i < n; ++i) iwk[i] = i + 1;
  double* sorted = wk2;
  double* offsets = wk2 + n;
  dsvrgp(n, xvec, sorted, iwk);
  eval_sorted_points(0, n, sorted, sp.nintv(), sp.brk, sp.coef, value, iwk + n, offsets, nullptr);
  dpermu(n, value, iwk, 2, value);
}

}  // namespace zolm

// Not-a-knot cubic-spline interpolation of data at a set of points.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "frame/errors.h"
#include "functions/spline.h"
#include "functions/spline_eval.h"

namespace zolm {
namespace {

constexpr Message kMsgNdata{5, 1,
    "The number of data points must be 2 or more while NDATA = %(I1) is given."};
constexpr Message kMsgN{5, 2, "The length of XVEC must be at least one while N = %(I1) is given."};
constexpr Message kMsgNanX{5, 3,
    "The evaluation points, XVEC, must be numbers, but XVEC(%(I1)) is NaN."};
constexpr Message kMsgStorage{5, 5,
    "The required storage cannot be allocated.  Workspace allocation is based on NDATA = %(I1) "
    "and N = %(I2)."};

bool check_sizes(int32_t ndata, int32_t n) {
  if (ndata < 2) {
    e1argi(1, ndata);
    post(kMsgNdata);
  }
  if (n < 1) {
    e1argi(1, n);
    post(kMsgN);
  }
  return n1rty(0) == 0;
}

// count elements of T from the heap, or null when the request cannot be met
// (including a count whose byte size does not fit the address space).
template <class T>
std::unique_ptr<T[]> obtain(int64_t count) {
  if (count < 0 || static_cast<uint64_t>(count) > PTRDIFF_MAX / sizeof(T)) return nullptr;
  return std::unique_ptr<T[]>(new (std::nothrow) T[static_cast<size_t>(count)]);
}

}  // namespace

void dcsiez(int32_t ndata, const double* xdata, const double* fdata, int32_t n, const double* xvec,
            double* value) {
  Routine guard("DCSIEZ");
  if (!check_sizes(ndata, n)) return;

  const int64_t nd = ndata, nv = n;
  auto iwk = obtain<int32_t>(std::max(nd, nv) + nv);
  auto wk = obtain<double>(5 * nd);
  auto wk2 = obtain<double>(2 * nv);
  if (!iwk || !wk || !wk2) {
    e1mes(5, 5, " ");
    e1argi(1, ndata);
    e1argi(2, n);
    post(kMsgStorage);
    return;
  }
  dc2iez(ndata, xdata, fdata, n, xvec, value, iwk.get(), wk.get(), wk2.get());
}

void dc2iez(int32_t ndata, const double* xdata, const double* fdata, int32_t n, const double* xvec,
            double* value, int32_t* iwk, double* wk, double* wk2) {
  Routine guard("DC2IEZ");
  if (!check_sizes(ndata, n)) return;
  // A NaN point has no place in the sorted walk over the intervals.
  if (const int32_t i = first_nan(n, xvec)) {
    e1argi(1, i);
    post(kMsgNanX);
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

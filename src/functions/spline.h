// Cubic-spline interpolation: the piecewise-polynomial form, its
// construction from data, the sorts and permutations it needs, and the
// evaluation of the form and its derivatives.
//
// All arrays are the caller's, counted from 1 in the comments below; sizes
// are int32 as at the library's boundary.
#pragma once

#include <cstdint>

#include "frame/view.h"

namespace zolm {

// A piecewise polynomial in Taylor form over NINTV = ndata - 1 intervals.
// brk(1..ndata) are strictly increasing break points; interval i is
// [brk(i), brk(i+1)).  coef is a korder x ndata array, column-major: for
// interval i, coef(k, i) is the (k-1)-th derivative at brk(i) from the right,
// so for h = x - brk(i) a cubic piece (korder 4) is
//   coef(1,i) + h coef(2,i) + h^2/2 coef(3,i) + h^3/6 coef(4,i).
// Column ndata holds the value and slope at the last break point in rows 1
// and 2; its rows 3 and 4 are construction scratch and never read.
// The form does not own its storage.
struct SplineForm {
  int32_t ndata = 0;
  double* brk = nullptr;   // ndata doubles
  double* coef = nullptr;  // 4 * ndata doubles
  static constexpr int32_t korder = 4;

  // A form laid out in one block of 5 * ndata doubles: the break points
  // first, the coefficients after them.
  static SplineForm in_block(int32_t ndata, double* block) {
    return SplineForm{ndata, block, block + ndata};
  }
  int32_t nintv() const { return ndata - 1; }
};

// ---- Construction ----

// Cubic spline through (xdata(i), fdata(i)), the data in any order, with the
// end conditions ileft / iright: 0 not-a-knot, 1 first derivative vleft /
// vright, 2 second derivative vleft / vright at that end.  iwk: ndata ints.
void dc2dec(int32_t ndata, const double* xdata, const double* fdata, int32_t ileft, double vleft,
            int32_t iright, double vright, double* brk, double* coef, int32_t* iwk);
// The not-a-knot spline: dc2dec with both ends 0.
void dc2int(int32_t ndata, const double* xdata, const double* fdata, double* brk, double* coef,
            int32_t* iwk);
inline void dc2int(int32_t ndata, const double* xdata, const double* fdata, const SplineForm& sp,
                   int32_t* iwk) {
  dc2int(ndata, xdata, fdata, sp.brk, sp.coef, iwk);
}

// Copies the data into brk and row 1 of coef (row stride ldc) in increasing
// order of abscissa; repeated or NaN abscissas and NaN values are rejected.
void dc1sor(int32_t ndata, const double* xdata, const double* fdata, double* brk, double* coef,
            int32_t ldc, int32_t* iwk);

// ---- Sorting and permutation ----

// rb = ra sorted ascending (ra and rb may be the same array); iperm(1..n)
// undergoes the same moves, so rb(i) = ra(iperm(i)) when it started 1..n.
// NaNs sort after every number.
void dsvrgp(int32_t n, const double* ra, double* rb, int32_t* iperm);

// ipath 1: xpermu(i) = x(ipermu(i)); ipath 2: xpermu(ipermu(i)) = x(i).
// x and xpermu may be the same array; ipermu must be a permutation of 1..n
// and comes back unchanged.
void dpermu(int32_t n, const double* x, int32_t* ipermu, int32_t ipath, double* xpermu);

// ---- Evaluation ----

// left with brk(left) <= x < brk(left+1), searching brk(1..nintv) only:
// 1 below brk(1), nintv at or above brk(nintv).  Starts from the answer of
// the previous call, so nearby or increasing arguments cost a step or two.
// korder is not used.
void dbrklc(int32_t korder, int32_t nintv, const double* brk, double x, int32_t& left);

// ideriv-th derivative at x of the piecewise polynomial of order korder;
// the first and last pieces extend beyond the break points.
double dppder(int32_t ideriv, double x, int32_t korder, int32_t nintv, const double* brk,
              const double* coef);
// The same for a cubic spline (korder 4).
double dcsder(int32_t ideriv, double x, int32_t nintv, const double* brk, const double* coef);
inline double dcsder(int32_t ideriv, double x, const SplineForm& sp) {
  return dcsder(ideriv, x, sp.nintv(), sp.brk, sp.coef);
}

// value(i) = ideriv-th derivative of the cubic piecewise polynomial at
// xvec(i), xvec strictly increasing.  iwork: n ints; work, work2: n doubles.
void dc21gd(int32_t ideriv, int32_t n, const double* xvec, int32_t nintv, const double* brk,
            const double* coef, double* value, int32_t* iwork, double* work, double* work2);

// ---- Interpolation at a set of points ----

// value(i) = not-a-knot spline through the data at xvec(i); data and points
// in any order, repeated points allowed.  xvec is not written.
void dcsiez(int32_t ndata, const double* xdata, const double* fdata, int32_t n, const double* xvec,
            double* value);
// The same with the caller's work arrays: iwk max(ndata, n) + n ints, wk
// 5 * ndata doubles, wk2 2 * n doubles.
void dc2iez(int32_t ndata, const double* xdata, const double* fdata, int32_t n, const double* xvec,
            double* value, int32_t* iwk, double* wk, double* wk2);

}  // namespace zolm

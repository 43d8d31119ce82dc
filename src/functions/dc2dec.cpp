// Cubic-spline interpolation with a choice of end conditions.  The slopes at
// the break points solve a tridiagonal system whose forward elimination runs
// while the system is built; rows 3 and 4 of the coefficients serve as its
// scratch before they receive the second and third derivatives.
#include "frame/errors.h"
#include "functions/spline.h"

namespace zolm {
namespace {

constexpr Message kMsgNdata{5, 1,
    "The number of data points must be 2 or more while NDATA = %(I1) is given."};
constexpr Message kMsgLeft{5, 2, "The argument ILEFT = %(I1).  It must be 0, 1 or 2."};
constexpr Message kMsgRight{5, 3, "The argument IRIGHT = %(I1).  It must be 0, 1 or 2."};

// The spline of sorted data: t(1..n) break points, y(1, .) the values.
void build(int32_t n, const Vec1<double>& t, const Mat1<double>& y, int32_t ileft, double vleft,
           int32_t iright, double vright) {
  const int32_t last = n - 1;
  // Interval lengths in row 3, divided differences in row 4.
  for (int32_t m = 2; m <= n; ++m) {
    y(3, m) = t(m) - t(m - 1);
    y(4, m) = (y(1, m) - y(1, m - 1)) / y(3, m);
  }

  // First equation: y(4,1) s(1) + y(3,1) s(2) = y(2,1).
  if (ileft == 0) {
    if (n == 2) {
      y(4, 1) = 1.0;
      y(3, 1) = 1.0;
      y(2, 1) = 2.0 * y(4, 2);
    } else {
      // Third derivative continuous across t(2).
      y(4, 1) = y(3, 3);
      y(3, 1) = y(3, 2) + y(3, 3);
      y(2, 1) = ((y(3, 2) + 2.0 * y(3, 1)) * y(4, 2) * y(3, 3) + y(3, 2) * y(3, 2) * y(4, 3)) /
                y(3, 1);
    }
  } else if (ileft == 1) {
    y(4, 1) = 1.0;
    y(3, 1) = 0.0;
    y(2, 1) = vleft;
  } else {
    y(4, 1) = 2.0;
    y(3, 1) = 1.0;
    y(2, 1) = 3.0 * y(4, 2) - y(3, 2) / 2.0 * vleft;
  }

  // Interior equations, eliminated as they are formed.
  for (int32_t m = 2; m <= last; ++m) {
    const double g = -y(3, m + 1) / y(4, m - 1);
    y(2, m) = g * y(2, m - 1) + 3.0 * (y(3, m) * y(4, m + 1) + y(3, m + 1) * y(4, m));
    y(4, m) = g * y(3, m - 1) + 2.0 * (y(3, m) + y(3, m + 1));
  }

  // Last equation.
  bool complete = true;
  double g = 0.0;
  if (iright == 1) {
    y(2, n) = vright;
    complete = false;
  } else if (iright == 2) {
    y(2, n) = 3.0 * y(4, n) + y(3, n) / 2.0 * vright;
    y(4, n) = 2.0;
    g = -1.0 / y(4, n - 1);
  } else if (n == 2 && ileft == 0) {
    y(2, n) = y(4, n);
    complete = false;
  } else if (n == 2 || (n == 3 && ileft == 0)) {
    // n = 2 with a derivative given on the left, or n = 3 not-a-knot at
    // both ends: the parabola's condition.
    y(2, n) = 2.0 * y(4, n);
    y(4, n) = 1.0;
    g = -1.0 / y(4, n - 1);
  } else {
    // Third derivative continuous across t(n-1).
    g = y(3, n - 1) + y(3, n);
    y(2, n) = ((y(3, n) + 2.0 * g) * y(4, n) * y(3, n - 1) +
               y(3, n) * y(3, n) * (y(1, n - 1) - y(1, n - 2)) / y(3, n - 1)) /
              g;
    g = -g / y(4, n - 1);
    y(4, n) = y(3, n - 1);
  }
  if (complete) {
    y(4, n) = g * y(3, n - 1) + y(4, n);
    y(2, n) = (g * y(2, n - 1) + y(2, n)) / y(4, n);
  }

  // Back substitution: row 2 holds the slopes.
  for (int32_t j = last; j >= 1; --j) y(2, j) = (y(2, j) - y(3, j) * y(2, j + 1)) / y(4, j);

  // Second and third derivatives at the left end of each interval.
  for (int32_t i = 2; i <= n; ++i) {
    const double d = y(3, i);
    const double d1 = (y(1, i) - y(1, i - 1)) / d;
    const double d3 = y(2, i - 1) + y(2, i) - 2.0 * d1;
    y(3, i - 1) = 2.0 * (d1 - y(2, i - 1) - d3) / d;
    y(4, i - 1) = (d3 / d) * (6.0 / d);
  }
}

}  // namespace

void dc2dec(int32_t ndata, const double* xdata, const double* fdata, int32_t ileft, double vleft,
            int32_t iright, double vright, double* brk, double* coef, int32_t* iwk) {
  Routine guard("DC2DEC");
  if (ndata < 2) post(kMsgNdata, I{ndata});
  if (ileft < 0 || ileft > 2) post(kMsgLeft, I{ileft});
  if (iright < 0 || iright > 2) post(kMsgRight, I{iright});
  if (guard.failed()) return;
  dc1sor(ndata, xdata, fdata, brk, coef, 4, iwk);
  if (guard.failed()) return;
  build(ndata, Vec1<double>(brk), Mat1<double>(coef, 4), ileft, vleft, iright, vright);
}

void dc2int(int32_t ndata, const double* xdata, const double* fdata, double* brk, double* coef,
            int32_t* iwk) {
  Routine guard("DC2INT");
  dc2dec(ndata, xdata, fdata, 0, 0.0, 0, 0.0, brk, coef, iwk);
}

}  // namespace zolm

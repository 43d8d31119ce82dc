// DDERIV: numerical derivative of order 1, 2 or 3 by pattern refinement.
#include "quadrature/dderiv.h"

#include <array>
#include <cmath>

#include "frame/errors.h"
#include "frame/machine.h"
#include "frame/vector.h"
#include "quadrature/dderiv_weights.h"

namespace zolm::quad {

namespace {

constexpr Message kBadOrder{5, 1,
    "The order of the derivative desired KORDER = %(I1).  It must be either 1, 2, or 3."};
constexpr Message kBadStep{5, 2,
    "The beginning step size BGSTEP = %(D1).  It must be greater than 0."};
constexpr Message kNegTol{5, 3, "The tolerance desired TOL = %(D1).  It must be at least zero."};
constexpr Message kBigTol{5, 4,
    "The tolerance desired TOL = %(D1).  When TOL is greater than or equal to one, zero can "
    "always be returned as an answer."};
constexpr Message kInfStep{5, 5, "The beginning step size BGSTEP = %(D1).  It must be finite."};
constexpr Message kBadPoint{5, 6, "The point X = %(D1).  It must be finite."};
constexpr Message kRoundoff{3, 2,
    "Roundoff error may become dominant with BGSTEP = %(D1) and TOL = %(D2).  Increase "
    "precision, increase TOL and/or change BGSTEP. The last approximation is returned."};
constexpr Message kNoAgreement{4, 1,
    "Unable to achieve desired tolerance. Increase precision, increase TOL = %(D1) and/or "
    "change BGSTEP = %(D2).  If this error continues the function may not have a derivative "
    "at X = %(D3)"};

// x**k by multiplication (k = 1..3), the same bits on every platform.
double ipow(double x, int k) {
  double r = x;
  for (int i = 1; i < k; ++i) r *= x;
  return r;
}

// Estimate of level l: the level's difference formula applied to fs, scaled
// from units of 4*bgstep.
double estimate(int k, int level, const double* fs, double bgstep) {
  const double* w = kDdcoef[k - 1][level - 1];
  const int n = kDdpoints[level - 1];
  double s = 0.0;
  for (int j = 0; j < n; ++j) s += w[j] * fs[j];
  return s / ipow(4.0 * bgstep, k);
}

}  // namespace

// Each refinement halves the inner spacing; the formulas are at least of
// order k + 4, so the error of an estimate falls by 2^4 or more per level,
// and rfac = 1/15 turns the change between two levels into an error bound.
// NaN step, tolerance or point fail their checks instead of running the
// loop on NaN samples.
double dderiv(ZOLM_F1 f, int korder, double x, double bgstep, double tol) {
  double res = dmach(6);
  Routine guard("DDERIV ");
  if (korder < 1 || korder > 3) post(kBadOrder, I{korder});
  if (!(bgstep > 0.0)) post(kBadStep, D{bgstep});
  if (!(tol >= 0.0)) post(kNegTol, D{tol});
  if (tol >= 1.0) post(kBigTol, D{tol});
  if (bgstep > 0.0 && std::isinf(bgstep)) post(kInfStep, D{bgstep});
  if (!std::isfinite(x)) post(kBadPoint, D{x});
  if (n1rty(0) > 0) return res;

  const int k = korder;
  const int maxlev = 6 - k;
  double h = bgstep;
  int n = 11;
  std::array<double, kDdMax> xs{}, fs{}, xs2{}, fs2{};
  dd3riv(f, x, bgstep, n, xs.data(), fs.data());
  double dprev = estimate(k, 1, fs.data(), bgstep);
  constexpr double rfac = 1.0 / 15.0;  // 1 / (2^4 - 1)

  for (int i = 1; i <= maxlev; ++i) {
    h /= 2.0;
    const int nnew = n + (1 << i);
    ddrfin(f, n, nnew, xs.data(), xs2.data(), fs2.data(), x, fs.data(), bgstep);
    n = nnew;
    dcopy(n, xs2.data(), 1, xs.data(), 1);
    dcopy(n, fs2.data(), 1, fs.data(), 1);
    const double dcur = estimate(k, i + 1, fs.data(), bgstep);
    if (10.0 * rfac * std::fabs(dcur - dprev) < tol) return dcur;
    if (100.0 * tol < kEps / ipow(h, k)) {
      post(kRoundoff, D{bgstep}, D{tol});
      return dprev;
    }
    dprev = dcur;
  }
  post(kNoAgreement, D{tol}, D{bgstep}, D{x});
  return res;
}

}  // namespace zolm::quad

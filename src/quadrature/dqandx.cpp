// DQANDX: staged tensor-product Gauss-Legendre rules over a box.
#include <cmath>

#include "frame/elementary/log.h"
#include "frame/errors.h"
#include "frame/view.h"
#include "quadrature/dqand.h"
#include "quadrature/gauss_legendre.h"

namespace zolm::quad {

// Stage k = 1..8 applies the 2^k-point rule in every coordinate (2^(k*n)
// points, first coordinate fastest, each coordinate from its lowest
// abscissa up) and stops when two successive stages agree to the tolerance.
// A stage runs only when all stages up to it, plus 2^n/(2^n - 1), fit in
// maxfcn: n*ln(2m) - ln(2^n - 1) <= ln(maxfcn) for the m-point stage.
void dqandx(ZOLM_FN f, const int32_t& n, const double* a_, const double* b_, int32_t maxfcn,
            double errabs, double errrel, int32_t& iflag, double& result, double& esterr) {
  Vec1<const double> a(a_), b(b_);
  double hwid_[kDqandMaxDim], cntr_[kDqandMaxDim], pt_[kDqandMaxDim];
  double xn_[256], wn_[256];
  int32_t idx_[kDqandMaxDim];
  Vec1<double> hwid(hwid_), cntr(cntr_), pt(pt_), xn(xn_), wn(wn_);
  Vec1<int32_t> idx(idx_);

  const int nd = n;  // the host's N, read once (f receives its address)
  iflag = 0;
  result = 0.0;
  double vol = 1.0;
  for (int i = 1; i <= nd; ++i) {
    hwid(i) = (b(i) - a(i)) * 0.5;
    cntr(i) = (b(i) + a(i)) * 0.5;
    vol *= hwid(i);
  }
  const double lnmax = elementary::log(static_cast<double>(maxfcn));
  const double lnpow = elementary::log(std::ldexp(1.0, nd) - 1.0);  // ln(2^n - 1)
  double prev = 0.0;  // the sum of the previous stage

  for (int k = 1; k <= 8; ++k) {
    const int m = 1 << k;
    if (nd * elementary::log(2.0 * m) - lnpow > lnmax) {
      iflag = kDqandNoConvergence;
      return;
    }
    // The m-point rule in ascending order of abscissa.
    const int base = m / 2 - 1;  // 0-based entry of the rule's first node
    for (int j = 1; j <= m / 2; ++j) {
      xn(j) = -kGlNode[base + j - 1];
      xn(m + 1 - j) = kGlNode[base + j - 1];
      wn(j) = kGlWght[base + j - 1];
      wn(m + 1 - j) = kGlWght[base + j - 1];
    }
    ifillv(nd, 1, idx_, 1);
    idx(1) = 0;
    double sum = 0.0;
    for (;;) {
      // Odometer step: a carry can only move on while the index it leaves
      // overflowed, so the scan stops at the first index in range.
      idx(1) += 1;
      for (int i = 1; i <= nd - 1 && idx(i) > m; ++i) {
        idx(i) = 1;
        idx(i + 1) += 1;
      }
      if (idx(nd) > m) break;
      double w = vol;
      for (int i = 1; i <= nd; ++i) w *= wn(idx(i));
      // Every coordinate afresh: the host may have written into X.
      for (int i = 1; i <= nd; ++i) pt(i) = xn(idx(i)) * hwid(i) + cntr(i);
      double fv;
      {
        UserCall uc;
        fv = f(&n, pt_);
      }
      sum += w * fv;
    }
    result = sum;
    if (k > 1) {
      esterr = std::fabs(sum - prev);
      if (esterr <= std::fmax(std::fabs(sum) * errrel, errabs)) return;
    }
    prev = sum;
  }
  iflag = kDqandNoConvergence;
}

}  // namespace zolm::quad

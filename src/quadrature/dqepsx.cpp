// DQEPSX: one step of Wynn's epsilon algorithm on the table of running
// totals of an adaptive integration.
#include <algorithm>
#include <cmath>

#include "frame/machine.h"
#include "frame/view.h"
#include "quadrature/adaptive.h"

namespace zolm::quad {

// On entry n is the place of the newest total; on return it may be smaller, and the caller appends
// the next total at n + 1. nres counts the calls and selects how the error is estimated below.
void dqepsx(int32_t& n, double* rlist2_p, double& reseps, double& abseps, double* res3la_p,
            int32_t& nres) {
  const Vec1<double> rlist2(rlist2_p);
  const Vec1<double> res3la(res3la_p);
  constexpr int32_t kLimexp = 50;

  ++nres;
  abseps = kHuge;
  reseps = rlist2(n);
  if (n >= 3) {
    rlist2(n + 2) = rlist2(n);
    const int32_t newelm = (n - 1) / 2;
    // The huge value serves as e3 in the first pass, so 1/delta1 practically vanishes there; the
    // newest total survives in the copy at n + 2.
    rlist2(n) = kHuge;
    const int32_t num = n;
    int32_t k1 = n;
    bool converged = false;
    for (int32_t i = 1; i <= newelm; ++i) {
      const double e0 = rlist2(k1 - 2);
      const double e1 = rlist2(k1 - 1);
      const double e2 = rlist2(k1 + 2);
      double res = e2;
      const double delta2 = e2 - e1;
      const double err2 = std::fabs(delta2);
      const double tol2 = std::max(std::fabs(e2), std::fabs(e1)) * kEps;
      const double delta3 = e1 - e0;
      const double err3 = std::fabs(delta3);
      const double tol3 = std::max(std::fabs(e1), std::fabs(e0)) * kEps;
      if (err2 <= tol2 && err3 <= tol3) {
        // e0, e1 and e2 agree to machine accuracy: accept without shifting.
        reseps = res;
        abseps = err2 + err3;
        converged = true;
        break;
      }
      const double e3 = rlist2(k1);
      rlist2(k1) = e1;
      const double delta1 = e1 - e3;
      const double err1 = std::fabs(delta1);
      const double tol1 = std::max(std::fabs(e1), std::fabs(e3)) * kEps;
      if (err1 <= tol1 || err2 <= tol2 || err3 <= tol3) {
        // A difference is negligible, so its reciprocal is unusable: cut the table to 2i - 1
        // entries, just one if this happens in the first pass.
        n = 2 * i - 1;
        break;
      }
      const double ss = 1.0 / delta1 + 1.0 / delta2 - 1.0 / delta3;
      if (std::fabs(ss * e1) <= 1.0e-4) {  // irregular behaviour in the table
        n = 2 * i - 1;
        break;
      }
      // Totals 1, 1.5 and 1.75 give ss = 4 - 2 = 2 and res = 1.5 + 0.5 = 2, the limit of that
      // geometric sequence.
      res = e1 + 1.0 / ss;
      rlist2(k1) = res;
      k1 -= 2;
      const double error = err2 + std::fabs(res - e2) + err3;
      if (error <= abseps) {
        abseps = error;
        reseps = res;
      }
    }
    if (converged) {
      // The table was not shifted; keep it within its places so that the
      // next appended total cannot fall past them.
      if (n >= kLimexp) n = kLimexp - 1;
    } else {
      // A full table drops to 49 entries, leaving place 50 for the next total.
      if (n == kLimexp) n = 2 * (kLimexp / 2) - 1;
      int32_t ib = (num % 2 == 1) ? 1 : 2;
      for (int32_t i = 1; i <= newelm + 1; ++i) {
        rlist2(ib) = rlist2(ib + 2);
        ib += 2;
      }
      // After a cut the newest entries stay: with num = 7 and n = 3, places 5 to 7 move to 1 to 3.
      if (num != n) {
        int32_t indx = num - n + 1;
        for (int32_t i = 1; i <= n; ++i) {
          rlist2(i) = rlist2(indx);
          ++indx;
        }
      }
      if (nres < 4) {
        res3la(nres) = reseps;
        abseps = kHuge;
      } else {
        // From the fourth call on, the estimate is the summed distance to the three stored
        // results, replacing the one from the loop.
        abseps = std::fabs(reseps - res3la(3)) + std::fabs(reseps - res3la(2)) +
                 std::fabs(reseps - res3la(1));
        res3la(1) = res3la(2);
        res3la(2) = res3la(3);
        res3la(3) = reseps;
      }
    }
  }
  abseps = std::max(abseps, 5.0 * kEps * std::fabs(reseps));
}

}  // namespace zolm::quad

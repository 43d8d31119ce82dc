// DDRFIN: one refinement of the derivative's sample pattern.
#include "frame/errors.h"
#include "frame/view.h"
#include "quadrature/dderiv.h"

namespace zolm::quad {

// The pattern t(1..nprev) is -1, -1/2, then the inner points down to 0 and
// their mirror images.  The refined pattern keeps -1, -1/2, 0, 1/2, 1 and
// the inner points except the outermost pair t(3), t(nprev-2), and adds the
// midpoint of each remaining inner gap, so the inner spacing halves.  Only
// the new midpoints are evaluated, one switch-on per mirrored pair.
void ddrfin(ZOLM_F1 f, int nprev, int nnew, const double* xs_, double* xs2_, double* fs2_,
            double x, const double* fs_, double hstep) {
  Vec1<const double> xs(xs_), fs(fs_);
  Vec1<double> xs2(xs2_), fs2(fs2_);
  const int cnt = nprev / 2 - 3;
  for (int m = 1; m <= cnt; ++m) {
    const double v = xs(3 + m);
    const double mid = v + (xs(4 + m) - v) / 2.0;
    xs2(2 * m + 1) = v;
    fs2(2 * m + 1) = fs(3 + m);
    xs2(2 * m + 2) = mid;
    xs2(nnew - 2 * m) = -v;
    fs2(nnew - 2 * m) = fs(nprev - 2 - m);
    xs2(nnew - 2 * m - 1) = -mid;
    UserCall uc;
    fs2(2 * m + 2) = call_at(f, x + 4.0 * hstep * mid);
    fs2(nnew - 2 * m - 1) = call_at(f, x - 4.0 * hstep * mid);
  }
  xs2(1) = xs(1);
  xs2(2) = xs(2);
  xs2(nnew / 2 + 1) = 0.0;
  xs2(nnew - 1) = xs(nprev - 1);
  xs2(nnew) = xs(nprev);
  fs2(1) = fs(1);
  fs2(2) = fs(2);
  fs2(nnew / 2 + 1) = fs(nprev / 2 + 1);
  fs2(nnew - 1) = fs(nprev - 1);
  fs2(nnew) = fs(nprev);
}

}  // namespace zolm::quad

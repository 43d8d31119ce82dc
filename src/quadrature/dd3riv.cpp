// DD3RIV: the level-1 samples of the numerical derivative.
#include "frame/errors.h"
#include "frame/view.h"
#include "quadrature/dderiv.h"

namespace zolm::quad {

// Pattern t = 0, +-1/8, +-2/8, +-3/8, +-1/2, +-1 (units of 4*hstep): the
// three inner pairs first, one switch-on per pair, then the five points
// -1, -1/2, 0, 1/2, 1 under one switch-on.
void dd3riv(ZOLM_F1 f, double x, double hstep, int n, double* xs_, double* fs_) {
  Routine guard("DD3RIV ");
  Vec1<double> xs(xs_), fs(fs_);
  const int kc = n / 2 + 1;
  const double h4 = 4.0 * hstep;
  for (int j = 1; j <= 3; ++j) {
    const double g = j / 8.0;
    xs(kc - j) = -g;
    xs(kc + j) = g;
    UserCall uc;
    fs(kc - j) = call_at(f, x - h4 * g);
    fs(kc + j) = call_at(f, x + h4 * g);
  }
  xs(1) = -1.0;
  xs(2) = -0.5;
  xs(kc) = 0.0;
  xs(n - 1) = 0.5;
  xs(n) = 1.0;
  UserCall uc;
  fs(1) = call_at(f, x - h4);
  fs(2) = call_at(f, x - h4 / 2.0);
  fs(kc) = call_at(f, x);
  fs(n - 1) = call_at(f, x + h4 / 2.0);
  fs(n) = call_at(f, x + h4);
}

}  // namespace zolm::quad

// di2mrk: turns IDO into calls of the pair suite (set-up, interval or step
// integration, new end point, statistics), with the options in PARAM; and
// the IDO and N checks that divmrk makes first as well.
#include <cmath>
#include <cstdint>

#include "diffeq/pairs/divmrk.h"
#include "diffeq/pairs/mrk_messages.h"
#include "diffeq/pairs/mrk_suite.h"
#include "frame/errors.h"
#include "frame/machine.h"
#include "frame/view.h"

namespace zolm::mrk {

namespace {

// Options read at IDO = 1 and 6 and kept for the later calls of the run.
// Only PARAM(1), (2) and (4) are read: the global-error assessment
// (PARAM(3)) and derivatives from the host (PARAM(5)) are not built.
void read_options(MrkState& s, int32_t n, double tol, double* thres, double* param) {
  MrkOptions& opt = s.options;
  int32_t hold = 0;
  l15xg(s, 0, hold);
  Vec1<double> p(param);
  if (hold == 1) {
    for (int i = 0; i < n; ++i) thres[i] = std::sqrt(kEps);
    for (int i = 1; i <= 50; ++i) p(i) = 0.0;
  } else {
    hold = 2;
    l15xg(s, 1, hold);
  }
  opt.hfirst = p(1);
  if (p(2) != 0.0)  // a value no int holds is refused by the set-up as -1
    opt.method = std::fabs(p(2)) < 2.0e9 ? static_cast<int32_t>(p(2)) : -1;
  else
    opt.method = tol > 1.0e-4 ? 1 : tol > 1.0e-6 ? 2 : 3;
  opt.task = p(4) == 0.0 ? 'u' : 'c';
}

void setup(MrkState& s, int32_t n, double t, const double* y, double tend, double tol,
           const double* thres, double* work, int64_t lenwrk) {
  const MrkOptions& opt = s.options;
  di3mrk(s, n, t, y, tend, tol, thres, opt.method, opt.task, opt.hfirst, work, lenwrk);
}

}  // namespace

bool mrk_ido_n_accepted(bool ido_usable, int32_t ido, int32_t n) {
  if (!ido_usable) {
    post(mrk_msg::kIdoRange, I{ido});
    return false;
  }
  if (ido == 1 && n < 1) {
    post(mrk_msg::kN, I{n});
    return false;
  }
  return true;
}

void di2mrk(MrkState& s, const ode::OdeSystem& sys, int32_t* ido, const int32_t* n, double* t,
            const double* tend, double* y, double* yprime, const double* tol, double* thres,
            double* param, double* ymax, double* /*rmserr*/, double* work, int64_t lenwrk) {
  Routine guard("di2mrk");
  if (!mrk_ido_n_accepted(*ido >= 1 && *ido <= 6, *ido, *n)) return;
  if (*ido == 3) return;
  if (*ido == 1 || *ido == 6) read_options(s, *n, *tol, thres, param);

  if (s.options.task == 'u') {
    if (*ido != 5) {
      setup(s, *n, *t, y, *tend, *tol, thres, work, lenwrk);
      if (n1rty(0) >= 4) return;
    }
    double tgot = *t;
    int32_t uflag = 0;
    di4mrk(s, sys, *tend, tgot, y, yprime, ymax, uflag);
    *t = tgot;
    *ido = 2;
  } else {
    if (*ido == 1 || *ido == 6) {
      setup(s, *n, *t, y, *tend, *tol, thres, work, lenwrk);
      if (n1rty(0) >= 4) return;
    } else if (*ido == 2) {
      di5mrk(s, *tend);
    }
    double tnow = *t;
    int32_t cflag = 0;
    di6mrk(s, sys, tnow, y, yprime, cflag);
    *t = tnow;
    *ido = std::fabs(tnow - *tend) >= kEps ? 4 : 2;
  }

  // Statistics of the run so far into PARAM(31..33).
  int32_t totfcn = 0, stpcst = 0, stpsok = 0;
  double waste = 0.0, hnext = 0.0;
  di7mrk(s, totfcn, stpcst, waste, stpsok, hnext);
  if (s.states[kMrkStats] == 1) {
    Vec1<double> p(param);
    p(31) = hnext;
    p(32) += stpsok;
    p(33) += totfcn;
  }
}

}  // namespace zolm::mrk

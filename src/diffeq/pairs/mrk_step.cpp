// The step integrator of the Runge-Kutta pair suite (dI6MRK), its trial step
// (MRKSTP) and the stage check of the first step (MRKRND).
#include <algorithm>
#include <cmath>

#include "diffeq/pairs/mrk_messages.h"
#include "diffeq/pairs/mrk_suite.h"

namespace zolm::mrk {

namespace {

// The stage vector that holds stage i (block 0 is Y').
double* stage_vector(const MrkState& s, int i) {
  const int blk = s.pair.ptr[i - 1];
  return blk == 0 ? s.block(kBlkYp) : s.block(kBlkStages + blk - 1);
}

// max that keeps a NaN once one is seen, so a NaN error ends as a failure.
void max_nan(double& m, double v) {
  if (v > m || std::isnan(v)) m = std::isnan(m) ? m : v;
}

// MRKRND: at stage point ts with stage solution ys and derivative fs, cuts
// htry back when the stage derivatives change faster than the pair's
// stability radius allows over the step (the first step was too large).
void mrkrnd(MrkState& s, double ts, const double* ys, const double* fs, double& htry, bool& cut) {
  double* wt = s.block(kBlkWeights);
  const double* y = s.block(kBlkY);
  const double* yp = s.block(kBlkYp);
  double my = 0.0, ms = 0.0, mdy = 0.0, mdf = 0.0;
  for (int i = 0; i < s.n; ++i) {
    wt[i] = std::max(wt[i], std::fabs(ys[i]));
    my = std::max(my, std::fabs(y[i]) / wt[i]);
    ms = std::max(ms, std::fabs(ys[i]) / wt[i]);
    mdy = std::max(mdy, std::fabs(ys[i] - y[i]) / wt[i]);
    mdf = std::max(mdf, std::fabs(fs[i] - yp[i]) / wt[i]);
  }
  const double span = std::fabs(s.tend - s.t);
  const double ny = std::max(my, std::fabs(s.t) / span);
  const double ns = std::max(ms, std::fabs(ts) / span);
  const double dy = std::max(mdy, std::fabs(ts - s.t) / span);
  cut = false;
  if (dy <= s.roundoff * std::max(ny, ns)) return;
  const double df = mdf * std::fabs(htry);
  const double r = s.pair.stability_radius;
  if (df > dy * r) {
    htry *= std::min(std::max(dy * r / df, kMrkRatioEighth), kMrkRatioHalf);
    cut = true;
  }
}

}  // namespace

void mrkstp(MrkState& s, const ode::OdeSystem& sys, double& htry, double& err) {
  const MrkPair& p = s.pair;
  const int n = s.n;
  const double* y = s.block(kBlkY);
  const double* yp = s.block(kBlkYp);
  const double* thres = s.block(kBlkThres);
  double* ynew = s.block(kBlkScratch);
  double* wt = s.block(kBlkWeights);
  double* est = s.block(kBlkErrEst);
  const double* k[14] = {};
  for (int j = 1; j <= p.stages; ++j) k[j] = stage_vector(s, j);

restart:
  if (s.stage_check)
    for (int i = 0; i < n; ++i) wt[i] = std::max(std::fabs(y[i]), thres[i]);
  for (int st = 2; st <= p.stages; ++st) {
    // g = a(st,1) Y' + the sum of a(st,j) K(j) over the non-zero a(st,j),
    // added term by term in j for every component (vectorisable; each
    // component rounds as in a scalar loop).
    const double a1 = p.coef(st, 1);
    for (int i = 0; i < n; ++i) ynew[i] = a1 * yp[i];
    for (int j = 2; j < st; ++j) {
      const double a = p.coef(st, j);
      if (a == 0.0) continue;
      const double* kj = k[j];
      for (int i = 0; i < n; ++i) ynew[i] += a * kj[i];
    }
    for (int i = 0; i < n; ++i) ynew[i] = y[i] + htry * ynew[i];
    const double c = p.c[st - 1];
    const double ts = s.last && c == 1.0 ? s.tend : s.t + c * htry;
    double* kst = stage_vector(s, st);
    mrk_fcn(s, sys, ts, ynew, kst);
    if (s.stage_check && st <= 3 && std::fabs(htry) > s.hmin) {
      bool cut = false;
      mrkrnd(s, ts, ynew, kst, htry, cut);
      if (cut) {
        s.last = false;
        if (std::fabs(htry) <= s.hmin) {
          htry = std::copysign(s.hmin, htry);
          s.stage_check = false;
        }
        goto restart;
      }
    }
  }
  // YNEW from the higher-order weights (a first-same-as-last pair already
  // evaluated its last stage there: a(s,j) = b(j) gives the same sums), and
  // the error estimate E = YNEW - the lower-order solution.  The sums are
  // formed in the weights block (g) and the error block (the lower-order
  // sum), both free until the weights are set below.
  double* g = wt;
  for (int i = 0; i < n; ++i) {
    g[i] = p.b[0] * yp[i];
    est[i] = p.bhat[0] * yp[i];
  }
  for (int j = 2; j <= p.stages; ++j) {
    const double b = p.b[j - 1], bh = p.bhat[j - 1];
    const double* kj = k[j];
    if (b != 0.0)
      for (int i = 0; i < n; ++i) g[i] += b * kj[i];
    if (bh != 0.0)
      for (int i = 0; i < n; ++i) est[i] += bh * kj[i];
  }
  for (int i = 0; i < n; ++i) {
    if (!p.fsal) ynew[i] = y[i] + htry * g[i];
    est[i] = htry * (g[i] - est[i]);
  }
  err = 0.0;
  for (int i = 0; i < n; ++i) {
    wt[i] = std::max((std::fabs(y[i]) + std::fabs(ynew[i])) / 2.0, thres[i]);
    max_nan(err, std::fabs(est[i] / wt[i]));
  }
}

void di6mrk(MrkState& s, const ode::OdeSystem& sys, double& tnow, double* ynow, double* ypnow,
            int32_t& cflag) {
  using namespace mrk_msg;
  const int32_t own = s.states[kMrkStep];
  const Message* refusal = nullptr;
  int32_t refused_state = kMrkCatastrophic;
  if (mrk_catastrophic(s)) {
    refusal = &kI6Catastrophic;
    refused_state = kMrkReported;
  } else if (s.states[kMrkSetup] == -1) {
    refusal = &kI6NoSetup;
  } else if (s.interval_task && s.states[kMrkInterval] != -2) {
    refusal = &kI6IntervalTask;
  } else if (own == 5 || own == 6) {
    refusal = &kI6Failed;
  } else if (own != -1 && s.t == s.tend) {
    refusal = &kI6AtTend;
  }
  if (refusal) {
    post(*refusal);
    mrkerr(s, refused_state, kMrkStep, cflag);
    return;
  }

  const MrkPair& p = s.pair;
  const int n = s.n;
  double* y = s.block(kBlkY);
  double* yp = s.block(kBlkYp);
  double* wt = s.block(kBlkWeights);
  const double* thres = s.block(kBlkThres);
  const int root = p.lower_order + 1;  // the step exponent is 1/root

  if (own == -1) {
    // First call after the set-up: Y' at the start and the first step size.
    mrk_fcn(s, sys, s.t, y, yp);
    std::copy(y, y + n, ynow);
    std::copy(yp, yp + n, ypnow);
    for (int i = 0; i < n; ++i) wt[i] = std::max(std::fabs(y[i]), thres[i]);
    s.enlarging = true;
    s.stage_check = s.auto_first;
    if (s.auto_first) {
      double m = 0.0;
      for (int i = 0; i < n; ++i)
        if (y[i] != 0.0) m = std::max(m, std::fabs(yp[i]) / wt[i]);
      const double tau = mrk_root(s.tol, root);
      double hh = std::fabs(s.h);
      if (hh * m > tau) hh = tau / m;
      hh = std::max(hh, std::max(s.thrmin, s.hrelmin * std::max(std::fabs(s.tstart), std::fabs(s.tend))));
      s.h = s.dir * hh;
    }
  }

  cflag = 1;
  bool failed = false;
  for (;;) {
    // Step size: land on TEND, and halve the rest when it is at most 2H.
    s.h = s.dir * std::fabs(s.h);
    s.last = (s.t + s.h - s.tend) * s.dir >= 0.0;
    if (s.last)
      s.h = s.tend - s.t;
    else if ((s.t + 2.0 * s.h - s.tend) * s.dir >= 0.0)
      s.h = (s.tend - s.t) / 2.0;
    s.hmin = std::max(s.thrmin, s.hrelmin * std::max(std::fabs(s.t), std::fabs(s.t + s.h)));
    if (std::fabs(s.h) < s.hmin) {
      e1argd(1, s.h);
      e1argd(2, s.t);
      post(kI6StepSmall);
      cflag = 5;
      break;
    }
    // Efficiency: many short calls, each ending at a TEND moved a little.
    if (s.at_tend && !p.interpolant) {
      ++s.ntend;
      if (s.ntend >= 100 && 3 * s.ntend >= s.okstp) {
        s.ntend = 0;
        cflag = 2;
        break;
      }
    }
    if (!failed) {
      bool toomch = false;
      if (s.nfcn > kMrkMaxFcn) {
        e1argi(1, kMrkMaxFcn);
        post(kI6MuchWork);
        s.nfcn_acc += s.nfcn;
        s.nfcn = 0;
        cflag = 3;
        toomch = true;
      }
      if (mrkstf(s, sys, toomch)) cflag = 4;
      if (cflag != 1) break;
    }

    double htry = s.h;
    double err = 0.0;
    mrkstp(s, sys, htry, err);
    s.err = err;
    if (!(err <= s.tol)) {  // a NaN error is a failure too
      if (s.first) {
        s.enlarging = false;
        s.h = htry / 2.0;
      } else {
        ++s.flstp;
        ++s.stiff_fails;
        s.h = failed ? htry / 2.0
                     : htry * std::max(kMrkRatioHalf, p.safety * mrk_root(s.tol / err, root));
      }
      failed = true;
      continue;
    }
    // Growth: (ERR/TOL)^e, corrected by the change of ERR^e/|h| between
    // this step and the last accepted one (magnitudes, so either direction
    // is controlled alike).
    double alpha = mrk_root(err / s.tol, root);
    if (!s.first) {
      const double beta = mrk_root(err, root) / std::fabs(htry);
      const double beta0 = mrk_root(s.errold, root) / std::fabs(s.hold);
      if (100.0 * beta0 > beta && 100.0 * beta > beta0) alpha = alpha * beta / beta0;
    }
    double phi = kMrkRatio8 * alpha <= p.safety ? kMrkRatio8 : p.safety / alpha;
    if (s.first) {
      s.stage_check = false;
      s.enlarging = s.enlarging && !s.last && phi > kMrkRatio4;
      if (s.enlarging) {  // the first step again, larger
        s.h = phi * htry;
        continue;
      }
    }
    phi = std::min(phi, kMrkRatio2);
    if (failed) phi = std::min(phi, 1.0);
    phi = std::max(phi, kMrkRatioHalf);
    s.hold = htry;
    s.h = phi * htry;
    s.hbar = s.first ? htry : 0.9 * s.hbar + 0.1 * htry;
    s.first = false;
    s.errold = err;
    s.told = s.t;
    s.t = s.last ? s.tend : s.t + htry;
    ++s.okstp;
    double* yold = s.block(kBlkYold);
    const double* ynew = s.block(kBlkScratch);
    std::copy(y, y + n, yold);
    std::copy(ynew, ynew + n, y);
    if (p.fsal) {
      const double* klast = stage_vector(s, p.stages);
      std::copy(klast, klast + n, yp);
    } else {
      mrk_fcn(s, sys, s.t, y, yp);
    }
    break;
  }
  tnow = s.t;
  s.at_tend = s.t == s.tend;
  std::copy(y, y + n, ynow);
  std::copy(yp, yp + n, ypnow);
  mrkerr(s, cflag, kMrkStep, cflag);
}

}  // namespace zolm::mrk

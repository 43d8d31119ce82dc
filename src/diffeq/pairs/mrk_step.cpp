// The step integrator of the Runge-Kutta pair suite (dI6MRK), its trial step
// (MRKSTP) and the stage check of the first step (MRKRND).
#include <algorithm>
#include <cmath>

#include "diffeq/core/phases.h"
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

namespace {

// One call of dI6MRK: the refusals, the start of a run, then trial steps
// until one is accepted or the call must report; at its end T, Y and Y' go
// to the host.
class StepCall : public ode::Phased<StepCall> {
 public:
  StepCall(MrkState& s, const ode::OdeSystem& sys, double& tnow, double* ynow, double* ypnow,
           int32_t& cflag)
      : s_(s), p_(s.pair), sys_(sys), tnow_(tnow), ynow_(ynow), ypnow_(ypnow), cflag_(cflag),
        n_(s.n), root_(s.pair.lower_order + 1) {}

  void run() { run_phases(enter()); }

 private:
  Phase enter();
  Phase start_run();
  Phase size_step();
  Phase check_effort();
  Phase try_step();
  Phase trial_failed();
  Phase trial_passed();
  Phase accept_step();
  Phase finish();

  // The end of the call with the flag f.
  Phase report(int32_t f) {
    cflag_ = f;
    return next(&StepCall::finish);
  }

  MrkState& s_;
  const MrkPair& p_;
  const ode::OdeSystem& sys_;
  double& tnow_;
  double* const ynow_;
  double* const ypnow_;
  int32_t& cflag_;
  const int n_;
  const int root_;  // the step exponent is 1/root
  bool failed_ = false;  // a trial of this call failed
  double htry_ = 0.0, err_ = 0.0;
};

// Special cases first: the calls that cannot step (each with its message).
StepCall::Phase StepCall::enter() {
  using namespace mrk_msg;
  const int32_t own = s_.states[kMrkStep];
  const Message* refusal = nullptr;
  int32_t refused_state = kMrkCatastrophic;
  if (mrk_catastrophic(s_)) {
    refusal = &kI6Catastrophic;
    refused_state = kMrkReported;
  } else if (s_.states[kMrkSetup] == -1) {
    refusal = &kI6NoSetup;
  } else if (s_.interval_task && s_.states[kMrkInterval] != -2) {
    refusal = &kI6IntervalTask;
  } else if (own == 5 || own == 6) {
    refusal = &kI6Failed;
  } else if (own != -1 && s_.t == s_.tend) {
    refusal = &kI6AtTend;
  }
  if (refusal) {
    post(*refusal);
    mrkerr(s_, refused_state, kMrkStep, cflag_);
    return stop();
  }
  if (own == -1) return next(&StepCall::start_run);
  cflag_ = 1;
  return next(&StepCall::size_step);
}

// First call after the set-up: Y' at the start and the first step size.
StepCall::Phase StepCall::start_run() {
  double* y = s_.block(kBlkY);
  double* yp = s_.block(kBlkYp);
  double* wt = s_.block(kBlkWeights);
  const double* thres = s_.block(kBlkThres);
  const int n = n_;
  mrk_fcn(s_, sys_, s_.t, y, yp);
  std::copy(y, y + n, ynow_);
  std::copy(yp, yp + n, ypnow_);
  for (int i = 0; i < n; ++i) wt[i] = std::max(std::fabs(y[i]), thres[i]);
  s_.enlarging = true;
  s_.stage_check = s_.auto_first;
  if (s_.auto_first) {
    double m = 0.0;
    for (int i = 0; i < n; ++i)
      if (y[i] != 0.0) m = std::max(m, std::fabs(yp[i]) / wt[i]);
    const double tau = mrk_root(s_.tol, root_);
    double hh = std::fabs(s_.h);
    if (hh * m > tau) hh = tau / m;
    hh = std::max(hh, std::max(s_.thrmin, s_.hrelmin * std::max(std::fabs(s_.tstart), std::fabs(s_.tend))));
    s_.h = s_.dir * hh;
  }
  cflag_ = 1;
  return next(&StepCall::size_step);
}

// Step size: land on TEND, and halve the rest when it is at most 2H; a step
// under HMIN ends the call (flag 5).
StepCall::Phase StepCall::size_step() {
  using namespace mrk_msg;
  s_.h = s_.dir * std::fabs(s_.h);
  s_.last = (s_.t + s_.h - s_.tend) * s_.dir >= 0.0;
  if (s_.last)
    s_.h = s_.tend - s_.t;
  else if ((s_.t + 2.0 * s_.h - s_.tend) * s_.dir >= 0.0)
    s_.h = (s_.tend - s_.t) / 2.0;
  s_.hmin = std::max(s_.thrmin, s_.hrelmin * std::max(std::fabs(s_.t), std::fabs(s_.t + s_.h)));
  if (std::fabs(s_.h) < s_.hmin) {
    post(kI6StepSmall, D{s_.h}, D{s_.t});
    return report(5);
  }
  return next(&StepCall::check_effort);
}

// Efficiency: many short calls, each ending at a TEND moved a little (flag
// 2).  Before the first trial of the call, the work done (flag 3) and the
// stiffness test (flag 4).
StepCall::Phase StepCall::check_effort() {
  using namespace mrk_msg;
  if (s_.at_tend && !p_.interpolant) {
    ++s_.ntend;
    if (s_.ntend >= 100 && 3 * s_.ntend >= s_.okstp) {
      s_.ntend = 0;
      return report(2);
    }
  }
  if (!failed_) {
    bool toomch = false;
    if (s_.nfcn > kMrkMaxFcn) {
      post(kI6MuchWork, I{kMrkMaxFcn});
      s_.nfcn_acc += s_.nfcn;
      s_.nfcn = 0;
      cflag_ = 3;
      toomch = true;
    }
    if (mrkstf(s_, sys_, toomch)) cflag_ = 4;
    if (cflag_ != 1) return next(&StepCall::finish);
  }
  return next(&StepCall::try_step);
}

// A trial step of size H and its error; a NaN error is a failure too.
StepCall::Phase StepCall::try_step() {
  htry_ = s_.h;
  err_ = 0.0;
  mrkstp(s_, sys_, htry_, err_);
  s_.err = err_;
  return next(err_ <= s_.tol ? &StepCall::trial_passed : &StepCall::trial_failed);
}

// A smaller step: half the first one, else from the error (half after a
// second failure).
StepCall::Phase StepCall::trial_failed() {
  if (s_.first) {
    s_.enlarging = false;
    s_.h = htry_ / 2.0;
  } else {
    ++s_.flstp;
    ++s_.stiff_fails;
    s_.h = failed_ ? htry_ / 2.0
                   : htry_ * std::max(kMrkRatioHalf, p_.safety * mrk_root(s_.tol / err_, root_));
  }
  failed_ = true;
  return next(&StepCall::size_step);
}

// Growth: (ERR/TOL)^e, corrected by the change of ERR^e/|h| between this
// step and the last accepted one (magnitudes, so either direction is
// controlled alike).  A first step that could be much larger is taken again,
// larger; otherwise the step is accepted with the next H.
StepCall::Phase StepCall::trial_passed() {
  const double err = err_, htry = htry_;
  double alpha = mrk_root(err / s_.tol, root_);
  if (!s_.first) {
    const double beta = mrk_root(err, root_) / std::fabs(htry);
    const double beta0 = mrk_root(s_.errold, root_) / std::fabs(s_.hold);
    if (100.0 * beta0 > beta && 100.0 * beta > beta0) alpha = alpha * beta / beta0;
  }
  double phi = kMrkRatio8 * alpha <= p_.safety ? kMrkRatio8 : p_.safety / alpha;
  if (s_.first) {
    s_.stage_check = false;
    s_.enlarging = s_.enlarging && !s_.last && phi > kMrkRatio4;
    if (s_.enlarging) {  // the first step again, larger
      s_.h = phi * htry;
      return next(&StepCall::size_step);
    }
  }
  phi = std::min(phi, kMrkRatio2);
  if (failed_) phi = std::min(phi, 1.0);
  phi = std::max(phi, kMrkRatioHalf);
  s_.hold = htry;
  s_.h = phi * htry;
  return next(&StepCall::accept_step);
}

// T and Y move to the trial's end (the old Y kept), Y' there (the last
// stage of a pair that has it).
StepCall::Phase StepCall::accept_step() {
  const int n = n_;
  double* y = s_.block(kBlkY);
  double* yp = s_.block(kBlkYp);
  s_.hbar = s_.first ? htry_ : 0.9 * s_.hbar + 0.1 * htry_;
  s_.first = false;
  s_.errold = err_;
  s_.told = s_.t;
  s_.t = s_.last ? s_.tend : s_.t + htry_;
  ++s_.okstp;
  double* yold = s_.block(kBlkYold);
  const double* ynew = s_.block(kBlkScratch);
  std::copy(y, y + n, yold);
  std::copy(ynew, ynew + n, y);
  if (p_.fsal) {
    const double* klast = stage_vector(s_, p_.stages);
    std::copy(klast, klast + n, yp);
  } else {
    mrk_fcn(s_, sys_, s_.t, y, yp);
  }
  return next(&StepCall::finish);
}

// T, Y and Y' to the host, and the call's flag recorded.
StepCall::Phase StepCall::finish() {
  const int n = n_;
  const double* y = s_.block(kBlkY);
  const double* yp = s_.block(kBlkYp);
  tnow_ = s_.t;
  s_.at_tend = s_.t == s_.tend;
  std::copy(y, y + n, ynow_);
  std::copy(yp, yp + n, ypnow_);
  mrkerr(s_, cflag_, kMrkStep, cflag_);
  return stop();
}

}  // namespace

void di6mrk(MrkState& s, const ode::OdeSystem& sys, double& tnow, double* ynow, double* ypnow,
            int32_t& cflag) {
  StepCall(s, sys, tnow, ynow, ypnow, cflag).run();
}

}  // namespace zolm::mrk

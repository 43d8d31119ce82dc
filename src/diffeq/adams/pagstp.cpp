// PAGSTP: one step of the Adams/BDF integrator in Nordsieck form (Gear's
// step): predict, correct by functional iteration or modified Newton, test
// the error, choose the order and step size of the next step.  Here the
// phases that set the step up, rescale and predict the history, evaluate f
// and end the step (pag_stepper.h).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "diffeq/adams/pag_history.h"
#include "diffeq/adams/pag_stepper.h"
#include "frame/vector.h"

namespace zolm::pag {

// The WPW partition, fixed at the first step of a run: the iteration matrix
// takes the rows of its factor per column (N for the diagonal approximation).
void Stepper::partition_wpw() {
  int64_t psize = 0;
  if (m_.opt.miter == 3) {
    psize = n_;
  } else if (m_.opt.miter == 1 || m_.opt.miter == 2) {
    psize = static_cast<int64_t>(form().fac_rows()) * n_;
  }
  s_.iwpw2 = psize;
  s_.iwpw3 = psize + 2 * static_cast<int64_t>(n_);
}

// Where the call continues: after A(TN) was given, at the first step of a
// run, after the driver changed H, or with the next step.
Stepper::Phase Stepper::enter() {
  if (ido_ == 7) return next(&Stepper::start_corrector);
  kflag_ = 0;
  s_.told = m_.ctl.tn;
  if (m_.ctl.jstart > 0) return next(&Stepper::predict);
  if (m_.ctl.jstart == 0) return next(&Stepper::start_run);
  settle_history(r_);
  return next(&Stepper::driver_changed_step);
}

// The first step: order 1, the history from f at the start (with A's
// inverse for a constant or host-given A).
Stepper::Phase Stepper::start_run() {
  s_.correction_pending = 0;
  partition_wpw();
  f(yh_.col(1), r_.w.save);
  double* y2 = yh_.col(2);
  for (int32_t i = 0; i < n_; ++i) y2[i] = m_.ctl.h * r_.w.save[i];
  if (m_.opt.iatype == 1 || m_.opt.iatype == 2) {
    dasolv(a_form(), r_.a, m_.opt.lda, y2, r_.w.fsave, fa(), r_.w.ipvt, r_.w.error, m_.ctl.ierslv);
    if (m_.ctl.ierslv == 1) return stop();
    dcopy(n_, r_.w.fsave, 1, y2, 1);
  }
  m_.opt.meth = m_.opt.mf / 10;
  m_.opt.miter = m_.opt.mf % 10;
  s_.nq = 1;
  s_.l = 2;
  s_.idoub = 3;
  s_.rmax = 10000.0;
  s_.rc = 0.0;
  s_.crate = 1.0;
  s_.hold = m_.ctl.h;
  m_.stats.nstep = 0;
  s_.nstepj = 0;
  m_.stats.nfcn = 1;
  m_.stats.nje = 0;
  s_.iret = 3;
  return next(&Stepper::set_coefficients);
}

// The driver changed H: MF, TOL and N stay as at the last set-up.
Stepper::Phase Stepper::driver_changed_step() {
  if (m_.ctl.h == s_.hold) return next(&Stepper::predict);
  s_.rh = m_.ctl.h / s_.hold;
  m_.ctl.h = s_.hold;
  s_.iredo = 3;
  return next(&Stepper::rescale_history);
}

// The coefficients of the method at order NQ and the largest order allowed.
Stepper::Phase Stepper::set_coefficients() {
  int32_t maxder = 0;
  dmcoef(m_.opt.meth, s_.nq, m_.ctl.el, s_.tq, maxder);
  int32_t top = std::min(maxder, m_.opt.maxord);
  top = std::min(top, r_.rules.max_order);
  s_.lmax = top + 1;
  s_.rc = s_.rc * m_.ctl.el[0] / m_.ctl.oldl0;
  m_.ctl.oldl0 = m_.ctl.el[0];
  return next(&Stepper::set_error_bounds);
}

// The bounds of the squared error norms at orders NQ - 1, NQ, NQ + 1 and of
// the corrector's convergence, from TQ and TOL.
Stepper::Phase Stepper::set_error_bounds() {
  const double nn = n_;
  const double tol = m_.ctl.tol;
  s_.edn = nn * (s_.tq[0] * tol) * (s_.tq[0] * tol);
  s_.e = nn * (s_.tq[1] * tol) * (s_.tq[1] * tol);
  s_.eup = nn * (s_.tq[2] * tol) * (s_.tq[2] * tol);
  s_.bnd = nn * (s_.tq[3] * tol) * (s_.tq[3] * tol);
  if (s_.iret == 3) return next(&Stepper::predict);
  s_.rh = std::fmax(s_.rh, m_.ctl.hlow / std::fabs(m_.ctl.h));
  return next(&Stepper::rescale_history);
}

// H times RH (bounded by HHIGH and RMAX), the history scaled to it.  After an
// accepted step the step ends; otherwise the step is retried at once, so the
// scaling and the prediction are one sweep.
Stepper::Phase Stepper::rescale_history() {
  s_.rh = std::fmin(std::fmin(s_.rh, m_.ctl.hhigh / std::fabs(m_.ctl.h)), s_.rmax);
  const double rh = s_.rh;
  m_.ctl.h = m_.ctl.h * s_.rh;
  if (m_.ctl.h > m_.ctl.hhigh) m_.ctl.h = m_.ctl.hhigh;
  s_.rc = s_.rc * s_.rh;
  s_.idoub = s_.l + 1;
  if (s_.iredo == 0) {
    pag::rescale_history(yh_.col(1), n_, s_.l, rh, 0);
    s_.rmax = 10.0;
    return next(&Stepper::finish);
  }
  advance();
  pag::rescale_history(yh_.col(1), n_, s_.l, rh, s_.nq);
  return next(&Stepper::evaluate);
}

// TN + H and the history predicted to it.
Stepper::Phase Stepper::predict() {
  advance();
  if (s_.correction_pending) {
    correct_history(yh_.col(1), n_, s_.l, m_.ctl.el, r_.w.error, s_.nq);
    s_.correction_pending = 0;
  } else {
    predict_history(yh_.col(1), n_, s_.nq);
  }
  return next(&Stepper::evaluate);
}

// f at the predicted point (FSAVE for A = I, else F0); for a host-given A the
// call returns to ask for A(TN) and continues with start_corrector.
Stepper::Phase Stepper::evaluate() {
  s_.m = 0;
  if (m_.opt.iatype == 0) {
    f(yh_.col(1), r_.w.fsave);
  } else {
    f(yh_.col(1), f0());
    if (m_.opt.iatype == 2) {
      m_.ctl.idosav = ido_;
      ido_ = 7;
      return stop();
    }
  }
  return next(&Stepper::start_corrector);
}

// The step size and order the driver sees.
Stepper::Phase Stepper::finish() {
  s_.hold = m_.ctl.h;
  m_.ctl.jstart = s_.nq;
  return stop();
}

void settle_history(PagRun& run) {
  PagStepState& s = run.mem.stp;
  if (!s.correction_pending) return;
  correct_history(run.w.yh, run.mem.n, s.l, run.mem.ctl.el, run.w.error, 0);
  s.correction_pending = 0;
}

void pagstp(PagRun& run, int32_t& kflag, int32_t& ido) {
  Stepper st(run, kflag, ido);
  st.step();
}

}  // namespace zolm::pag

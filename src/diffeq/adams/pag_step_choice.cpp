// The phases of the Adams/BDF stepper (pag_stepper.h) that test the error,
// correct the history and choose the order and step of the next step.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "diffeq/adams/pag_history.h"
#include "diffeq/adams/pag_stepper.h"

namespace zolm::pag {

// The corrector converged: the local error test on ERROR.
Stepper::Phase Stepper::error_test() {
  if (m_.opt.miter != 0) s_.iweval = -1;
  m_.stats.nfcn += s_.m;
  if (fcn_limit()) return stop();
  s_.d = error_d_ready_ ? error_d_ : norm2(r_.w.error);
  return next(s_.d <= s_.e ? &Stepper::accept_step : &Stepper::error_test_failed);
}

// The history corrected: column j += EL(j) ERROR for j = 1..L (one rank-one
// update, as DGER: a zero EL(j) leaves its column alone).  At an order choice
// in the sweep that also takes the difference ERROR - YH(LMAX) into F0 with
// its norm and the norm of column L; otherwise column 1 at once (with ERROR
// saved into column LMAX one step before a choice) and columns 2..L in the
// sweep of the next prediction.
void Stepper::rank_one_update() {
  const int32_t l = s_.l;
  const double* el = m_.ctl.el;
  const double* error = r_.w.error;
  const double* ymax = r_.w.ymax;
  double* const y1 = yh_.col(1);
  double* const last = yh_.col(s_.lmax);
  double* const dif = f0();
  const bool choose = s_.idoub <= 1;
  const bool raise_ratio = choose && l < s_.lmax;
  const bool last_norm = choose && s_.nq > 1;
  if (!choose) {
    const bool keep_error = s_.idoub == 2 && l < s_.lmax;
    // Column 1 now, as the driver reads it; columns 2..L with the next
    // prediction (or when a reader settles the history).  Column 1's
    // EL(1) ERROR + YH(1) is SAVE's YH(1) + EL(1) ERROR of the last update:
    // the same bits, as ERROR is finite once the error test has passed.
    const double* save = r_.w.save;
    for (int32_t i = 0; i < n_; ++i) {
      y1[i] = save[i];
      if (keep_error) last[i] = error[i];
    }
    s_.correction_pending = 1;
    return;
  }
  const auto columns = [&](int32_t i0, int32_t len) {
    add_error_rows(yh_.col(1), n_, 1, l, el, error, i0, len);
  };
  last_d_ready_ = false;
  const bool fused = (raise_ratio || last_norm) && with_norm_terms([&](auto terms) {
    auto t = terms.pair();  // a: the difference, b: column L
    const double* cl = yh_.col(l);
    for (int32_t i0 = 0; i0 < n_; i0 += kHistoryBlock) {
      const int32_t len = std::min(kHistoryBlock, n_ - i0);
      columns(i0, len);
      for (int32_t i = i0; i < i0 + len; ++i) {
        const double d = raise_ratio ? error[i] - last[i] : 0.0;
        if (raise_ratio) dif[i] = d;
        t.add(d, last_norm ? cl[i] : 0.0, y1[i], ymax[i]);
      }
    }
    if (raise_ratio) s_.d1 = squared_norm(t.norm_a(), t.finite_a());
    last_d_ = squared_norm(t.norm_b(), t.finite_b());
    last_d_ready_ = last_norm;
  });
  if (fused) return;
  for (int32_t i0 = 0; i0 < n_; i0 += kHistoryBlock)
    columns(i0, std::min(kHistoryBlock, n_ - i0));
  if (raise_ratio) {
    for (int32_t i = 0; i < n_; ++i) dif[i] = error[i] - last[i];
    s_.d1 = norm2(dif);
  }
}

// The step is accepted: the history corrected; at the L + 1-th step after
// an order or step change the order and step are chosen anew.
Stepper::Phase Stepper::accept_step() {
  kflag_ = 0;
  s_.iredo = 0;
  ++m_.stats.nstep;
  m_.ctl.hused = m_.ctl.h;
  rank_one_update();
  if (s_.idoub <= 1) {
    // The ratio of an order increase.
    s_.pr3 = s_.l < s_.lmax ? step_ratio(s_.d1, s_.eup, s_.l + 1, 1.4) : 1.0e20;
    return next(&Stepper::choose_order_and_step);
  }
  --s_.idoub;
  return next(&Stepper::finish);
}

// The error test failed: the history restored; a new order and step (after
// the third failure order 1 and a step at least 10 times smaller, after the
// seventh KFLAG -2); at HLOW already, KFLAG -1.
Stepper::Phase Stepper::error_test_failed() {
  --kflag_;
  m_.ctl.tn = s_.told;
  retract_history(yh_.col(1), n_, s_.nq);
  s_.rmax = 2.0;
  if (std::fabs(m_.ctl.h) <= 1.00001 * m_.ctl.hlow) {
    kflag_ = -1;
    return next(&Stepper::finish);
  }
  if (kflag_ > -3) {
    s_.iredo = 2;
    s_.pr3 = 1.0e20;
    return next(&Stepper::choose_order_and_step);
  }
  if (kflag_ == -7) {
    kflag_ = -2;
    return next(&Stepper::finish);
  }
  s_.rh = std::fmax(m_.ctl.hlow / std::fabs(m_.ctl.h), 0.1);
  m_.ctl.h = std::fmin(m_.ctl.h * s_.rh, m_.ctl.hhigh);
  double* const save = r_.w.save;
  f(yh_.col(1), save);
  ++m_.stats.nfcn;
  if (fcn_limit()) return stop();
  double* y2 = yh_.col(2);
  for (int32_t i = 0; i < n_; ++i) y2[i] = m_.ctl.h * save[i];
  s_.iweval = m_.opt.miter;
  s_.idoub = 10;
  if (s_.nq == 1) return next(&Stepper::predict);
  s_.nq = 1;
  s_.l = 2;
  s_.iret = 3;
  return next(&Stepper::set_coefficients);
}

// The step ratios at orders NQ - 1, NQ and NQ + 1 and the order that allows
// the largest step; a raised order takes its new history column from ERROR.
Stepper::Phase Stepper::choose_order_and_step() {
  s_.pr2 = step_ratio(s_.d, s_.e, s_.l, 1.2);
  s_.pr1 = 1.0e20;
  if (s_.nq > 1) {
    s_.d = last_d_ready_ ? last_d_ : norm2(yh_.col(s_.l));
    s_.pr1 = step_ratio(s_.d, s_.edn, s_.nq, 1.3);
  }
  last_d_ready_ = false;
  bool lower, raise = false;
  if (s_.pr3 > s_.pr2) {
    lower = !(s_.pr2 <= s_.pr1);
  } else {
    raise = s_.pr3 < s_.pr1;
    lower = !raise;
  }
  // Order 1 has no lower order: it is kept (reached only when every ratio is
  // unbounded).
  if (lower && s_.nq == 1) lower = false;
  if (raise) {
    s_.newq = s_.l;
    s_.rh = 1.0 / s_.pr3;
    if (s_.rh < 1.1) {
      s_.idoub = 10;
      return next(&Stepper::finish);
    }
    const double f = m_.ctl.el[s_.l - 1] / s_.l;
    const double* error = r_.w.error;
    double* dst = yh_.col(s_.newq + 1);
    for (int32_t i = 0; i < n_; ++i) dst[i] = error[i] * f;
    s_.nq = s_.newq;
    s_.l = s_.nq + 1;
    s_.iret = 2;
    return next(&Stepper::set_coefficients);
  }
  if (lower) {
    s_.newq = s_.nq - 1;
    s_.rh = 1.0 / s_.pr1;
    if (kflag_ != 0) s_.rh = std::fmin(s_.rh, 1.0);
  } else {
    s_.newq = s_.nq;
    s_.rh = 1.0 / s_.pr2;
  }
  return next(&Stepper::change_order_or_step);
}

// An accepted step keeps a gain under 1.1; otherwise the step is rescaled at
// the same order, or the coefficients set for the new one.
Stepper::Phase Stepper::change_order_or_step() {
  if (s_.rh < 1.1 && kflag_ == 0) {
    s_.idoub = 10;
    return next(&Stepper::finish);
  }
  if (s_.newq == s_.nq) {
    s_.rh = std::fmax(s_.rh, m_.ctl.hlow / std::fabs(m_.ctl.h));
    return next(&Stepper::rescale_history);
  }
  s_.nq = s_.newq;
  s_.l = s_.nq + 1;
  s_.iret = 2;
  return next(&Stepper::set_coefficients);
}

}  // namespace zolm::pag

// PAGSTP: one step of the Adams/BDF integrator in Nordsieck form (Gear's
// step): predict, correct by functional iteration or modified Newton, test
// the error, choose the order and step size of the next step.
//
// The step is a chain of phases, each a member function that does one thing
// and returns the phase that follows (none: the step is over, or the call
// returns to the driver).  Sweeps over the vectors that touch the same
// elements are fused into one loop where no other work falls between them;
// each element sees the operations of the separate sweeps in their order.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "diffeq/adams/pag.h"
#include "diffeq/adams/pag_history.h"
#include "diffeq/adams/pag_jacobian.h"
#include "diffeq/core/root_k.h"
#include "frame/finite.h"
#include "frame/vector.h"
#include "frame/view.h"
#include "linsys/kernels.h"

namespace zolm::pag {

namespace {

// Step-ratio estimate (d/bound)^(0.5/k)*c + c*1e-6, the power as a square
// root and a k-th root (the same bits on every platform); a NaN error counts
// as an unbounded one, so it never raises the order or the step.
double ratio(double d, double bound, int k, double c) {
  const double r = ode::kth_root(std::sqrt(d / bound), k) * c + c * 1e-6;
  return std::isnan(r) ? 1.0e20 : r;
}

// A squared norm from its value and its finite probe: NaN when some component
// was NaN or infinite (the default norm passes over NaN ratios), so a NaN
// from f fails the corrector and the error test instead of passing them.
double squared(double norm, bool finite) {
  return finite ? norm * norm : std::numeric_limits<double>::quiet_NaN();
}

class Stepper;
// A phase of the step: the member function that does it; none ends the call.
struct Phase {
  Phase (Stepper::*run)() = nullptr;
};

class Stepper {
 public:
  Stepper(PagRun& run, int32_t& kflag, int32_t& ido)
      : r_(run), m_(run.mem), s_(run.mem.stp), kflag_(kflag), ido_(ido), n_(run.mem.n),
        yh_(run.w.yh, n_) {}

  void step() {
    for (Phase p = enter(); p.run;) p = (this->*p.run)();
  }

 private:
  // The phases, in the order of a step.
  Phase enter();
  Phase start_run();
  Phase driver_changed_step();
  Phase set_coefficients();
  Phase set_error_bounds();
  Phase rescale_history();
  Phase predict();
  Phase evaluate();
  Phase start_corrector();
  Phase form_iteration_matrix();
  Phase correct();
  Phase test_correction();
  Phase corrector_failed();
  Phase retreat_after_corrector_failure();
  Phase error_test();
  Phase accept_step();
  Phase error_test_failed();
  Phase choose_order_and_step();
  Phase change_order_or_step();
  Phase finish();

  static Phase next(Phase (Stepper::*p)()) { return Phase{p}; }
  static Phase stop() { return Phase{}; }

  // f at (TN, y) into out.
  void f(const double* y, double* out) {
    const double t = m_.ctl.tn;
    r_.sys.f(&n_, &t, y, out);
  }
  // The squared norm of v, NaN when some v(i) is NaN or infinite.
  double norm2(const double* v) {
    double e = 0.0;
    r_.vnorm(m_.opt.norm, n_, v, yh_.col(1), r_.w.ymax, e);
    ode::ivn::FiniteProbe p;
    for (int32_t i = 0; i < n_; ++i) p.add(v[i]);
    return squared(e, p.finite);
  }
  // Runs body(terms) with the terms of the default norm and returns true;
  // false when the run's norm is another, which the caller takes by norm2.
  template <class Body>
  bool with_norm_terms(Body&& body) {
    return r_.vnorm == ode::ivnorm && ode::ivn::with_terms(m_.opt.norm, body);
  }
  // The time of the next step, and whether it forms a new iteration matrix.
  void advance() {
    if (std::fabs(s_.rc - 1.0) > 0.3 || m_.stats.nstep >= s_.nstepj + 20) s_.iweval = m_.opt.miter;
    m_.ctl.tn = m_.ctl.tn + m_.ctl.h;
  }
  void rank_one_update();
  bool fcn_limit() const { return m_.opt.mxfcn > 0 && m_.stats.nfcn >= m_.opt.mxfcn; }
  MatrixForm form() const { return MatrixForm{m_.opt.mtype, n_, m_.opt.nlc, m_.opt.nuc}; }
  // A in its own storage type (also without an iteration matrix).
  MatrixForm a_form() const { return MatrixForm{m_.opt.atype, n_, m_.opt.nlc, m_.opt.nuc}; }
  double* p() const { return r_.w.wpw; }
  double* f0() const { return r_.w.wpw + s_.iwpw2; }
  double* ys() const { return r_.w.wpw + s_.iwpw2 + n_; }
  double* fa() const { return r_.w.wpw + s_.iwpw3; }
  // Storage rows of P (NBAND for the band types).
  int32_t p_rows() const { return m_.opt.mtype == 1 || m_.opt.mtype == 3 ? s_.nband : n_; }
  void partition_wpw();

  PagRun& r_;
  PagMemory& m_;
  PagStepState& s_;
  int32_t& kflag_;
  int32_t& ido_;
  const int32_t n_;
  const Mat1<double> yh_;
  // Squared norms taken ahead in a fused sweep: of the updated ERROR (for
  // the error test) and of history column L after the correction (for the
  // order choice).
  bool error_d_ready_ = false, last_d_ready_ = false;
  // The first residual was formed with the start of the corrector.
  bool residual_ready_ = false;
  // ERROR = 0 at the start of the corrector, not yet written: the first
  // update writes ERROR = 0 + SAVE (the bits of the update of a zero ERROR).
  bool error_zero_ = false;
  void write_zero_error();
  double error_d_ = 0.0, last_d_ = 0.0;
};

// The WPW partition, fixed at the first step of a run.
void Stepper::partition_wpw() {
  int64_t psize = 0;
  s_.nband = s_.ldfac = 0;
  if (m_.opt.miter == 3) {
    psize = n_;
  } else if (m_.opt.miter == 1 || m_.opt.miter == 2) {
    if (m_.opt.mtype == 1) {
      s_.nband = m_.opt.nlc + m_.opt.nuc + 1;
      s_.ldfac = 2 * m_.opt.nlc + m_.opt.nuc + 1;
      psize = static_cast<int64_t>(s_.ldfac) * n_;
    } else if (m_.opt.mtype == 3) {
      s_.nband = s_.ldfac = m_.opt.nuc + 1;
      psize = static_cast<int64_t>(s_.nband) * n_;
    } else {
      psize = static_cast<int64_t>(n_) * n_;
    }
  }
  s_.iwpw2 = psize;
  s_.iwpw3 = psize + 2 * static_cast<int64_t>(n_);
}

// Where the call continues: after A(TN) was given, at the first step of a
// run, after the driver changed H, or with the next step.
Phase Stepper::enter() {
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
Phase Stepper::start_run() {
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
  s_.mfold = m_.opt.mf;
  m_.stats.nstep = 0;
  s_.nstepj = 0;
  m_.stats.nfcn = 1;
  m_.stats.nje = 0;
  s_.iret = 3;
  return next(&Stepper::set_coefficients);
}

// The driver changed H: MF, TOL and N stay as at the last set-up.
Phase Stepper::driver_changed_step() {
  if (m_.ctl.h == s_.hold) return next(&Stepper::predict);
  s_.rh = m_.ctl.h / s_.hold;
  m_.ctl.h = s_.hold;
  s_.iredo = 3;
  return next(&Stepper::rescale_history);
}

// The coefficients of the method at order NQ and the largest order allowed.
Phase Stepper::set_coefficients() {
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
Phase Stepper::set_error_bounds() {
  const double nn = n_;
  const double tol = m_.ctl.tol;
  s_.edn = nn * (s_.tq[0] * tol) * (s_.tq[0] * tol);
  s_.e = nn * (s_.tq[1] * tol) * (s_.tq[1] * tol);
  s_.eup = nn * (s_.tq[2] * tol) * (s_.tq[2] * tol);
  s_.bnd = nn * (s_.tq[3] * tol) * (s_.tq[3] * tol);
  s_.epsold = tol;
  s_.nold = n_;
  if (s_.iret == 3) return next(&Stepper::predict);
  if (s_.iret == 1) {
    if (m_.ctl.h == s_.hold) return next(&Stepper::predict);
    s_.rh = m_.ctl.h / s_.hold;
    m_.ctl.h = s_.hold;
    s_.iredo = 3;
  } else {
    s_.rh = std::fmax(s_.rh, m_.ctl.hlow / std::fabs(m_.ctl.h));
  }
  return next(&Stepper::rescale_history);
}

// H times RH (bounded by HHIGH and RMAX), the history scaled to it.  After an
// accepted step the step ends; otherwise the step is retried at once, so the
// scaling and the prediction are one sweep.
Phase Stepper::rescale_history() {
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
Phase Stepper::predict() {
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
Phase Stepper::evaluate() {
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

// The corrector starts from ERROR = 0, with f of the prediction in both F0
// and FSAVE; when no iteration matrix is due, the first residual (ERROR = 0)
// is formed in the same sweep.
Phase Stepper::start_corrector() {
  if (m_.opt.iatype == 2) ido_ = m_.ctl.idosav;
  ++m_.stats.nfcn;
  error_zero_ = true;
  if (fcn_limit()) {
    write_zero_error();
    if (m_.opt.iatype == 0) {
      dcopy(n_, r_.w.fsave, 1, f0(), 1);
    } else {
      dcopy(n_, f0(), 1, r_.w.fsave, 1);
    }
    return stop();
  }
  residual_ready_ = s_.iweval <= 0;
  double* const fsave = r_.w.fsave;
  double* const save = r_.w.save;
  double* const f0 = this->f0();
  const double* y2 = yh_.col(2);
  const double h = m_.ctl.h;
  if (m_.opt.iatype == 0) {
    if (residual_ready_) {
      for (int32_t i = 0; i < n_; ++i) {
        f0[i] = fsave[i];
        save[i] = -(y2[i] + 0.0) + h * fsave[i];
      }
    } else {
      dcopy(n_, fsave, 1, f0, 1);
    }
  } else {
    // With A the residual's first part goes into F0, which A multiplies.
    for (int32_t i = 0; i < n_; ++i) {
      fsave[i] = f0[i];
      if (residual_ready_) f0[i] = -(y2[i] + 0.0);
    }
  }
  return next(s_.iweval > 0 ? &Stepper::form_iteration_matrix : &Stepper::correct);
}

void Stepper::write_zero_error() {
  if (!error_zero_) return;
  double* const error = r_.w.error;
  for (int32_t i = 0; i < n_; ++i) error[i] = 0.0;
  error_zero_ = false;
}

// P = I - H EL(1) J (plus A for a given A), factored in place; for MITER 3
// the diagonal approximation, whose set-up also gives the first correction.
Phase Stepper::form_iteration_matrix() {
  s_.iweval = 0;
  s_.rc = 1.0;
  ++m_.stats.nje;
  s_.nstepj = m_.stats.nstep;
  const double t = m_.ctl.tn;
  if (m_.opt.miter == 3) {
    int32_t ier = 0;
    pagdja(r_, p(), r_.w.save, r_.w.fsave, s_.hl0, ier);
    // An approximation that is not finite (f not finite at the trial point)
    // is refused as a singular one: the step is retried smaller.
    const bool refused = ier == 2 || !all_finite(n_, p());
    return next(refused ? &Stepper::retreat_after_corrector_failure : &Stepper::test_correction);
  }
  const MatrixForm m = form();
  const int32_t rows = p_rows();
  const int64_t size = static_cast<int64_t>(rows) * n_;
  for (int64_t i = 0; i < size; ++i) p()[i] = 0.0;
  if (m_.opt.miter == 1) {
    r_.sys.jacobian(&n_, &t, yh_.col(1), p());
  } else if (m_.opt.mtype == 0 || m_.opt.mtype == 2) {
    pagfjd(r_, p(), r_.w.save, f0());
  } else {
    // The symmetric band keeps its upper band only; its perturbation groups
    // are 2*NUC + 1 columns apart (pag_jacobian.cpp).
    pagbjd(r_, p(), s_.nband, m_.opt.mtype == 3 ? 0 : m_.opt.nlc, r_.w.save, f0(), ys());
  }
  // A Jacobian that is not finite (from FCNJ, or from values of f that are
  // not finite) is refused as a singular matrix is: the step is retried
  // smaller, and the run ends with the corrector's message when it cannot.
  if (!all_finite(size, p())) return next(&Stepper::retreat_after_corrector_failure);
  const double hl = -(m_.ctl.h * m_.ctl.el[0]);
  if (m_.opt.iatype != 0) {
    for (int64_t i = 0; i < size; ++i) p()[i] = hl * p()[i];
    m.add(p(), r_.a, m_.opt.lda);
  } else if (m_.opt.mtype != 1) {
    // P = hl P + I, a column at a time.
    const int32_t diag = m_.opt.mtype == 3 ? m_.opt.nuc : -1;  // band row of the diagonal
    for (int32_t k = 0; k < n_; ++k) {
      double* col = p() + static_cast<int64_t>(k) * rows;
      for (int32_t i = 0; i < rows; ++i) col[i] = hl * col[i];
      col[diag < 0 ? k : diag] += 1.0;
    }
  }
  bool ok;
  if (m_.opt.mtype == 1) {
    // From NBAND to LDFAC rows per column, last column first, the band placed
    // where the factorisation keeps it (below NLC rows of fill-in), so it
    // reads and writes it in place; for A = I the scaling and the identity
    // are added on the way (each element read before anything is written
    // over it: the columns only move up in memory).
    const Mat1<double> P(p(), s_.ldfac);
    const bool identity = m_.opt.iatype == 0;
    for (int32_t k = n_; k >= 1; --k) {
      const double* src = p() + static_cast<int64_t>(k - 1) * s_.nband;
      double* dst = P.col(k) + m_.opt.nlc;
      if (identity) {
        for (int32_t i = s_.nband - 1; i >= 0; --i) {
          const double v = hl * src[i];
          dst[i] = i == m_.opt.nuc ? v + 1.0 : v;
        }
      } else {
        for (int32_t i = s_.nband - 1; i >= 0; --i) dst[i] = src[i];
      }
      for (int32_t i = 0; i < m_.opt.nlc; ++i) P(i + 1, k) = 0.0;
    }
    ok = m.factor(p() + m_.opt.nlc, s_.ldfac, p(), r_.w.ipvt, f0());
  } else {
    ok = m.factor(p(), rows, p(), r_.w.ipvt, f0());
  }
  if (!ok) {
    // A singular matrix leads to a smaller step, not to an error.
    e1mes(0, 0, " ");
    return next(&Stepper::retreat_after_corrector_failure);
  }
  return next(&Stepper::correct);
}

// The correction SAVE: the residual H f - YH(2) - ERROR (with A: A times the
// last two) solved with the iteration matrix.
Phase Stepper::correct() {
  double* const save = r_.w.save;
  const double* fsave = r_.w.fsave;
  const double* error = r_.w.error;
  const double* y2 = yh_.col(2);
  const double h = m_.ctl.h;
  if (m_.opt.iatype > 0) {
    double* t = f0();
    if (error_zero_ && !residual_ready_) {
      for (int32_t i = 0; i < n_; ++i) t[i] = -(y2[i] + 0.0);
    } else if (!residual_ready_) {
      for (int32_t i = 0; i < n_; ++i) t[i] = -(y2[i] + error[i]);
    }
    a_form().multiply(r_.a, m_.opt.lda, t, save);
    for (int32_t i = 0; i < n_; ++i) save[i] = save[i] + h * fsave[i];
  } else if (error_zero_ && !residual_ready_) {
    for (int32_t i = 0; i < n_; ++i) save[i] = -(y2[i] + 0.0) + h * fsave[i];
  } else if (!residual_ready_) {
    for (int32_t i = 0; i < n_; ++i) save[i] = -(y2[i] + error[i]) + h * fsave[i];
  }
  residual_ready_ = false;
  if (m_.opt.miter == 1 || m_.opt.miter == 2) {
    form().solve(p(), r_.w.ipvt, save, save);
  } else if (m_.opt.miter == 3) {
    int32_t ier = 0;
    pagdju(r_, p(), save, s_.hl0, ier);
    if (ier == 3) {
      s_.iweval = m_.opt.miter;
      return next(&Stepper::evaluate);
    }
  }
  return next(&Stepper::test_correction);
}

// ERROR += SAVE and the corrected Y = YH(1) + EL(1) ERROR into SAVE, in the
// sweep that takes the norm of the correction and that of the new ERROR
// (which the error test takes if the corrector has converged); then the
// convergence test with the rate estimate, or f at the corrected Y for the
// next iteration (at most three).
Phase Stepper::test_correction() {
  double* const save = r_.w.save;
  double* const error = r_.w.error;
  const double* y1 = yh_.col(1);
  const double* ymax = r_.w.ymax;
  const double el1 = m_.ctl.el[0];
  const bool zero = error_zero_;
  error_zero_ = false;
  error_d_ready_ = with_norm_terms([&](auto terms) {
    auto t = terms.pair();  // a: the correction, b: the new ERROR
    for (int32_t i = 0; i < n_; ++i) {
      const double c = save[i];
      error[i] = (zero ? 0.0 : error[i]) + c;
      save[i] = y1[i] + el1 * error[i];
      t.add(c, error[i], y1[i], ymax[i]);
    }
    s_.d = squared(t.norm_a(), t.finite_a());
    error_d_ = squared(t.norm_b(), t.finite_b());
  });
  if (!error_d_ready_) {
    s_.d = norm2(save);
    for (int32_t i = 0; i < n_; ++i) {
      error[i] = (zero ? 0.0 : error[i]) + save[i];
      save[i] = y1[i] + el1 * error[i];
    }
  }
  if (s_.m > 0) s_.crate = std::fmax(0.9 * s_.crate, s_.d / s_.d1);
  if (s_.d * std::fmin(1.0, 2.0 * s_.crate) <= s_.bnd) return next(&Stepper::error_test);
  ++s_.m;
  s_.d1 = s_.d;
  if (s_.m >= 3) return next(&Stepper::corrector_failed);
  f(save, r_.w.fsave);
  return next(&Stepper::correct);
}

// Three iterations did not converge: once more with a new matrix if the
// current one is old, else a smaller step.
Phase Stepper::corrector_failed() {
  m_.stats.nfcn += 2;
  if (fcn_limit()) return stop();
  if (s_.iweval == -1) {
    s_.iweval = m_.opt.miter;
    return next(&Stepper::evaluate);
  }
  return next(&Stepper::retreat_after_corrector_failure);
}

// The history restored and the step cut to a quarter (at least HLOW); at
// HLOW already, KFLAG -3.
Phase Stepper::retreat_after_corrector_failure() {
  write_zero_error();
  s_.rmax = 2.0;
  m_.ctl.tn = s_.told;
  retract_history(yh_.col(1), n_, s_.nq);
  if (std::fabs(m_.ctl.h) <= 1.00001 * m_.ctl.hlow) {
    kflag_ = -3;
    return next(&Stepper::finish);
  }
  s_.rh = std::fmax(0.25, m_.ctl.hlow / std::fabs(m_.ctl.h));
  s_.iredo = 1;
  return next(&Stepper::rescale_history);
}

// The corrector converged: the local error test on ERROR.
Phase Stepper::error_test() {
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
  constexpr int32_t kBlock = 256;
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
  const bool keep_error = !choose && s_.idoub == 2 && l < s_.lmax;
  if (!choose) {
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
    for (int32_t j = 1; j <= l; ++j) {
      const double a = 1.0 * el[j - 1];
      if (a == 0.0) continue;
      double* __restrict c = yh_.col(j) + i0;
      const double* __restrict x = error + i0;
      for (int32_t i = 0; i < len; ++i) c[i] = a * x[i] + c[i];
    }
    if (keep_error)
      for (int32_t i = i0; i < i0 + len; ++i) last[i] = error[i];
  };
  last_d_ready_ = false;
  const bool fused = (raise_ratio || last_norm) && with_norm_terms([&](auto terms) {
    auto t = terms.pair();  // a: the difference, b: column L
    const double* cl = yh_.col(l);
    for (int32_t i0 = 0; i0 < n_; i0 += kBlock) {
      const int32_t len = std::min(kBlock, n_ - i0);
      columns(i0, len);
      for (int32_t i = i0; i < i0 + len; ++i) {
        const double d = raise_ratio ? error[i] - last[i] : 0.0;
        if (raise_ratio) dif[i] = d;
        t.add(d, last_norm ? cl[i] : 0.0, y1[i], ymax[i]);
      }
    }
    if (raise_ratio) s_.d1 = squared(t.norm_a(), t.finite_a());
    last_d_ = squared(t.norm_b(), t.finite_b());
    last_d_ready_ = last_norm;
  });
  if (fused) return;
  for (int32_t i0 = 0; i0 < n_; i0 += kBlock) columns(i0, std::min(kBlock, n_ - i0));
  if (raise_ratio) {
    for (int32_t i = 0; i < n_; ++i) dif[i] = error[i] - last[i];
    s_.d1 = norm2(dif);
  }
}

// The step is accepted: the history corrected; at the L + 1-th step after
// an order or step change the order and step are chosen anew.
Phase Stepper::accept_step() {
  kflag_ = 0;
  s_.iredo = 0;
  ++m_.stats.nstep;
  m_.ctl.hused = m_.ctl.h;
  rank_one_update();
  if (s_.idoub <= 1) {
    // The ratio of an order increase.
    s_.pr3 = s_.l < s_.lmax ? ratio(s_.d1, s_.eup, s_.l + 1, 1.4) : 1.0e20;
    return next(&Stepper::choose_order_and_step);
  }
  --s_.idoub;
  return next(&Stepper::finish);
}

// The error test failed: the history restored; a new order and step (after
// the third failure order 1 and a step at least 10 times smaller, after the
// seventh KFLAG -2); at HLOW already, KFLAG -1.
Phase Stepper::error_test_failed() {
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
Phase Stepper::choose_order_and_step() {
  s_.pr2 = ratio(s_.d, s_.e, s_.l, 1.2);
  s_.pr1 = 1.0e20;
  if (s_.nq > 1) {
    s_.d = last_d_ready_ ? last_d_ : norm2(yh_.col(s_.l));
    s_.pr1 = ratio(s_.d, s_.edn, s_.nq, 1.3);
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
Phase Stepper::change_order_or_step() {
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

// The step size and order the driver sees.
Phase Stepper::finish() {
  s_.hold = m_.ctl.h;
  m_.ctl.jstart = s_.nq;
  return stop();
}

}  // namespace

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

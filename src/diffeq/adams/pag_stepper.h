// The Adams/BDF stepper (PAGSTP) as a chain of phases, each a member
// function that does one thing and returns the phase that follows (none: the
// step is over, or the call returns to the driver).  The phases live in
// three files: pagstp.cpp (the set-up, the rescaling and the prediction of
// the history, the evaluation, the end of the step), pag_corrector.cpp (the
// iteration matrix and the corrector) and pag_step_choice.cpp (the error
// test, the correction of the history, the next order and step).
//
// Sweeps over the vectors that touch the same elements are fused into one
// loop where no other work falls between them; each element sees the
// operations of the separate sweeps in their order, so the bits are those of
// the sweeps taken apart.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "diffeq/adams/pag.h"
#include "diffeq/core/phases.h"
#include "diffeq/core/root_k.h"
#include "frame/finite.h"
#include "frame/view.h"

namespace zolm::pag {

// Step-ratio estimate (d/bound)^(0.5/k)*c + c*1e-6, the power as a square
// root and a k-th root (the same bits on every platform); a NaN error counts
// as an unbounded one, so it never raises the order or the step.
inline double step_ratio(double d, double bound, int k, double c) {
  const double r = ode::kth_root(std::sqrt(d / bound), k) * c + c * 1e-6;
  return std::isnan(r) ? 1.0e20 : r;
}

// A squared norm from its value and its finite probe: NaN when some component
// was NaN or infinite (the default norm passes over NaN ratios), so a NaN
// from f fails the corrector and the error test instead of passing them.
inline double squared_norm(double norm, bool finite) {
  return finite ? norm * norm : std::numeric_limits<double>::quiet_NaN();
}

class Stepper : public ode::Phased<Stepper> {
 public:
  Stepper(PagRun& run, int32_t& kflag, int32_t& ido)
      : r_(run), m_(run.mem), s_(run.mem.stp), kflag_(kflag), ido_(ido), n_(run.mem.n),
        yh_(run.w.yh, n_) {}

  // A call that ends before the corrector's first update leaves ERROR = 0
  // written, as every return shows the arrays.
  void step() {
    run_phases(enter());
    write_zero_error();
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

  // f at (TN, y) into out.
  void f(const double* y, double* out) {
    const double t = m_.ctl.tn;
    r_.sys.f(&n_, &t, y, out);
  }
  // The squared norm of v, NaN when some v(i) is NaN or infinite.
  double norm2(const double* v) {
    double e = 0.0;
    r_.vnorm(m_.opt.norm, n_, v, yh_.col(1), r_.w.ymax, e);
    return squared_norm(e, all_finite(n_, v));
  }
  // Runs body(terms) with the terms of the default norm and returns true;
  // false when the run's norm is another, which the caller takes by norm2.
  template <class Body>
  bool with_norm_terms(Body&& body) {
    return ode::ivn::with_terms(r_.vnorm, m_.opt.norm, body);
  }
  // The time of the next step, and whether it forms a new iteration matrix.
  void advance() {
    if (std::fabs(s_.rc - 1.0) > 0.3 || m_.stats.nstep >= s_.nstepj + 20) s_.iweval = m_.opt.miter;
    m_.ctl.tn = m_.ctl.tn + m_.ctl.h;
  }
  void rank_one_update();
  void write_zero_error();
  bool fcn_limit() const { return m_.opt.mxfcn > 0 && m_.stats.nfcn >= m_.opt.mxfcn; }
  MatrixForm form() const { return MatrixForm{m_.opt.mtype, n_, m_.opt.nlc, m_.opt.nuc}; }
  // A in its own storage type (also without an iteration matrix).
  MatrixForm a_form() const { return MatrixForm{m_.opt.atype, n_, m_.opt.nlc, m_.opt.nuc}; }
  double* p() const { return r_.w.wpw; }
  double* f0() const { return r_.w.wpw + s_.iwpw2; }
  double* ys() const { return r_.w.wpw + s_.iwpw2 + n_; }
  double* fa() const { return r_.w.wpw + s_.iwpw3; }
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
  // update writes ERROR = 0 + SAVE (the bits of the update of a zero ERROR),
  // the end of the call the zeros if no update came.
  bool error_zero_ = false;
  double error_d_ = 0.0, last_d_ = 0.0;
};

}  // namespace zolm::pag

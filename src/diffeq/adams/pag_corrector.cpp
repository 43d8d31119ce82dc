// The phases of the Adams/BDF stepper (pag_stepper.h) that form the
// iteration matrix and run the corrector.
#include <cmath>
#include <cstdint>

#include "diffeq/adams/pag_history.h"
#include "diffeq/adams/pag_jacobian.h"
#include "diffeq/adams/pag_stepper.h"
#include "frame/finite.h"
#include "frame/vector.h"

namespace zolm::pag {

// The corrector starts from ERROR = 0 (left unwritten, see error_zero_),
// with f of the prediction in both F0 and FSAVE; when no iteration matrix is
// due, the first residual is formed in the same sweep.
Stepper::Phase Stepper::start_corrector() {
  if (m_.opt.iatype == 2) ido_ = m_.ctl.idosav;
  ++m_.stats.nfcn;
  error_zero_ = true;
  if (fcn_limit()) {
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
Stepper::Phase Stepper::form_iteration_matrix() {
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
  const int32_t rows = m.rows();  // NBAND for the band types
  const int32_t ldfac = m.fac_rows();
  const int64_t size = static_cast<int64_t>(rows) * n_;
  for (int64_t i = 0; i < size; ++i) p()[i] = 0.0;
  if (m_.opt.miter == 1) {
    r_.sys.jacobian(&n_, &t, yh_.col(1), p());
  } else if (m_.opt.mtype == 0 || m_.opt.mtype == 2) {
    pagfjd(r_, p(), r_.w.save, f0());
  } else {
    // The symmetric band keeps its upper band only; its perturbation groups
    // are 2*NUC + 1 columns apart (pag_jacobian.cpp).
    pagbjd(r_, p(), rows, m_.opt.mtype == 3 ? 0 : m_.opt.nlc, r_.w.save, f0(), ys());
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
    const Mat1<double> P(p(), ldfac);
    const bool identity = m_.opt.iatype == 0;
    for (int32_t k = n_; k >= 1; --k) {
      const double* src = p() + static_cast<int64_t>(k - 1) * rows;
      double* dst = P.col(k) + m_.opt.nlc;
      if (identity) {
        const int32_t diag = m_.opt.nuc;  // band row of the diagonal
        for (int32_t i = rows - 1; i > diag; --i) dst[i] = hl * src[i];
        dst[diag] = hl * src[diag] + 1.0;
        for (int32_t i = diag - 1; i >= 0; --i) dst[i] = hl * src[i];
      } else {
        for (int32_t i = rows - 1; i >= 0; --i) dst[i] = src[i];
      }
      for (int32_t i = 0; i < m_.opt.nlc; ++i) P(i + 1, k) = 0.0;
    }
    ok = m.factor(p() + m_.opt.nlc, ldfac, p(), r_.w.ipvt, f0());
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
Stepper::Phase Stepper::correct() {
  double* const save = r_.w.save;
  const double* fsave = r_.w.fsave;
  const double* error = r_.w.error;
  const double* y2 = yh_.col(2);
  const double h = m_.ctl.h;
  const bool zero = error_zero_;
  if (m_.opt.iatype > 0) {
    double* t = f0();
    if (!residual_ready_) {
      for (int32_t i = 0; i < n_; ++i) t[i] = -(y2[i] + (zero ? 0.0 : error[i]));
    }
    a_form().multiply(r_.a, m_.opt.lda, t, save);
    for (int32_t i = 0; i < n_; ++i) save[i] = save[i] + h * fsave[i];
  } else if (!residual_ready_) {
    for (int32_t i = 0; i < n_; ++i) save[i] = -(y2[i] + (zero ? 0.0 : error[i])) + h * fsave[i];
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
Stepper::Phase Stepper::test_correction() {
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
    s_.d = squared_norm(t.norm_a(), t.finite_a());
    error_d_ = squared_norm(t.norm_b(), t.finite_b());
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
Stepper::Phase Stepper::corrector_failed() {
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
Stepper::Phase Stepper::retreat_after_corrector_failure() {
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

}  // namespace zolm::pag

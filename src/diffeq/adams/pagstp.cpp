// PAGSTP: one step of the Adams/BDF integrator in Nordsieck form (Gear's
// step): predict, correct by functional iteration or modified Newton, test
// the error, choose the order and step size of the next step.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "diffeq/adams/pag.h"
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

enum class At { k130, k150, k175, k200, k220, kResume, kCorrector, k370, k410, k430, k450, k540, k620, k700 };

class Stepper {
 public:
  Stepper(PagRun& run, int32_t& kflag, int32_t& ido)
      : r_(run), m_(run.mem), s_(run.mem.stp), kflag_(kflag), ido_(ido), n_(run.mem.n),
        yh_(run.w.yh, n_) {}

  void step();

 private:
  // f at (TN, y) into out.
  void f(const double* y, double* out) {
    const double t = m_.ctl.tn;
    r_.sys.f(&n_, &t, y, out);
  }
  // The squared norm; a NaN or infinite component makes it NaN (the default
  // norm passes over NaN ratios), so a NaN from f fails the corrector and the
  // error test instead of passing them.
  double norm2(const double* v) {
    double e = 0.0;
    r_.vnorm(m_.opt.norm, n_, v, yh_.col(1), r_.w.ymax, e);
    double probe = 0.0;  // NaN exactly when some v(i) is NaN or infinite
    for (int32_t i = 0; i < n_; ++i) probe += v[i] * 0.0;
    if (std::isnan(probe)) return std::numeric_limits<double>::quiet_NaN();
    return e * e;
  }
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

  // The Pascal-triangle prediction, and its undoing (sign -1): for j1 =
  // 1..NQ, j2 = j1..NQ, column NQ + j1 - j2 += (or -=) the column after it.
  // Each row goes through the whole triangle at once (the same operations
  // in the same order per element), so the history is swept once instead of
  // NQ (NQ + 1) / 2 times.
  void predict(double sign) {
    const int32_t nq = s_.nq;
    double* base = yh_.col(1);
    const int64_t ld = n_;
    double a[13];
    for (int32_t i = 0; i < n_; ++i) {
      double* row = base + i;
      for (int32_t j = 0; j <= nq; ++j) a[j] = row[j * ld];
      for (int32_t j1 = 1; j1 <= nq; ++j1)
        for (int32_t j = nq - 1; j >= j1 - 1; --j) a[j] = sign > 0 ? a[j] + a[j + 1] : a[j] - a[j + 1];
      for (int32_t j = 0; j < nq; ++j) row[j * ld] = a[j];
    }
  }
  void first_step_setup();
  bool start();  // false: return now
  At form_matrix();
  void set_coefficients();

  PagRun& r_;
  PagMemory& m_;
  PagStepState& s_;
  int32_t& kflag_;
  int32_t& ido_;
  const int32_t n_;
  const Mat1<double> yh_;
};

// The WPW partition, fixed at the first step of a run.
void Stepper::first_step_setup() {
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

void Stepper::set_coefficients() {
  int32_t maxder = 0;
  dmcoef(m_.opt.meth, s_.nq, m_.ctl.el, s_.tq, maxder);
  int32_t top = std::min(maxder, m_.opt.maxord);
  top = std::min(top, r_.rules.max_order);
  s_.lmax = top + 1;
  s_.rc = s_.rc * m_.ctl.el[0] / m_.ctl.oldl0;
  m_.ctl.oldl0 = m_.ctl.el[0];
}

At Stepper::form_matrix() {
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
    return ier == 2 || !all_finite(n_, p()) ? At::k430 : At::k370;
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
  if (!all_finite(size, p())) return At::k430;
  const double hl = -(m_.ctl.h * m_.ctl.el[0]);
  for (int64_t i = 0; i < size; ++i) p()[i] = hl * p()[i];
  m.add(p(), m_.opt.iatype != 0 ? r_.a : nullptr, m_.opt.lda);
  bool ok;
  if (m_.opt.mtype == 1) {
    // From NBAND to LDFAC rows per column, last column first, the band placed
    // where the factor keeps it (below NLC rows of fill-in), so the
    // factorisation reads and writes it in place.
    const Mat1<double> P(p(), s_.ldfac);
    for (int32_t k = n_; k >= 1; --k) {
      const double* src = p() + static_cast<int64_t>(k - 1) * s_.nband;
      double* dst = P.col(k) + m_.opt.nlc;
      for (int32_t i = s_.nband - 1; i >= 0; --i) dst[i] = src[i];
      for (int32_t i = 0; i < m_.opt.nlc; ++i) P(i + 1, k) = 0.0;
    }
    ok = m.factor(p() + m_.opt.nlc, s_.ldfac, p(), r_.w.ipvt, f0());
  } else {
    ok = m.factor(p(), rows, p(), r_.w.ipvt, f0());
  }
  if (!ok) {
    // A singular matrix leads to a smaller step, not to an error.
    e1mes(0, 0, " ");
    return At::k430;
  }
  return At::kCorrector;
}

void Stepper::step() {
  At at;
  if (ido_ == 7) {
    at = At::kResume;
  } else {
    kflag_ = 0;
    s_.told = m_.ctl.tn;
    if (m_.ctl.jstart > 0) {
      at = At::k200;
    } else if (m_.ctl.jstart == 0) {
      first_step_setup();
      f(yh_.col(1), r_.w.save);
      double* y2 = yh_.col(2);
      for (int32_t i = 0; i < n_; ++i) y2[i] = m_.ctl.h * r_.w.save[i];
      if (m_.opt.iatype == 1 || m_.opt.iatype == 2) {
        dasolv(a_form(), r_.a, m_.opt.lda, y2, r_.w.fsave, fa(), r_.w.ipvt, r_.w.error,
               m_.ctl.ierslv);
        if (m_.ctl.ierslv == 1) return;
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
      at = At::k130;
    } else {
      // The driver changed H: MF, TOL and N stay as at the last set-up.
      if (m_.ctl.h == s_.hold) {
        at = At::k200;
      } else {
        s_.rh = m_.ctl.h / s_.hold;
        m_.ctl.h = s_.hold;
        s_.iredo = 3;
        at = At::k175;
      }
    }
  }

  double* const save = r_.w.save;
  double* const fsave = r_.w.fsave;
  double* const error = r_.w.error;
  for (;;) {
    switch (at) {
      case At::k130:
        set_coefficients();
        [[fallthrough]];
      case At::k150: {
        const double nn = n_;
        const double tol = m_.ctl.tol;
        s_.edn = nn * (s_.tq[0] * tol) * (s_.tq[0] * tol);
        s_.e = nn * (s_.tq[1] * tol) * (s_.tq[1] * tol);
        s_.eup = nn * (s_.tq[2] * tol) * (s_.tq[2] * tol);
        s_.bnd = nn * (s_.tq[3] * tol) * (s_.tq[3] * tol);
        s_.epsold = tol;
        s_.nold = n_;
        if (s_.iret == 3) {
          at = At::k200;
          break;
        }
        if (s_.iret == 1) {
          if (m_.ctl.h == s_.hold) {
            at = At::k200;
            break;
          }
          s_.rh = m_.ctl.h / s_.hold;
          m_.ctl.h = s_.hold;
          s_.iredo = 3;
        } else {
          s_.rh = std::fmax(s_.rh, m_.ctl.hlow / std::fabs(m_.ctl.h));
        }
        at = At::k175;
        break;
      }
      case At::k175: {
        s_.rh = std::fmin(std::fmin(s_.rh, m_.ctl.hhigh / std::fabs(m_.ctl.h)), s_.rmax);
        double r = 1.0;
        for (int32_t j = 2; j <= s_.l; ++j) {
          r *= s_.rh;
          dscal(n_, r, yh_.col(j), 1);
        }
        m_.ctl.h = m_.ctl.h * s_.rh;
        if (m_.ctl.h > m_.ctl.hhigh) m_.ctl.h = m_.ctl.hhigh;
        s_.rc = s_.rc * s_.rh;
        s_.idoub = s_.l + 1;
        if (s_.iredo == 0) {
          s_.rmax = 10.0;
          at = At::k700;
        } else {
          at = At::k200;
        }
        break;
      }
      case At::k200:
        if (std::fabs(s_.rc - 1.0) > 0.3 || m_.stats.nstep >= s_.nstepj + 20)
          s_.iweval = m_.opt.miter;
        m_.ctl.tn = m_.ctl.tn + m_.ctl.h;
        predict(1.0);
        [[fallthrough]];
      case At::k220:
        s_.m = 0;
        if (m_.opt.iatype == 0) {
          f(yh_.col(1), fsave);
          dcopy(n_, fsave, 1, f0(), 1);
        } else {
          f(yh_.col(1), f0());
          if (m_.opt.iatype == 2) {
            m_.ctl.idosav = ido_;
            ido_ = 7;
            return;
          }
        }
        [[fallthrough]];
      case At::kResume:
        if (m_.opt.iatype == 2) ido_ = m_.ctl.idosav;
        if (m_.opt.iatype == 1 || m_.opt.iatype == 2) dcopy(n_, f0(), 1, fsave, 1);
        for (int32_t i = 0; i < n_; ++i) error[i] = 0.0;
        ++m_.stats.nfcn;
        if (fcn_limit()) return;
        at = s_.iweval > 0 ? form_matrix() : At::kCorrector;
        break;
      case At::kCorrector: {
        const double* y2 = yh_.col(2);
        const double h = m_.ctl.h;
        if (m_.opt.iatype > 0) {
          double* t = f0();
          for (int32_t i = 0; i < n_; ++i) t[i] = -(y2[i] + error[i]);
          a_form().multiply(r_.a, m_.opt.lda, t, save);
          for (int32_t i = 0; i < n_; ++i) save[i] = save[i] + h * fsave[i];
        } else {
          for (int32_t i = 0; i < n_; ++i) save[i] = -(y2[i] + error[i]) + h * fsave[i];
        }
        if (m_.opt.miter == 1 || m_.opt.miter == 2) {
          form().solve(p(), r_.w.ipvt, save, save);
        } else if (m_.opt.miter == 3) {
          int32_t ier = 0;
          pagdju(r_, p(), save, s_.hl0, ier);
          if (ier == 3) {
            s_.iweval = m_.opt.miter;
            at = At::k220;
            break;
          }
        }
        at = At::k370;
        break;
      }
      case At::k370: {
        s_.d = norm2(save);
        const double* y1 = yh_.col(1);
        const double el1 = m_.ctl.el[0];
        for (int32_t i = 0; i < n_; ++i) {
          error[i] = error[i] + save[i];
          save[i] = y1[i] + el1 * error[i];
        }
        if (s_.m > 0) s_.crate = std::fmax(0.9 * s_.crate, s_.d / s_.d1);
        if (s_.d * std::fmin(1.0, 2.0 * s_.crate) <= s_.bnd) {
          at = At::k450;
          break;
        }
        ++s_.m;
        s_.d1 = s_.d;
        if (s_.m >= 3) {
          at = At::k410;
          break;
        }
        f(save, fsave);
        at = At::kCorrector;
        break;
      }
      case At::k410:
        m_.stats.nfcn += 2;
        if (fcn_limit()) return;
        if (s_.iweval == -1) {
          s_.iweval = m_.opt.miter;
          at = At::k220;
          break;
        }
        [[fallthrough]];
      case At::k430:
        s_.rmax = 2.0;
        m_.ctl.tn = s_.told;
        predict(-1.0);
        if (std::fabs(m_.ctl.h) <= 1.00001 * m_.ctl.hlow) {
          kflag_ = -3;
          at = At::k700;
          break;
        }
        s_.rh = std::fmax(0.25, m_.ctl.hlow / std::fabs(m_.ctl.h));
        s_.iredo = 1;
        at = At::k175;
        break;
      case At::k450: {
        if (m_.opt.miter != 0) s_.iweval = -1;
        m_.stats.nfcn += s_.m;
        if (fcn_limit()) return;
        s_.d = norm2(error);
        if (s_.d <= s_.e) {
          kflag_ = 0;
          s_.iredo = 0;
          ++m_.stats.nstep;
          m_.ctl.hused = m_.ctl.h;
          // The corrections of all columns as one rank-one update.
          dger(n_, s_.l, 1.0, error, 1, m_.ctl.el, 1, yh_.col(1), n_);
          if (s_.idoub <= 1) {
            // [520]: the ratio of an order increase.
            if (s_.l < s_.lmax) {
              const double* last = yh_.col(s_.lmax);
              double* dif = f0();
              for (int32_t i = 0; i < n_; ++i) dif[i] = error[i] - last[i];
              s_.d1 = norm2(dif);
              s_.pr3 = ratio(s_.d1, s_.eup, s_.l + 1, 1.4);
            } else {
              s_.pr3 = 1.0e20;
            }
            at = At::k540;
            break;
          }
          --s_.idoub;
          if (s_.idoub == 1 && s_.l < s_.lmax) dcopy(n_, error, 1, yh_.col(s_.lmax), 1);
          at = At::k700;
          break;
        }
        // The error test failed.
        --kflag_;
        m_.ctl.tn = s_.told;
        predict(-1.0);
        s_.rmax = 2.0;
        if (std::fabs(m_.ctl.h) <= 1.00001 * m_.ctl.hlow) {
          kflag_ = -1;
          at = At::k700;
          break;
        }
        if (kflag_ > -3) {
          s_.iredo = 2;
          s_.pr3 = 1.0e20;
          at = At::k540;
          break;
        }
        if (kflag_ == -7) {
          kflag_ = -2;
          at = At::k700;
          break;
        }
        // Third to sixth failure: order 1 and a step at least 10 times smaller.
        s_.rh = std::fmax(m_.ctl.hlow / std::fabs(m_.ctl.h), 0.1);
        m_.ctl.h = std::fmin(m_.ctl.h * s_.rh, m_.ctl.hhigh);
        f(yh_.col(1), save);
        ++m_.stats.nfcn;
        if (fcn_limit()) return;
        {
          double* y2 = yh_.col(2);
          for (int32_t i = 0; i < n_; ++i) y2[i] = m_.ctl.h * save[i];
        }
        s_.iweval = m_.opt.miter;
        s_.idoub = 10;
        if (s_.nq == 1) {
          at = At::k200;
          break;
        }
        s_.nq = 1;
        s_.l = 2;
        s_.iret = 3;
        at = At::k130;
        break;
      }
      case At::k540: {
        s_.pr2 = ratio(s_.d, s_.e, s_.l, 1.2);
        s_.pr1 = 1.0e20;
        if (s_.nq > 1) {
          s_.d = norm2(yh_.col(s_.l));
          s_.pr1 = ratio(s_.d, s_.edn, s_.nq, 1.3);
        }
        bool lower, raise = false;
        if (s_.pr3 > s_.pr2) {
          lower = !(s_.pr2 <= s_.pr1);
        } else {
          raise = s_.pr3 < s_.pr1;
          lower = !raise;
        }
        // Order 1 has no lower order: it is kept (reached only when every
        // ratio is unbounded).
        if (lower && s_.nq == 1) lower = false;
        if (raise) {
          s_.newq = s_.l;
          s_.rh = 1.0 / s_.pr3;
          if (s_.rh < 1.1) {
            s_.idoub = 10;
            at = At::k700;
            break;
          }
          const double f = m_.ctl.el[s_.l - 1] / s_.l;
          double* dst = yh_.col(s_.newq + 1);
          for (int32_t i = 0; i < n_; ++i) dst[i] = error[i] * f;
          s_.nq = s_.newq;
          s_.l = s_.nq + 1;
          s_.iret = 2;
          at = At::k130;
          break;
        }
        if (lower) {
          s_.newq = s_.nq - 1;
          s_.rh = 1.0 / s_.pr1;
          if (kflag_ != 0) s_.rh = std::fmin(s_.rh, 1.0);
        } else {
          s_.newq = s_.nq;
          s_.rh = 1.0 / s_.pr2;
        }
        [[fallthrough]];
      }
      case At::k620:
        if (s_.rh < 1.1 && kflag_ == 0) {
          s_.idoub = 10;
          at = At::k700;
          break;
        }
        if (s_.newq == s_.nq) {
          s_.rh = std::fmax(s_.rh, m_.ctl.hlow / std::fabs(m_.ctl.h));
          at = At::k175;
          break;
        }
        s_.nq = s_.newq;
        s_.l = s_.nq + 1;
        s_.iret = 2;
        at = At::k130;
        break;
      case At::k700:
        s_.hold = m_.ctl.h;
        m_.ctl.jstart = s_.nq;
        return;
    }
  }
}

}  // namespace

void pagstp(PagRun& run, int32_t& kflag, int32_t& ido) {
  Stepper st(run, kflag, ido);
  st.step();
}

}  // namespace zolm::pag

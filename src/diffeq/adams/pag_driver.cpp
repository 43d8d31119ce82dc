// The driver of the Adams/BDF integrator (dI2PAG's work): the IDO protocol,
// the start from PARAM, the step loop with its minimum-step cuts, output at
// XEND by Nordsieck interpolation, and the end block with the statistics.
// The caller's rules decide its checks and its messages.
#include <cmath>
#include <cstdint>

#include "diffeq/adams/pag.h"
#include "frame/errors.h"
#include "frame/finite.h"
#include "frame/machine.h"
#include "frame/vector.h"
#include "frame/view.h"

namespace zolm::pag {

namespace {

constexpr Message kNotInit{5, 20,
                           "IDO has been set to %(I1), but the routine has not been initialized in a "
                           "call with IDO = 1."};
// IDO 4 to 7 continue the step that asked for them; any other value would
// step from a state that is not there (before the first step of a run, the
// stepper's saved state is still that of the run before).
constexpr Message kNotAnswer{5, 26,
                             "The status indicator IDO = %(I1) does not answer the last return of the "
                             "routine, made with IDO = %(I2)."};
// Accepted steps in a row without progress that end a run with no step
// limit: far more than a step size growing from below the spacing of doubles
// needs to move TN again.
constexpr int32_t kStallLimit = 100;
// Values that no step can be taken from.
constexpr Message kXNotFinite{5, 21, "Argument X = %(d1).  It must be a finite number."};
constexpr Message kXendNotFinite{5, 22, "Argument XEND = %(d1).  It must be a finite number."};
constexpr Message kTolNotFinite{5, 23, "The tolerance TOL = %(d1).  It must be a finite number."};

class Driver {
 public:
  Driver(PagRun& run, int32_t& ido, int32_t neq, double& x, double xend, double tol,
         double* param, double* y)
      : r_(run), m_(run.mem), ido_(ido), neq_(neq), x_(x), xend_(xend), tol_(tol),
        p_(param), y_(y) {}

  void run();

 private:
  void steps();
  enum class Go { kStep, kAccepted, kCut, kOutput, kEnd };

  // Posts the caller's message for e; type 0 posts nothing.
  void event(PagEvent e, int32_t iarg, double d1 = 0.0, double d2 = 0.0, double d3 = 0.0) {
    post_coded(r_.rules.event[static_cast<int>(e)], iarg, d1, d2, d3);
  }
  const double* yh1() const { return r_.w.yh; }
  void deliver_reached() {
    x_ = m_.ctl.tn;
    dcopy(m_.n, yh1(), 1, y_, 1);
    m_.drv.xlast = x_;
  }
  void start_checks();
  bool set_up_checks();
  bool start();
  Go loop(Go at);
  Go output_test();
  void end_block();
  // The first trial step from TN, with the sign of XEND - TN (positive when
  // equal), and the smallest step in force with it.
  void aim_first_step() {
    const double span = xend_ - m_.ctl.tn;
    if (m_.opt.hinit > 0.0) {
      m_.ctl.h = span >= 0.0 ? m_.opt.hinit : -m_.opt.hinit;
    } else {
      m_.ctl.h = 0.001 * span;
    }
    m_.ctl.hlow = std::fmax(std::fabs(m_.ctl.h), m_.opt.hmin);
    mark_x_plus_h();
  }
  // The mark of a step too small to move TN (X + H = X).
  void mark_x_plus_h() {
    if (m_.ctl.tn + m_.ctl.h == m_.ctl.tn) m_.ctl.nearx = 33;
  }
  // Y is delivered at XEND: IDO = 2, and the next call's X must be XEND.
  void mark_output_at_xend() {
    ido_ = 2;
    m_.drv.outdon = 1;
    m_.drv.xdone = xend_;
    m_.drv.xlast = xend_;
  }

  PagRun& r_;
  PagMemory& m_;
  int32_t& ido_;
  const int32_t neq_;
  double& x_;
  const double xend_;
  const double tol_;
  const Vec1<double> p_;
  double* const y_;
};

// The start's first checks, once the defaults are set: the caller's checks
// of the options' signs and ranges, then X, XEND and TOL, from which no
// step could be taken.
void Driver::start_checks() {
  if (r_.rules.check_options) r_.rules.check_options(p_.ptr());
  finite_or_post(kXNotFinite, x_);
  finite_or_post(kXendNotFinite, xend_);
  if (!std::isnan(tol_) && tol_ > 0.0) finite_or_post(kTolNotFinite, tol_);
}

// The start's last checks, once the options are read: the caller's checks
// of their combinations, then the iteration matrix's storage type and MF;
// false when a check failed.
bool Driver::set_up_checks() {
  const bool accepted = !r_.rules.checks || !r_.rules.check_setup ||
                        r_.rules.check_setup(m_.opt, p_.ptr(), tol_, neq_);
  if (m_.opt.miter == 0 || m_.opt.miter == 3) m_.opt.mtype = -1;
  // Formed in 64 bits: the method of lines takes METH and MITER unchecked,
  // and any int32 value may come; the stored MF keeps its low 32 bits.
  m_.opt.mf = static_cast<int32_t>(int64_t{10} * m_.opt.meth + m_.opt.miter);
  return accepted;
}

// The start (IDO = 1): defaults, checks, options, initial values.  False
// when the checks refused it.
bool Driver::start() {
  m_.ctl.ierslv = 0;
  m_.ctl.uround = dmach(4);
  m_.n = neq_;
  m_.opt.hmin = 0.0;
  m_.opt.hmax = dmach(2);
  m_.opt.mxstep = 500;
  m_.ctl.kflag = 0;
  m_.ctl.nearx = 0;  // no mark of an earlier run survives into this one
  m_.opt.mxfcn = 0;
  m_.opt.maxord = 12;
  m_.opt.intrp1 = m_.opt.intrp2 = 0;
  ode::NormSettings& norm = m_.opt.norm;
  norm.floor = 1.0;
  norm.inorm = 0;
  m_.opt.meth = 1;
  m_.opt.miter = 0;
  m_.opt.mtype = 0;
  m_.opt.epsj = std::sqrt(m_.ctl.uround);
  // The statistics of a run that returns before its first step (XEND = X,
  // INTRP1) are this run's, not those of the run before.
  m_.ctl.hused = 0.0;
  m_.stats.nstep = m_.stats.nfcn = m_.stats.nje = 0;
  if (r_.rules.checks) {
    start_checks();
    if (n1rty(0) != 0) return false;
  }
  m_.opt.hinit = p_(1) > 0.0 ? std::fabs(p_(1)) : 0.0;
  if (p_(2) > 0.0) m_.opt.hmin = p_(2);
  if (p_(3) > 0.0) m_.opt.hmax = p_(3);
  if (pag_nint(p_(4)) > 0) m_.opt.mxstep = pag_nint(p_(4));
  if (pag_nint(p_(5)) > 0) m_.opt.mxfcn = pag_nint(p_(5));
  if (pag_nint(p_(6)) > 0) m_.opt.maxord = pag_nint(p_(6));
  if (p_(7) > 0.0) m_.opt.intrp1 = 1;
  if (p_(8) > 0.0) m_.opt.intrp2 = 2;
  if (pag_nint(p_(10)) > 0) norm.inorm = pag_nint(p_(10));
  if (p_(11) > 0.0) norm.floor = p_(11);
  if (pag_nint(p_(12)) > 0) m_.opt.meth = pag_nint(p_(12));
  if (pag_nint(p_(13)) > 0) m_.opt.miter = pag_nint(p_(13));
  if (pag_nint(p_(14)) > 0) m_.opt.mtype = pag_nint(p_(14));
  m_.opt.nlc = pag_nint(p_(15));
  m_.opt.nuc = pag_nint(p_(16));
  if (p_(18) > 0.0) m_.opt.epsj = p_(18);
  m_.opt.iatype = pag_nint(p_(19));
  m_.opt.lda = pag_nint(p_(20));
  m_.opt.atype = m_.opt.mtype;
  if (m_.opt.lda == 0)
    m_.opt.lda = pag_default_lda(m_.opt.iatype, m_.opt.mtype, m_.opt.nlc, m_.opt.nuc, neq_);
  if (!set_up_checks()) return false;

  // Initial values.
  for (int32_t i = 0; i < m_.n; ++i) {
    r_.w.ymax[i] = y_[i] == 0.0 ? 1.0 : std::fabs(y_[i]);
    r_.w.yh[i] = y_[i];
  }
  m_.ctl.tn = x_;
  aim_first_step();
  m_.ctl.hhigh = std::fmin(10.0 * std::fabs(x_ - xend_), m_.opt.hmax);
  m_.ctl.tol = tol_;
  m_.ctl.jstart = 0;
  m_.ctl.ncut = 0;
  m_.drv.stalled = 0;
  m_.drv.outdon = 0;
  m_.ctl.el[1] = 1.0;
  m_.ctl.oldl0 = 1.0;
  m_.drv.xdone = x_;
  m_.drv.xlast = x_;
  return true;
}

// TN at or past XEND in the direction of H: (TN - XEND) * H >= 0, decided by
// signs, as the product of a small distance and a subnormal H underflows to
// zero and would report XEND reached from far short of it.
bool at_or_past(double tn, double xend, double h) {
  const double d = tn - xend;
  if (std::isnan(d) || std::isnan(h)) return false;
  return d == 0.0 || h == 0.0 || (d > 0.0) == (h > 0.0);
}

Driver::Go Driver::output_test() {
  if (at_or_past(m_.ctl.tn, xend_, m_.ctl.h)) {
    settle_history(r_);
    dnordi(m_.ctl, m_.n, xend_, r_.w.yh, y_);
    x_ = xend_;
    mark_output_at_xend();
    return Go::kEnd;
  }
  mark_x_plus_h();
  if (m_.opt.intrp1 != 0) {
    ido_ = 4;
    return Go::kEnd;
  }
  return Go::kStep;
}

Driver::Go Driver::loop(Go at) {
  for (;;) {
    switch (at) {
      case Go::kStep: {
        if (ido_ == 7) x_ = m_.drv.xhost;
        const double tn_before = m_.ctl.tn;
        pagstp(r_, m_.ctl.kflag, ido_);
        if (m_.ctl.ierslv == 1) return Go::kEnd;
        if (ido_ == 7) {
          m_.drv.xhost = x_;
          x_ = m_.ctl.tn;
          return Go::kEnd;
        }
        if (r_.rules.step_limit && m_.stats.nstep >= m_.opt.mxstep) {
          event(PagEvent::kMaxSteps, m_.opt.mxstep);
          return Go::kEnd;
        }
        if (m_.opt.mxfcn > 0 && m_.stats.nfcn >= m_.opt.mxfcn) {
          event(PagEvent::kMaxFcn, m_.opt.mxfcn);
          return Go::kEnd;
        }
        const int32_t kflag = m_.ctl.kflag;
        if (kflag == -1 || kflag == -3) {
          if (m_.ctl.ncut == 10) {
            event(kflag == -1 ? PagEvent::kErrorTestCut : PagEvent::kCorrectorCut, 0, m_.ctl.h,
                  m_.ctl.tol);
            return Go::kEnd;
          }
          if (m_.opt.intrp2 > 0) {
            ido_ = 6;
            return Go::kEnd;
          }
          at = Go::kCut;
          break;
        }
        if (kflag < 0) {
          if (kflag == -2) event(PagEvent::kRepeatedFailures, 0);
          deliver_reached();
          return Go::kEnd;
        }
        // Without a step limit (the method of lines) nothing else ends a run
        // whose accepted steps no longer move TN (|H| under the spacing of
        // doubles at TN and kept there, e.g. by HMAX): after kStallLimit such
        // steps in a row it ends with the X+H = X message.
        if (!r_.rules.step_limit) {
          m_.drv.stalled = m_.ctl.tn == tn_before ? m_.drv.stalled + 1 : 0;
          if (m_.drv.stalled >= kStallLimit) {
            m_.drv.stalled = 0;
            m_.ctl.nearx = 33;
            deliver_reached();
            return Go::kEnd;
          }
        }
        if (m_.opt.intrp2 > 0) {
          ido_ = 5;
          return Go::kEnd;
        }
        at = Go::kAccepted;
        break;
      }
      case Go::kCut:
        m_.ctl.hlow = std::fmax(0.1 * m_.ctl.hlow, m_.opt.hmin);
        ++m_.ctl.ncut;
        m_.ctl.jstart = -1;
        m_.ctl.h = 0.1 * m_.ctl.h;
        mark_x_plus_h();
        if (m_.opt.intrp1 != 0) {
          ido_ = 4;
          return Go::kEnd;
        }
        at = Go::kStep;
        break;
      case Go::kAccepted: {
        // YMAX raised to |Y| and the norm of Y, in one sweep for the default
        // norm (each YMAX(i) raised before its term is taken).
        double* ymax = r_.w.ymax;
        const double* y1 = yh1();
        const auto raise = [&](int32_t i) {
          const double t = std::fabs(y1[i]);
          if (t > ymax[i]) ymax[i] = t;  // a NaN leaves YMAX as it was
        };
        const bool fused = ode::ivn::with_terms(r_.vnorm, m_.opt.norm, [&](auto terms) {
          for (int32_t i = 0; i < m_.n; ++i) {
            raise(i);
            terms.add(y1[i], y1[i], ymax[i]);
          }
          m_.ctl.enorm = terms.norm();
        });
        if (!fused) {
          for (int32_t i = 0; i < m_.n; ++i) raise(i);
          r_.vnorm(m_.opt.norm, m_.n, yh1(), yh1(), ymax, m_.ctl.enorm);
        }
        const double q = m_.ctl.uround * m_.ctl.enorm / m_.ctl.tol;
        if (m_.n < q * q) {
          event(PagEvent::kTolTest, 0, m_.ctl.tol);
          m_.ctl.kflag = -2;
          deliver_reached();
          return Go::kEnd;
        }
        at = Go::kOutput;
        break;
      }
      case Go::kOutput:
        at = output_test();
        break;
      case Go::kEnd:
        return Go::kEnd;
    }
  }
}

void Driver::end_block() {
  if (ido_ > 3) {
    dcopy(m_.n, yh1(), 1, y_, 1);
    if (r_.rules.x_on_consult || ido_ == 7) x_ = m_.ctl.tn;
  }
  p_(31) = m_.ctl.kflag != 0 ? m_.ctl.h : m_.ctl.hused;
  p_(32) = m_.ctl.hlow;
  p_(33) = m_.ctl.hhigh;
  p_(34) = m_.stats.nstep;
  p_(35) = m_.stats.nfcn;
  p_(36) = m_.stats.nje;
  if (m_.ctl.nearx == 33 && n1rty(0) <= 2)
    event(PagEvent::kXPlusH, 0, m_.ctl.tn, p_(31), m_.ctl.tol);
}

void Driver::run() {
  if (ido_ < 1 || ido_ > 7) {
    if (r_.rules.checks) pagmsg(57, ido_, 0.0, 0.0, 0.0);
    return;
  }
  if (r_.rules.checks) {
    if (ido_ == 1 && m_.drv.odeinit == 1) {
      pagmsg(19, 0, 0.0, 0.0, 0.0);
      return;
    }
    // Without an open run there is nothing to continue, answer or end; a
    // start refused by its checks opens a run that only IDO = 3 can end.
    if (ido_ != 1 && (m_.drv.odeinit == 0 || !r_.w.yh || (ido_ != 3 && m_.drv.started == 0))) {
      post(kNotInit, I{ido_});
      return;
    }
    if (ido_ >= 4 && ido_ != m_.drv.returned) {
      post(kNotAnswer, I{ido_}, I{m_.drv.returned});
      return;
    }
    if (ido_ == 1) m_.drv.odeinit = 1;
    if (ido_ == 3) m_.drv.odeinit = 0;
  }
  steps();
  m_.drv.returned = ido_;
}

void Driver::steps() {
  if (ido_ == 3) return end_block();

  Go at = Go::kStep;
  if (ido_ == 1) {
    m_.drv.started = 0;
    if (!start()) return;
    m_.drv.started = 1;
    if (xend_ == x_) {
      // Nothing to integrate: Y is the solution at XEND.  The first step
      // is chosen towards the next XEND, on either side.
      m_.ctl.h = 0.0;
      m_.ctl.nearx = 0;
      mark_output_at_xend();
      at = Go::kEnd;
    } else if (m_.opt.intrp1 == 1) {
      ido_ = 4;
      at = Go::kEnd;
    }
  } else if (ido_ == 2) {
    if (r_.rules.checks && (!finite_or_post(kXNotFinite, x_) ||
                            !finite_or_post(kXendNotFinite, xend_)))
      return;
    if (m_.drv.outdon == 1) {
      if (x_ != m_.drv.xdone) return event(PagEvent::kXChanged, 0, x_);
      if (xend_ == m_.drv.xdone) return event(PagEvent::kXendSame, 0, xend_);
    }
    m_.drv.outdon = 0;
    m_.ctl.hhigh = std::fmin(10.0 * std::fabs(xend_ - m_.drv.xlast), m_.opt.hmax);
    if (m_.ctl.jstart == 0 && m_.ctl.h == 0.0) {
      // A run that started at its XEND takes its first step only now.
      aim_first_step();
    }
    at = Go::kOutput;
  } else if (ido_ == 5) {
    at = Go::kAccepted;
  } else if (ido_ == 6) {
    at = Go::kCut;
  }
  if (at != Go::kEnd) loop(at);
  end_block();
}

}  // namespace

void pag_drive(PagRun& run, int32_t& ido, int32_t neq, double& x, double xend, double tol,
               double* param, double* y) {
  Driver(run, ido, neq, x, xend, tol, param, y).run();
  settle_history(run);
}

}  // namespace zolm::pag

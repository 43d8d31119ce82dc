// The driver of the Adams/BDF integrator (dI2PAG's work): the IDO protocol,
// the start from PARAM, the step loop with its minimum-step cuts, output at
// XEND by Nordsieck interpolation, and the end block with the statistics.
// The caller's rules decide its checks and its messages.
#include <cmath>
#include <cstdint>

#include "diffeq/pag.h"
#include "frame/errors.h"
#include "frame/machine.h"
#include "frame/vector.h"
#include "frame/view.h"

namespace zolm {

namespace {

constexpr Message kParamNeg{5, 2, "The optional parameter PARAM(%(I1)) = %(d1).  It cannot be negative."};
constexpr Message kInorm{5, 8, "The argument PARAM(10) = INORM = %(d1).  It must be less than four."};
constexpr Message kMeth{5, 3, "The method indicator PARAM(12) = METH = %(d1).  It must be 1 or 2."};
constexpr Message kMiterMtype{5, 4,
                              "The argument PARAM(%(I1)) = %(d1).  Both MITER and MTYPE must be less "
                              "than four."};
constexpr Message kIatype{5, 6,
                          "The type of the matrix A must be 0, 1, or 2, while PARAM(19) = IATYPE = "
                          "%(d1) is given."};
constexpr Message kMiter0{5, 17,
                          "Misuse of PARAM options.  PARAM(13) = MITER = %(d1), PARAM(14) = MTYPE = "
                          "%(d2), PARAM(19) = IATYPE = %(d3).  When MITER is set to 0, MTYPE and "
                          "IATYPE must also be set to 0."};
constexpr Message kMiter3{5, 18,
                          "Misuse of PARAM options.  PARAM(13) = MITER = %(d1), PARAM(14) = MTYPE = "
                          "%(d2), PARAM(19) = IATYPE = %(d3).  When MITER is set to 3, MTYPE and "
                          "IATYPE must be set to 0."};
constexpr Message kTol{5, 9, "The tolerance TOL = %(d1).  It must be greater than zero."};
constexpr Message kNeq{5, 1, "The number of equations NEQ = %(I1).  It must be at least 1."};
constexpr Message kLdaFull{5, 13,
                           "The order of the matrix must be less than or equal to its leading "
                           "dimension while NEQ = %(I1) and PARAM(20) = LDA = %(d1) are given."};
constexpr Message kNlc{5, 10,
                       "The number of lower codiagonals must be greater than or equal to zero and "
                       "less than NEQ while PARAM(15) = NLC = %(d1) is given."};
constexpr Message kNuc{5, 11,
                       "The number of upper codiagonals must be greater than or equal to zero and "
                       "less than NEQ while PARAM(16) = NUC = %(d1) is given."};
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
constexpr Message kParamNotFinite{5, 24,
                                  "The optional parameter PARAM(%(I1)) = %(d1).  It must be a finite "
                                  "number."};

void post_d(const Message& m, double d1) {
  e1argd(1, d1);
  post(m);
}
void post_id(const Message& m, int32_t i1, double d1) {
  e1argi(1, i1);
  e1argd(1, d1);
  post(m);
}
bool finite_or_post(const Message& m, double v) {
  if (std::isfinite(v)) return true;
  post_d(m, v);
  return false;
}

class Driver {
 public:
  Driver(PagRun& run, int32_t& ido, int32_t neq, double& x, double xend, double tol,
         double* param, double* y)
      : r_(run), c_(run.com), d_(run.drv), ido_(ido), neq_(neq), x_(x), xend_(xend), tol_(tol),
        p_(param), y_(y) {}

  void run();

 private:
  void steps();
  enum class Go { kStep, kAccepted, kCut, kOutput, kEnd };

  void event(PagEvent e, int32_t iarg, double d1 = 0.0, double d2 = 0.0, double d3 = 0.0) {
    pag_post(r_.rules.event[static_cast<int>(e)], iarg, d1, d2, d3);
  }
  const double* yh1() const { return r_.w.yh; }
  void deliver_reached() {
    x_ = c_.tn;
    dcopy(d_.n, yh1(), 1, y_, 1);
    d_.xlast = x_;
  }
  void start_checks();
  bool set_up_checks();
  bool start();
  Go loop(Go at);
  Go output_test();
  void end_block();
  // The first trial step, with the sign of XEND - X (positive when equal).
  double first_step(double x0, double xend) const {
    if (d_.hinit > 0.0) return xend - x0 >= 0.0 ? d_.hinit : -d_.hinit;
    return 0.001 * (xend - x0);
  }

  PagRun& r_;
  PagCom& c_;
  PagDriverState& d_;
  int32_t& ido_;
  const int32_t neq_;
  double& x_;
  const double xend_;
  const double tol_;
  const Vec1<double> p_;
  double* const y_;
};

// Step 2 of the start: the options' signs and ranges.
void Driver::start_checks() {
  for (int i = 1; i <= 20; ++i) {
    if (!std::isfinite(p_(i))) {
      post_id(kParamNotFinite, i, p_(i));
    } else if (std::round(p_(i)) < 0.0) {
      post_id(kParamNeg, i, p_(i));
    }
  }
  if (std::round(p_(10)) > 3.0) post_d(kInorm, p_(10));
  if (std::round(p_(12)) > 2.0) post_d(kMeth, p_(12));
  for (int i = 13; i <= 14; ++i)
    if (std::round(p_(i)) > 3.0) post_id(kMiterMtype, i, p_(i));
  if (std::round(p_(19)) > 2.0) post_d(kIatype, p_(19));
  finite_or_post(kXNotFinite, x_);
  finite_or_post(kXendNotFinite, xend_);
  if (!std::isnan(tol_) && tol_ > 0.0) finite_or_post(kTolNotFinite, tol_);
}

// Step 6 of the start; false when a check failed.
bool Driver::set_up_checks() {
  const auto misuse = [&](const Message& m) {
    e1argd(1, p_(13));
    e1argd(2, p_(14));
    e1argd(3, p_(19));
    post(m);
  };
  const bool checks = r_.rules.checks;
  if (checks && c_.miter == 0 && (c_.mtype != 0 || c_.iatype != 0)) misuse(kMiter0);
  if (checks && c_.miter == 3 && (c_.mtype != 0 || c_.iatype != 0)) misuse(kMiter3);
  if (c_.miter == 0 || c_.miter == 3) c_.mtype = -1;
  d_.nearx = 0;
  // Formed in 64 bits: the method of lines takes METH and MITER unchecked,
  // and any int32 value may come; the stored MF keeps its low 32 bits.
  c_.mf = static_cast<int32_t>(int64_t{10} * c_.meth + c_.miter);
  if (!checks) return true;
  if (!(tol_ > 0.0)) post_d(kTol, tol_);
  if (neq_ < 1) post(kNeq, {neq_});
  if (c_.iatype != 0 && (c_.mtype == 0 || c_.mtype == 2) && d_.lda < neq_)
    post_id(kLdaFull, neq_, p_(20));
  if (c_.mtype == 1) {
    d_.nrow = c_.nlc + c_.nuc + 1;
    if (c_.nlc >= neq_) {
      post_d(kNlc, p_(15));
    } else if (c_.nuc >= neq_) {
      post_d(kNuc, p_(16));
    } else if (d_.lda < d_.nrow && c_.iatype != 0) {
      pagmsg(12, d_.nrow, p_(20), 0.0, 0.0);
    }
  } else if (c_.mtype == 3) {
    d_.nrow = c_.nuc + 1;
    if (c_.nuc >= neq_) {
      post_d(kNuc, p_(16));
    } else if (d_.lda < d_.nrow && c_.iatype != 0) {
      pagmsg(16, d_.nrow, p_(20), 0.0, 0.0);
    }
  }
  return n1rty(0) == 0;
}

// The start (IDO = 1): defaults, checks, options, initial values.  False
// when the checks refused it.
bool Driver::start() {
  c_.ierslv = 0;
  c_.uround = dmach(4);
  d_.n = neq_;
  d_.hmin = 0.0;
  d_.hmax = dmach(2);
  d_.mxstep = 500;
  d_.kflag = 0;
  d_.nearx = 0;  // no mark of an earlier run survives into this one
  c_.mxfcn = 0;
  c_.maxord = 12;
  c_.intrp1 = c_.intrp2 = 0;
  IvnCom& norm = ivncom();
  norm.floor = 1.0;
  norm.inorm = 0;
  c_.meth = 1;
  c_.miter = 0;
  c_.mtype = 0;
  c_.epsj = std::sqrt(c_.uround);
  // The statistics of a run that returns before its first step (XEND = X,
  // INTRP1) are this run's, not those of the run before.
  c_.hused = 0.0;
  c_.nstep = c_.nfcn = c_.nje = 0;
  if (r_.rules.checks) {
    start_checks();
    if (n1rty(0) != 0) return false;
  }
  d_.hinit = p_(1) > 0.0 ? std::fabs(p_(1)) : 0.0;
  if (p_(2) > 0.0) d_.hmin = p_(2);
  if (p_(3) > 0.0) d_.hmax = p_(3);
  if (pag_nint(p_(4)) > 0) d_.mxstep = pag_nint(p_(4));
  if (pag_nint(p_(5)) > 0) c_.mxfcn = pag_nint(p_(5));
  if (pag_nint(p_(6)) > 0) c_.maxord = pag_nint(p_(6));
  if (p_(7) > 0.0) c_.intrp1 = 1;
  if (p_(8) > 0.0) c_.intrp2 = 2;
  if (pag_nint(p_(10)) > 0) norm.inorm = pag_nint(p_(10));
  if (p_(11) > 0.0) norm.floor = p_(11);
  if (pag_nint(p_(12)) > 0) c_.meth = pag_nint(p_(12));
  if (pag_nint(p_(13)) > 0) c_.miter = pag_nint(p_(13));
  if (pag_nint(p_(14)) > 0) c_.mtype = pag_nint(p_(14));
  c_.nlc = pag_nint(p_(15));
  c_.nuc = pag_nint(p_(16));
  if (p_(18) > 0.0) c_.epsj = p_(18);
  c_.iatype = pag_nint(p_(19));
  d_.lda = pag_nint(p_(20));
  d_.atype = c_.mtype;
  if (d_.lda == 0) {
    if (c_.iatype < 1) {
      d_.lda = 1;
    } else if (c_.mtype == 1) {
      // In 64 bits: NLC and NUC are not checked yet (and never by the method
      // of lines); the value keeps its low 32 bits.
      d_.lda = static_cast<int32_t>(int64_t{c_.nlc} + c_.nuc + 1);
    } else if (c_.mtype == 3) {
      d_.lda = static_cast<int32_t>(int64_t{c_.nuc} + 1);
    } else {
      d_.lda = neq_;
    }
  }
  if (!set_up_checks()) return false;

  // Initial values.
  for (int32_t i = 0; i < d_.n; ++i) {
    r_.w.ymax[i] = y_[i] == 0.0 ? 1.0 : std::fabs(y_[i]);
    r_.w.yh[i] = y_[i];
  }
  c_.tn = x_;
  c_.h = first_step(x_, xend_);
  if (x_ + c_.h == x_) d_.nearx = 33;
  c_.hlow = std::fmax(std::fabs(c_.h), d_.hmin);
  c_.hhigh = std::fmin(10.0 * std::fabs(x_ - xend_), d_.hmax);
  c_.tol = tol_;
  c_.jstart = 0;
  d_.ncut = 0;
  d_.stalled = 0;
  d_.outdon = 0;
  c_.el[1] = 1.0;
  c_.oldl0 = 1.0;
  d_.xdone = x_;
  d_.xlast = x_;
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
  if (at_or_past(c_.tn, xend_, c_.h)) {
    dnordi(c_, d_.n, xend_, r_.w.yh, y_);
    ido_ = 2;
    x_ = xend_;
    d_.outdon = 1;
    d_.xdone = xend_;
    d_.xlast = xend_;
    return Go::kEnd;
  }
  if (c_.tn + c_.h == c_.tn) d_.nearx = 33;
  if (c_.intrp1 != 0) {
    ido_ = 4;
    return Go::kEnd;
  }
  return Go::kStep;
}

Driver::Go Driver::loop(Go at) {
  for (;;) {
    switch (at) {
      case Go::kStep: {
        if (ido_ == 7) x_ = d_.xhost;
        const double tn_before = c_.tn;
        pagstp(r_, d_.kflag, ido_);
        if (c_.ierslv == 1) return Go::kEnd;
        if (ido_ == 7) {
          d_.xhost = x_;
          x_ = c_.tn;
          return Go::kEnd;
        }
        if (r_.rules.step_limit && c_.nstep >= d_.mxstep) {
          event(PagEvent::kMaxSteps, d_.mxstep);
          return Go::kEnd;
        }
        if (c_.mxfcn > 0 && c_.nfcn >= c_.mxfcn) {
          event(PagEvent::kMaxFcn, c_.mxfcn);
          return Go::kEnd;
        }
        const int32_t kflag = d_.kflag;
        if (kflag == -1 || kflag == -3) {
          if (d_.ncut == 10) {
            event(kflag == -1 ? PagEvent::kErrorTestCut : PagEvent::kCorrectorCut, 0, c_.h, c_.tol);
            return Go::kEnd;
          }
          if (c_.intrp2 > 0) {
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
          d_.stalled = c_.tn == tn_before ? d_.stalled + 1 : 0;
          if (d_.stalled >= kStallLimit) {
            d_.stalled = 0;
            d_.nearx = 33;
            deliver_reached();
            return Go::kEnd;
          }
        }
        if (c_.intrp2 > 0) {
          ido_ = 5;
          return Go::kEnd;
        }
        at = Go::kAccepted;
        break;
      }
      case Go::kCut:
        c_.hlow = std::fmax(0.1 * c_.hlow, d_.hmin);
        ++d_.ncut;
        c_.jstart = -1;
        c_.h = 0.1 * c_.h;
        if (c_.tn + c_.h == c_.tn) d_.nearx = 33;
        if (c_.intrp1 != 0) {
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
        const bool fused = r_.vnorm == ivnorm && ivn::with_terms(ivncom(), [&](auto terms) {
          for (int32_t i = 0; i < d_.n; ++i) {
            raise(i);
            terms.add(y1[i], y1[i], ymax[i]);
          }
          d_.enorm = terms.norm();
        });
        if (!fused) {
          for (int32_t i = 0; i < d_.n; ++i) raise(i);
          r_.vnorm(d_.n, yh1(), yh1(), ymax, d_.enorm);
        }
        const double q = c_.uround * d_.enorm / c_.tol;
        if (d_.n < q * q) {
          event(PagEvent::kTolTest, 0, c_.tol);
          d_.kflag = -2;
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
    dcopy(d_.n, yh1(), 1, y_, 1);
    if (r_.rules.x_on_consult || ido_ == 7) x_ = c_.tn;
  }
  p_(31) = d_.kflag != 0 ? c_.h : c_.hused;
  p_(32) = c_.hlow;
  p_(33) = c_.hhigh;
  p_(34) = c_.nstep;
  p_(35) = c_.nfcn;
  p_(36) = c_.nje;
  if (d_.nearx == 33 && n1rty(0) <= 2) event(PagEvent::kXPlusH, 0, c_.tn, p_(31), c_.tol);
}

void Driver::run() {
  if (ido_ < 1 || ido_ > 7) {
    if (r_.rules.checks) pagmsg(57, ido_, 0.0, 0.0, 0.0);
    return;
  }
  if (r_.rules.checks) {
    if (ido_ == 1 && d_.odeinit == 1) {
      pagmsg(19, 0, 0.0, 0.0, 0.0);
      return;
    }
    // Without an open run there is nothing to continue, answer or end; a
    // start refused by its checks opens a run that only IDO = 3 can end.
    if (ido_ != 1 && (d_.odeinit == 0 || !r_.w.yh || (ido_ != 3 && d_.started == 0))) {
      post(kNotInit, {ido_});
      return;
    }
    if (ido_ >= 4 && ido_ != d_.returned) {
      post(kNotAnswer, {ido_, d_.returned});
      return;
    }
    if (ido_ == 1) d_.odeinit = 1;
    if (ido_ == 3) d_.odeinit = 0;
  }
  steps();
  d_.returned = ido_;
}

void Driver::steps() {
  if (ido_ == 3) return end_block();

  Go at = Go::kStep;
  if (ido_ == 1) {
    d_.started = 0;
    if (!start()) return;
    d_.started = 1;
    if (xend_ == x_) {
      // Nothing to integrate: Y is the solution at XEND.  The first step
      // is chosen towards the next XEND, on either side.
      c_.h = 0.0;
      ido_ = 2;
      d_.outdon = 1;
      d_.xdone = xend_;
      d_.xlast = xend_;
      d_.nearx = 0;
      at = Go::kEnd;
    } else if (c_.intrp1 == 1) {
      ido_ = 4;
      at = Go::kEnd;
    }
  } else if (ido_ == 2) {
    if (r_.rules.checks && (!finite_or_post(kXNotFinite, x_) ||
                            !finite_or_post(kXendNotFinite, xend_)))
      return;
    if (d_.outdon == 1) {
      if (x_ != d_.xdone) return event(PagEvent::kXChanged, 0, x_);
      if (xend_ == d_.xdone) return event(PagEvent::kXendSame, 0, xend_);
    }
    d_.outdon = 0;
    c_.hhigh = std::fmin(10.0 * std::fabs(xend_ - d_.xlast), d_.hmax);
    if (c_.jstart == 0 && c_.h == 0.0) {
      // A run that started at its XEND takes its first step only now.
      c_.h = first_step(c_.tn, xend_);
      c_.hlow = std::fmax(std::fabs(c_.h), d_.hmin);
      if (c_.tn + c_.h == c_.tn) d_.nearx = 33;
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
}

}  // namespace zolm

// The Runge-Kutta-Verner integrator: start, step selection, the eight-stage
// step, and the processing of a trial step, driven by IDO.
#include <cmath>
#include <cstdint>

#include "diffeq/rkv/divprk.h"
#include "diffeq/rkv/prk_state.h"
#include "diffeq/rkv/rkv_table.h"
#include "diffeq/core/phases.h"
#include "diffeq/core/root6.h"
#include "frame/errors.h"
#include "frame/finite.h"
#include "frame/machine.h"
#include "frame/vector.h"
#include "frame/view.h"

namespace zolm::rkv {

namespace {

// Messages of dI2PRK.  Codes 11 to 14 refuse calls that would step on a
// state that does not fit them, or with values that cannot be stepped to.
constexpr Message kIdoRange{5, 2, "The status indicator IDO = %(I1).  It must be in the range 1 to 6."};
constexpr Message kRestart{5, 8,
                           "IDO = 1.  IDO can only be set to 1 in the initial call to the routine, or "
                           "if the previous call was made with IDO = 3."};
constexpr Message kNotInit{5, 9,
                           "IDO has been set to %(I1), but the routine has not been initialized in a "
                           "call with IDO = 1."};
constexpr Message kXChanged{5, 5, "Independent variable X = %(d1) is changed from the previous call."};
constexpr Message kXendSame{5, 6, "Final point XEND = %(d1) is not changed from the previous call."};
constexpr Message kNeq{5, 1, "The number of equations NEQ = %(I1).  It must be at least 1."};
constexpr Message kTol{5, 3, "The tolerance TOL = %(d1).  It must be greater than 0.0."};
constexpr Message kInorm{5, 10, "The argument PARAM(10) = INORM = %(d1).  It must be less than four."};
constexpr Message kParamNeg{5, 4, "Argument PARAM(%(I1)) = %(d1).  It cannot be negative."};
constexpr Message kHminHmax{5, 7, "HMIN = %(d1) is greater than HMAX = %(d2)."};
constexpr Message kTolSmall{4, 1, "Unable to satisfy the error requirement.  TOL = %(d1) may be too small."};
constexpr Message kMxfcn{4, 2,
                         "Completion of the next step would make the number of function evaluations "
                         "%(I1), but only %(I2) evaluations are allowed."};
constexpr Message kMxstep{4, 3, "Maximum number of steps allowed, %(I1), used.  The problem may be stiff."};
constexpr Message kOrder{5, 11,
                         "IDO = %(I1) does not follow the previous return.  The next call must set "
                         "IDO = %(L1)."};
constexpr Message kXNotFinite{5, 12, "Independent variable X = %(d1).  It must be a finite number."};
constexpr Message kXendNotFinite{5, 13, "Final point XEND = %(d1).  It must be a finite number."};
constexpr Message kParamNotFinite{5, 14, "Argument PARAM(%(I1)) = %(d1).  It must be a finite number."};
// Code 16: the steps were cut to the smallest size because their results
// were not finite, which no tolerance would mend.
constexpr Message kNotFinite{4, 16,
                             "The integration cannot go past X = %(d1).  The trial step of size H = "
                             "%(d2) gives an error estimate or a solution that is not a finite number, "
                             "and H cannot be reduced further."};

// (2/0.9)^6: while ERREST times it stays at most TOL the step doubles, so the
// growth factor never exceeds 2.
constexpr double kGrowLimit = 120.42729108217097;

// Stage j (2..8) combines the first kTerms[j] stage derivatives with the
// coefficients from kOffset[j] on.
constexpr int kTerms[9] = {0, 0, 1, 2, 3, 4, 5, 5, 7};
constexpr int kOffset[9] = {0, 0, 0, 1, 3, 6, 10, 15, 20};
constexpr int kWeights = 27;  // sixth-order weights
constexpr int kErrors = 35;   // error weights

// A non-negative finite option truncated towards zero, capped at the
// largest int32.
int32_t option_int(double v) {
  return v >= 2147483647.0 ? INT32_MAX : static_cast<int32_t>(v);
}

// One evaluation of f; false when a library routine that a host function
// called left a fatal error here.
bool call_fcn(const ode::OdeSystem& sys, const int32_t* n, const double* x, const double* y,
              double* yprime) {
  sys.f(n, x, y, yprime);
  return n1rty(0) <= 3;
}

bool call_vnorm(const ode::ErrorNorm& vnorm, int n, const double* v, const double* y,
                const double* ymax, double& enorm) {
  {
    UserCall uc;
    vnorm(n, v, y, ymax, enorm);
  }
  return n1rty(0) <= 3;
}

void write_results(const PrkState& s, double* param) {
  Vec1<double> p(param);
  p(31) = s.htrial;
  p(32) = s.hmin;
  p(33) = s.hmax;
  p(34) = s.nstep;
  p(35) = s.nfcn;
}

// Checks and set-up of a start; false when the checks failed.
bool initialise(PrkState& s, int32_t neq, double x, double xend, double tol, double* param,
                const double* y, double* ymax) {
  if (neq < 1) post(kNeq, I{neq});
  if (!(tol > 0.0)) post(kTol, D{tol});
  finite_or_post(kXNotFinite, x);
  finite_or_post(kXendNotFinite, xend);
  if (n1rty(0) > 0) return false;

  Vec1<double> p(param);
  if (std::isfinite(p(10)) && std::round(p(10)) > 3.0) post(kInorm, D{p(10)});
  double hinit = 0.0;
  s.hmin = 0.0;
  s.hmax = 2.0;
  s.h = 0.0;
  s.nstep = 0;
  s.nfcn = 0;
  s.mxfcn = 0;
  s.mxstep = 500;
  s.intrp1 = 0;
  s.intrp2 = 0;
  s.scale = 1.0;
  ode::NormSettings& norm = s.norm;
  norm.inorm = 0;
  norm.floor = 1.0;
  for (int i = 1; i <= 11; ++i) {
    if (!std::isfinite(p(i)))
      post(kParamNotFinite, I{i}, D{p(i)});
    else if (p(i) < 0.0)
      post(kParamNeg, I{i}, D{p(i)});
  }
  if (n1rty(0) != 0) return false;

  for (int i = 0; i < neq; ++i) ymax[i] = std::fabs(y[i]);
  if (p(1) > 0.0) hinit = p(1);
  if (p(2) > 0.0) s.hmin = p(2);
  if (p(3) > 0.0) s.hmax = p(3);
  if (p(4) > 0.0) s.mxstep = option_int(p(4));
  if (p(5) > 0.0) s.mxfcn = option_int(p(5));
  if (p(7) > 0.0) s.intrp1 = option_int(p(7));
  if (p(8) > 0.0) s.intrp2 = option_int(p(8));
  if (p(9) > 0.0) {
    s.scale = p(9);
    s.hmax = std::fmin(s.hmax, 2.0 / s.scale);
  }
  if (p(10) > 0.0) norm.inorm = option_int(p(10));
  if (p(11) > 0.0) norm.floor = p(11);

  s.errest = 0.0;
  s.not_finite = false;
  s.h = hinit == 0.0 ? 0.5 * s.hmax * ode::sixth_root(tol) : 0.5 * hinit;
  s.atend = false;
  s.nfail = 0;
  s.xsave = x;
  return true;
}

// Refuses a call whose IDO does not answer the last return.
bool check_order(const PrkState& s, int32_t ido) {
  PrkNext want = PrkNext::kContinue;
  if (ido == 4) want = PrkNext::kStepAnswer;
  if (ido == 5 || ido == 6) want = PrkNext::kTrialAnswer;
  if (s.next == want) return true;
  const char* next = "2 or 3";
  switch (s.next) {
    case PrkNext::kContinue: next = "2 or 3"; break;
    case PrkNext::kStepAnswer: next = "4 or 3"; break;
    case PrkNext::kTrialAnswer: next = "5, 6 or 3"; break;
    case PrkNext::kEndOnly: next = "3"; break;
  }
  post(kOrder, I{ido}, L{next});
  return false;
}

// out(i) = sum over t = 1..terms of a(t) * K_t(i), summed in that order.
void combine(std::ptrdiff_t n, const double* a, int terms, const Mat1<double>& k, double* out) {
  const double* k1 = k.col(1);
  for (std::ptrdiff_t i = 0; i < n; ++i) out[i] = a[0] * k1[i];
  for (int t = 1; t < terms; ++t) {
    const double at = a[t];
    const double* kt = k.col(t + 1);
    for (std::ptrdiff_t i = 0; i < n; ++i) out[i] += at * kt[i];
  }
}

// One call of dI2PRK: the IDO protocol, then the phases of a step (select
// the step size, take the trial step, process the trial) until a return.
class Integration : public ode::Phased<Integration> {
 public:
  Integration(PrkState& s, const ode::OdeSystem& sys, int32_t& ido, int32_t neq, double* x,
              double xend, double tol, double* param, double* y, ode::VnormFn norm_fn, double* wk)
      : s_(s), sys_(sys), ido_(ido), neq_(neq), n_(neq), x_(x), xend_(xend), tol_(tol),
        param_(param), y_(y), vnorm_{norm_fn, s.norm}, k_(wk, n_) {}

  void run() { run_phases(enter()); }

 private:
  Phase enter();
  Phase select_step();
  Phase take_trial_step();
  Phase process_trial();

  // k_.col(j): stage derivative j = 1..8 (col(2) also the error vector);
  // then the trial solution and YMAX.  The work array starts at K1.
  double* wk() const { return k_.col(1); }
  double* ytemp() const { return k_.col(9); }
  double* ymax() const { return k_.col(10); }

  PrkState& s_;
  const ode::OdeSystem& sys_;
  int32_t& ido_;
  const int32_t neq_;
  const std::ptrdiff_t n_;
  double* const x_;
  const double xend_, tol_;
  double* const param_;
  double* const y_;
  const ode::ErrorNorm vnorm_;
  const Mat1<double> k_;
};

// The IDO protocol: a start (checks and set-up), the end of a run, or the
// phase the call continues with (after an answer to a consultation).
Integration::Phase Integration::enter() {
  if (ido_ < 1 || ido_ > 6) {
    post(kIdoRange, I{ido_});
    return stop();
  }
  Phase phase = next(&Integration::select_step);
  if (ido_ == 1) {
    if (s_.odeinit != 0) {
      post(kRestart);
      return stop();
    }
    s_.odeinit = 1;
    s_.next = PrkNext::kEndOnly;
    if (!initialise(s_, neq_, *x_, xend_, tol_, param_, y_, ymax())) return stop();
  } else {
    // A run is open only with its work array; nothing is stepped otherwise.
    if (s_.odeinit != 1 || wk() == nullptr) {
      post(kNotInit, I{ido_});
      return stop();
    }
    if (ido_ == 3) {
      s_.odeinit = 0;
      s_.next = PrkNext::kContinue;
      return stop();
    }
    if (!check_order(s_, ido_)) return stop();
    if (ido_ == 2 && s_.atend) {
      if (*x_ != s_.xsave) {
        post(kXChanged, D{*x_});
        return stop();
      }
      if (xend_ == s_.xsave) {
        post(kXendSame, D{xend_});
        return stop();
      }
    }
    if (!finite_or_post(kXNotFinite, *x_) || !finite_or_post(kXendNotFinite, xend_)) return stop();
    if (ido_ == 2) s_.atend = false;
    if (ido_ == 4) phase = next(&Integration::take_trial_step);
    if (ido_ == 5 || ido_ == 6) phase = next(&Integration::process_trial);
  }
  // From here on every return leaves a consistent state; only the two
  // consultations ask for a particular answer.
  s_.next = PrkNext::kContinue;
  return phase;
}

// The budget checks, f at X (kept from a failed trial, which did not move
// X), HMIN, and the size of the next trial step from the last estimate;
// with PARAM(7) the host is consulted before the step (IDO 4).
Integration::Phase Integration::select_step() {
  const int m = ido_ == 6 ? 7 : 8;
  const int64_t need = static_cast<int64_t>(s_.nfcn) + m;
  if (s_.mxfcn > 0 && need > s_.mxfcn) {
    post(kMxfcn, I{static_cast<int>(need > INT32_MAX ? INT32_MAX : need)}, I{s_.mxfcn});
    return stop();
  }
  if (s_.mxstep > 0 && s_.nstep >= s_.mxstep) {
    post(kMxstep, I{s_.mxstep});
    return stop();
  }
  if (ido_ != 6) {
    ++s_.nfcn;
    if (!call_fcn(sys_, &neq_, x_, y_, k_.col(1))) return stop();
  }
  if (s_.hmin == 0.0)
    s_.hmin = 10.0 * std::fmax(kEps * std::fmax(std::fabs(*x_), std::fabs(xend_)), kTiny);
  if (s_.hmin > s_.hmax) {
    post(kHminHmax, D{s_.hmin}, D{s_.hmax});
    return stop();
  }
  s_.hsel = s_.h;
  double hnew;
  if (s_.nfail >= 2 || s_.not_finite) {
    hnew = s_.h / 2.0;
  } else {
    hnew = 2.0 * s_.h;
    if (s_.errest * kGrowLimit > tol_) hnew = 0.9 * s_.h * ode::sixth_root(tol_ / s_.errest);
    hnew = std::fmax(hnew, s_.h / 2.0);
  }
  s_.h = std::fmax(std::fmin(hnew, s_.hmax), s_.hmin);
  if (s_.intrp1 != 0) {
    ido_ = 4;
    s_.next = PrkNext::kStepAnswer;
    return stop();
  }
  return next(&Integration::take_trial_step);
}

// The eight stages of the trial step to XTRIAL (at most half the way to XEND
// unless the step reaches it), the trial solution and the error estimate;
// with PARAM(8) the host is consulted with the trial solution in Y (IDO 5
// passed, 6 failed).
Integration::Phase Integration::take_trial_step() {
  const double* c = kRkvTable;
  const std::ptrdiff_t n = n_;
  double* const ytemp = this->ytemp();
  const double x0 = *x_;
  const double d = xend_ - x0;
  if (s_.h < std::fabs(d)) {
    s_.h = std::fmin(s_.h, std::fabs(d) / 2.0);
    s_.xtrial = d < 0.0 ? x0 - s_.h : x0 + s_.h;
  } else {
    s_.h = std::fabs(d);
    s_.xtrial = xend_;
  }
  const double ht = s_.xtrial - x0;
  s_.htrial = ht;
  const double xs[9] = {0.0,           0.0,           x0 + ht / 6.0, x0 + ht * 4.0 / 15.0,
                        x0 + ht * 2.0 / 3.0, x0 + ht * 5.0 / 6.0, x0 + ht, x0 + ht / 15.0,
                        x0 + ht};
  // Stage 2 from K1 alone, stages 3..8 from the sums of the earlier ones.
  {
    const double* k1 = k_.col(1);
    const double f = ht * c[0];
    for (std::ptrdiff_t i = 0; i < n; ++i) ytemp[i] = y_[i] + f * k1[i];
    double xstage = xs[2];
    ++s_.nfcn;
    if (!call_fcn(sys_, &neq_, &xstage, ytemp, k_.col(2))) return stop();
  }
  // Each sum runs over the stages in order; the loops over components are
  // innermost so that they vectorise.
  for (int j = 3; j <= 8; ++j) {
    const double* a = c + kOffset[j];
    const int terms = kTerms[j];
    combine(n, a, terms, k_, ytemp);
    for (std::ptrdiff_t i = 0; i < n; ++i) ytemp[i] = y_[i] + ht * ytemp[i];
    double xstage = xs[j];
    ++s_.nfcn;
    if (!call_fcn(sys_, &neq_, &xstage, ytemp, k_.col(j))) return stop();
  }
  // Trial solution, then the error vector over K2 (K2 is its second term).
  combine(n, c + kWeights, 8, k_, ytemp);
  for (std::ptrdiff_t i = 0; i < n; ++i) ytemp[i] = y_[i] + ht * ytemp[i];
  {
    const double* e = c + kErrors;
    double* k2 = k_.col(2);
    const double* k1 = k_.col(1);
    for (std::ptrdiff_t i = 0; i < n; ++i) k2[i] = e[0] * k1[i] + e[1] * k2[i];
    for (int t = 2; t < 8; ++t) {
      const double* kt = k_.col(t + 1);
      for (std::ptrdiff_t i = 0; i < n; ++i) k2[i] += e[t] * kt[i];
    }
  }
  double enorm = 0.0;
  if (!call_vnorm(vnorm_, neq_, k_.col(2), y_, ymax(), enorm)) return stop();
  s_.errest = enorm * s_.h * s_.scale;
  // A trial whose error vector, estimate or solution is not finite fails
  // whatever the norm made of it (the norms pass over a NaN ratio) and
  // whatever TOL is (an infinite TOL passes every estimate); the next step
  // is half this one, the largest cut of any failure.
  s_.not_finite = !std::isfinite(s_.errest) || !all_finite(n, k_.col(2)) || !all_finite(n, ytemp);
  ido_ = !s_.not_finite && s_.errest <= tol_ ? 5 : 6;
  if (s_.intrp2 != 0) {
    dswap(neq_, y_, 1, ytemp, 1);
    s_.next = PrkNext::kTrialAnswer;
    return stop();
  }
  return next(&Integration::process_trial);
}

// A passed trial moves X and Y to it (YMAX raised) and ends the call at XEND;
// a failed one counts, and at HMIN ends the run's progress with its message.
Integration::Phase Integration::process_trial() {
  double* const ytemp = this->ytemp();
  double* const ymax = this->ymax();
  if (s_.intrp2 != 0) dswap(neq_, y_, 1, ytemp, 1);
  if (ido_ == 5) {
    *x_ = s_.xtrial;
    dcopy(neq_, ytemp, 1, y_, 1);
    for (std::ptrdiff_t i = 0; i < n_; ++i) {
      const double a = std::fabs(y_[i]);
      if (a > ymax[i]) ymax[i] = a;  // a NaN leaves YMAX as it was
    }
    ++s_.nstep;
    s_.nfail = 0;
    // A step of length zero (XEND = X) tells nothing about the step size:
    // the next step is chosen from the size before it, not from 0, which
    // would restart the run from HMIN.
    if (s_.h == 0.0) s_.h = s_.hsel;
    if (*x_ == xend_) {
      ido_ = 2;
      s_.xsave = xend_;
      s_.atend = true;
      return stop();
    }
  } else {
    ++s_.nfail;
    if (s_.h <= s_.hmin) {
      if (s_.not_finite)
        post(kNotFinite, D{*x_}, D{s_.h});
      else
        post(kTolSmall, D{tol_});
      return stop();
    }
  }
  return next(&Integration::select_step);
}

}  // namespace

void di2prk(PrkState& s, const ode::OdeSystem& sys, int32_t* ido, const int32_t* neq, double* x,
            const double* xend, const double* tol, double* param, double* y, ode::VnormFn vnorm,
            double* wk) {
  Routine guard("dI2PRK");
  Integration(s, sys, *ido, *neq, x, *xend, *tol, param, y, vnorm, wk).run();
  write_results(s, param);
}

}  // namespace zolm::rkv

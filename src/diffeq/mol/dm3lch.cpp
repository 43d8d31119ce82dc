// DM3LCH and DMLSTP: the Adams and backward-differentiation driver and
// stepper on the method of lines' system A y' = F(t, y), with its own saved
// variables and messages.  F is DMLFCN (FCNPDE and FCNBND called without
// the user-call switch); with MITER = 2 the banded difference Jacobian of
// the stepper (DMLJAC: PAGBJD on DMLFCN) forms the iteration matrix, with
// MITER = 1 no Jacobian is evaluated and the iteration matrix is A.
#include <cstdint>

#include "diffeq/mol/mol_driver.h"
#include "diffeq/core/ode_system.h"
#include "diffeq/adams/pag.h"
#include "frame/errors.h"
#include "frame/view.h"

namespace zolm::mol {

namespace {

// Events of the driver, each with the method of lines' own message.
constexpr pag::PagRules kMolRules = [] {
  pag::PagRules r;
  auto set = [&r](pag::PagEvent e, Message m) { r.event[static_cast<int>(e)] = m; };
  set(pag::PagEvent::kXChanged, {5, 9, "Argument T = %(D1) is changed from the previous call."});
  set(pag::PagEvent::kXendSame,
      {5, 10, "Argument TEND = %(D1) is not changed from the previous call."});
  set(pag::PagEvent::kRepeatedFailures,
      {4, 1, "After some initial success, the integration was halted by repeated error test "
             "failures."});
  set(pag::PagEvent::kTolTest,
      {4, 3, "After some initial success, the integration was halted by a test on TOL = %(D1)."});
  set(pag::PagEvent::kErrorTestCut,
      {4, 4, "Integration halted after failing to pass the error test, even after reducing the "
             "stepsize by a factor of 1.0E+10 to H = %(D1).  TOL = %(D2) may be too small."});
  set(pag::PagEvent::kCorrectorCut,
      {4, 5, "Integration halted after failing to achieve corrector convergence, even after "
             "reducing the stepsize by a factor of 1.0E+10 to H = %(D1).  TOL = %(D2) may be "
             "too small."});
  set(pag::PagEvent::kXPlusH,
      {4, 2, "On the next step X+H will equal X, with X = %(D1) and H = %(D2).  Either TOL = "
             "%(D3) is too small or the problem is stiff."});
  set(pag::PagEvent::kMaxSteps, {0, 0, " "});  // MXSTEP is stored, not tested
  // An evaluation limit that stops a step ends the call with a message.
  set(pag::PagEvent::kMaxFcn,
      {4, 6, "Maximum number of function evaluations, %(I1), have been used."});
  r.checks = false;
  r.step_limit = false;
  r.x_on_consult = false;
  r.max_order = 5;  // YH has six columns
  return r;
}();

// The iteration matrices that need a Jacobian in a form the method of lines
// cannot give (full or positive-definite difference Jacobians, the diagonal
// approximation): refused at the start, before any step.
constexpr Message kMiter{
    5, 11,
    "A MAJOR ERROR HAS OCCURRED.  THIS POINT IN THE CODE SHOULD NOT HAVE BEEN REACHED, AS THE "
    "USER-SUPPLIED FUNCTION EXPECTED BY IVPAG ROUTINES HAS 4 ARGUMENTS, WHILE THE FUNCTION PASSED "
    "TO MOLCH ROUTINES HAS 7 ARGUMENTS."};
// WPW and the space of A in WK hold band matrices only: a full iteration
// matrix (N by N) would be written past WPW, and A read with a leading
// dimension beyond its rows would be read past its space.
constexpr Message kMtype{
    5, 14,
    "The matrix type PARAM(14) = MTYPE = %(d1) cannot be used with PARAM(13) = MITER = %(d2).  "
    "The iteration matrix of the method of lines is a band matrix: MTYPE must be 1 or 3."};
constexpr Message kLda{
    5, 15,
    "The leading dimension of A is %(I1) (PARAM(20) = LDA = %(d1)), but the band matrix A of the "
    "method of lines has %(I2) rows.  It must be from 1 to %(I2)."};

// The options as the driver reads them (an option not above 0 takes its
// default); false, with the message posted, when the run cannot use them.
bool options_usable(const double* param, const Shape& s) {
  Vec1<const double> p(param);
  auto positive = [&](int i) { return pag::pag_nint(p(i)) > 0 ? pag::pag_nint(p(i)) : 0; };
  const int32_t miter = positive(13), mtype = positive(14), iatype = pag::pag_nint(p(19));
  if (miter == 3 || (miter == 2 && (mtype == 0 || mtype == 2))) {
    post(kMiter);
    return false;
  }
  if ((miter == 1 || miter == 2) && mtype != 1 && mtype != 3) {
    post(kMtype, D{p(14)}, D{p(13)});
    return false;
  }
  if (iatype == 0) return true;  // A is not read
  int32_t lda = pag::pag_nint(p(20));
  if (lda == 0)
    lda = pag::pag_default_lda(iatype, mtype, pag::pag_nint(p(15)), pag::pag_nint(p(16)), s.n());
  if (lda < 1 || lda > s.lda()) {
    post(kLda, D{p(20)}, I{lda}, I{s.lda()});
    return false;
  }
  return true;
}

}  // namespace

bool dm3lch(pag::PagMemory& mem, int32_t* ido, const Problem& p, const Partition& part, double* t,
            double tend, double tol, double* param, double* wk, int32_t* iwk) {
  Routine guard("DM3LCH");
  if (*ido == 1 && !options_usable(param, p.shape)) return false;
  ode::OdeSystem sys;
  sys.rhs = dmlfcn;
  sys.ctx = const_cast<Problem*>(&p);
  sys.user_call = false;
  const pag::PagArrays w{wk + part.yh,   wk + part.ymax, wk + part.error, wk + part.save,
                         wk + part.fsave, wk + part.wpw,  iwk};
  pag::PagRun run{mem, kMolRules, sys, w, wk + part.a, ode::ivnorm};
  pag::pag_drive(run, *ido, p.shape.n(), *t, tend, tol, param, wk + part.y);
  return true;
}

}  // namespace zolm::mol

// The variable-order, variable-step Adams and backward-differentiation
// integrator in Nordsieck form (Gear's method), for A y' = f(x, y) with A the
// identity, a constant matrix or a matrix the host supplies at each step.
//
// One driver (dI2PAG) and one stepper (PAGSTP) serve two callers: F_DIVPAG
// and the method of lines.  Each caller owns the memory of its run (options,
// step control, statistics, the driver's protocol state, the stepper's saved
// variables, the norm settings), its work arrays and a table of rules (its
// message codes, its checks), and hands them to the driver in a PagRun: no
// block is shared, so the two callers' runs may interleave.  The caller's
// system (ode::OdeSystem) says how f and the Jacobian are evaluated and
// whether inside the user-call switch.
//
// Also here: PAGMSG (the solver's message table), DNORDI (Nordsieck
// interpolation), DMCOEF (method coefficients), DASOLV (solve with A), and
// MatrixForm, the factor-and-solve object of the iteration matrix and of A by
// storage type (MTYPE 0 full, 1 band, 2 positive definite, 3 positive
// definite band) over the routines of src/linsys/.
#pragma once

#include <cstdint>

#include "diffeq/core/ivnorm.h"
#include "diffeq/core/ode_system.h"
#include "frame/errors.h"

namespace zolm::pag {

// The options of a run, read from PARAM at its start.
struct PagOptions {
  double hinit = 0.0, hmin = 0.0, hmax = 0.0;
  double epsj = 0.0;    // relative increment of the difference Jacobians
  int32_t mxstep = 500, mxfcn = 0, maxord = 12;
  int32_t intrp1 = 0, intrp2 = 0;
  int32_t meth = 1, miter = 0, mtype = 0, nlc = 0, nuc = 0;  // MTYPE -1 for MITER 0, 3
  int32_t mf = 0;       // 10*METH + MITER
  int32_t iatype = 0;   // 0 A = I, 1 constant A, 2 A(x) from the host
  // Storage type of A (PARAM(14)): the iteration matrix has none (MTYPE -1)
  // with MITER 0 or 3, but A keeps the layout it was given in.
  int32_t atype = 0;
  int32_t lda = 1;
  ode::NormSettings norm;  // INORM and FLOOR of the error norm
};

// Step control: where the integration stands and how it steps on.
struct PagControl {
  double tn = 0.0;      // point reached
  double h = 0.0;       // signed step size of the next step
  double hlow = 0.0;    // lower bound of |H| in force (PARAM(32))
  double hhigh = 0.0;   // upper bound of |H| in force (PARAM(33))
  double tol = 0.0;
  double uround = 0.0;  // DMACH(4)
  double hused = 0.0;   // size of the last accepted step
  double el[13] = {};   // coefficients of the current method and order, EL(2) = 1
  double oldl0 = 1.0;   // EL(1) of the order used before
  double enorm = 0.0;   // norm of the accuracy-limit test
  int32_t jstart = 0;   // 0 first step, -1 H changed by the driver, else the order used
  int32_t kflag = 0;    // completion flag of the last stepper call
  int32_t ncut = 0;     // step-size cuts by the driver since the start
  int32_t nearx = 0;    // 33 once X + H = X was seen
  int32_t idosav = 0;   // IDO of the call interrupted to ask for A
  int32_t ierslv = 0;   // 1: A singular at the first step
};

// The statistics of a run (PARAM(34..36)).
struct PagStatistics {
  int32_t nfcn = 0, nje = 0, nstep = 0;
};

// Saved variables of the stepper, kept from step to step.
struct PagStepState {
  int32_t nq = 1, l = 2, lmax = 2, newq = 1, idoub = 3;
  int32_t iret = 3;    // after the coefficient set-up: 2 rescale to RH, 3 predict
  int32_t iredo = 0;   // why H is rescaled: 0 accepted, 1 corrector, 2 error test, 3 driver
  int32_t iweval = 0;  // > 0 form the matrix; 0 current; -1 current and converged with
  int32_t m = 0;       // corrector iterations
  double rmax = 1e4, rc = 0.0, crate = 1.0;
  double hold = 0.0, told = 0.0;
  int32_t nstepj = 0;
  double tq[4] = {};
  double edn = 0.0, e = 0.0, eup = 0.0, bnd = 0.0;
  double d = 0.0, d1 = 0.0;
  double pr1 = 0.0, pr2 = 0.0, pr3 = 0.0, rh = 0.0;
  double hl0 = 0.0;    // H*EL(1) of the diagonal approximation
  // Partition of WPW, 0-based offsets: F0 at iwpw2, YS at iwpw2 + N, the
  // factor of A at iwpw3.
  int64_t iwpw2 = 0, iwpw3 = 0;
  // 1 while columns 2..L of YH still lack the correction of the step last
  // accepted (column j += EL(j) ERROR; column 1 has it): the next prediction
  // applies it in its sweep, settle_history for any other reader.
  int32_t correction_pending = 0;
};

// The IDO protocol of the driver: where the last call left the host.
struct PagDriverState {
  double xlast = 0.0;  // X where the last call stopped after an output or a failure
  double xdone = 0.0;  // X of the last output
  double xhost = 0.0;  // the host's X, kept while A is asked for
  int32_t outdon = 0;   // 1 when the last return delivered Y at XEND
  int32_t odeinit = 0;  // 1 from the start to the end of a run (when the rules keep it)
  int32_t started = 0;  // 1 when the start of the open run passed its checks
  int32_t returned = 0; // IDO of the last return of the run, which IDO 4..7 must answer
  int32_t stalled = 0;  // accepted steps in a row that left TN where it was
};

// The memory of one run, owned by its caller (F_DIVPAG's state, the method
// of lines' state) and kept from its start to its end: nothing of it is
// shared with another caller's run, so runs of different callers may
// interleave.
struct PagMemory {
  int32_t n = 0;  // number of equations
  PagOptions opt;
  PagControl ctl;
  PagStatistics stats;
  PagDriverState drv;
  PagStepState stp;
};

// What the driver reports, each through the caller's own message.
enum class PagEvent : int {
  kXChanged,          // X differs from the X returned (argument X)
  kXendSame,          // XEND equals the last XEND (argument XEND)
  kRepeatedFailures,  // KFLAG = -2
  kTolTest,           // accuracy limit (argument TOL)
  kErrorTestCut,      // error test failed after ten cuts (H, TOL)
  kCorrectorCut,      // corrector failed after ten cuts (H, TOL)
  kXPlusH,            // X + H = X (TN, H, TOL)
  kMaxSteps,          // MXSTEP steps (argument MXSTEP)
  kMaxFcn,            // MXFCN evaluations (argument MXFCN)
  kCount
};

// The rules in which the callers of the driver differ.
struct PagRules {
  // One message per event; type 0 posts nothing (the event still ends the call
  // as its rule says).
  Message event[static_cast<int>(PagEvent::kCount)];
  // F_DIVPAG: the IDO protocol against ODEINIT and the checks of PARAM (the
  // two check functions below) and of the arguments at the start; the method
  // of lines checks in its own driver.
  bool checks = true;
  // F_DIVPAG: the step limit MXSTEP ends a run; the method of lines stores it
  // without testing it.
  bool step_limit = true;
  // F_DIVPAG: returns with IDO 4, 5, 6 set X = TN; the method of lines sets
  // only Y (T is set with IDO 7 by both).
  bool x_on_consult = true;
  // Largest order the caller's history YH has columns for (12 for F_DIVPAG,
  // 5 for the method of lines).
  int32_t max_order = 12;
  // With checks, F_DIVPAG's checks of a start: the options' signs and ranges
  // once the defaults are set, their combinations once they are read (before
  // MTYPE becomes -1 for MITER 0 or 3).  They post what they find;
  // check_setup is false when the start is refused.
  void (*check_options)(const double* param) = nullptr;
  bool (*check_setup)(const PagOptions& opt, const double* param, double tol,
                      int32_t neq) = nullptr;
};

// The rules of F_DIVPAG (messages of PAGMSG, its start checks).
extern const PagRules kDivpagRules;
// F_DIVPAG's start checks in dI2PAG (divpag_checks.cpp).
void divpag_option_checks(const double* param);
bool divpag_setup_checks(const PagOptions& opt, const double* param, double tol, int32_t neq);

// The work arrays of a run (N = NEQ): YH (N by order + 1), YMAX, ERROR,
// SAVE, FSAVE (N each), WPW (the iteration matrix, F0, YS and the factor of
// A) and IPVT (N).
struct PagArrays {
  double* yh = nullptr;
  double* ymax = nullptr;
  double* error = nullptr;
  double* save = nullptr;
  double* fsave = nullptr;
  double* wpw = nullptr;
  int32_t* ipvt = nullptr;
};

// One caller's run: its memory and rules, its system, its arrays, A with
// its leading dimension (in the options), and the error norm.
struct PagRun {
  PagMemory& mem;
  const PagRules& rules;
  const ode::OdeSystem& sys;
  PagArrays w;
  const double* a = nullptr;
  ode::VnormFn vnorm = ode::ivnorm;
};

// A matrix of one storage type, as the iteration matrix and A use it:
// MTYPE 0 full (N rows), 1 band (NLC + NUC + 1 rows, the diagonal in row
// NUC + 1), 2 symmetric positive definite full, 3 symmetric positive definite
// band (NUC + 1 rows: the diagonal in row NUC + 1 and the upper band).
struct MatrixForm {
  int32_t mtype = 0, n = 0, nlc = 0, nuc = 0;

  int32_t rows() const;      // storage rows of the matrix (low 32 bits of the sum)
  int32_t fac_rows() const;  // storage rows of its factor (band LU: 2*NLC + NUC + 1)
  // Factors A (leading dimension lda; may be fac) into fac; wk: N doubles.
  // True when the factorisation left no error at its level; otherwise its
  // message stands at the caller's level.
  bool factor(const double* a, int32_t lda, double* fac, int32_t* ipvt, double* wk) const;
  // x = A^-1 b with the factor (b may be x).
  void solve(const double* fac, const int32_t* ipvt, const double* b, double* x) const;
  // y = A x (DGEMV, DGBMV, DSYMV, DSBMV).
  void multiply(const double* a, int32_t lda, const double* x, double* y) const;
  // P = P + A elementwise in the storage layout (a null A adds the identity).
  void add(double* p, const double* a, int32_t lda) const;
};

// PAGMSG: posts the solver's message of code icode (arguments: the integer
// iarg as I1, d1..d3 as D1..D3, as the message takes them); other codes post
// nothing.  Pushes no name.
void pagmsg(int icode, int32_t iarg, double d1, double d2, double d3);
// Posts m with the arguments as pagmsg does; a message of type 0 posts
// nothing.  Pushes no name.
void post_coded(const Message& m, int32_t iarg, double d1, double d2, double d3);

// DNORDI: y = the Nordsieck polynomial of the run (order JSTART) at xwant.
void dnordi(const PagControl& ctl, int32_t n, double xwant, const double* yh, double* y);

// DMCOEF: EL(1), EL(3..NQ+1) into el, TQ(1..4), MAXDER (12 Adams, 5 BDF).
void dmcoef(int32_t meth, int32_t nq, double* el, double* tq, int32_t& maxder);

// DASOLV: factors A (by form) into fac and solves A x = b; ier 1 (with the
// message (4,8) posted) when A is singular.
void dasolv(const MatrixForm& form, const double* a, int32_t lda, const double* b, double* x,
            double* fac, int32_t* ipvt, double* wk, int32_t& ier);

// PAGSTP: one step.  kflag 0 accepted, -1 error test failed at the smallest
// step, -2 repeated error-test failures, -3 corrector failed at the smallest
// step; ido set to 7 when A(TN) is wanted.
void pagstp(PagRun& run, int32_t& kflag, int32_t& ido);
// The history of the step last accepted complete in YH, as the interpolation
// and the host (a work array of the method of lines) read it.
void settle_history(PagRun& run);

// dI2PAG's work without its name: protocol, start from PARAM, step loop,
// output at XEND, end block (PARAM(31..36)).  The caller pushes its name.
void pag_drive(PagRun& run, int32_t& ido, int32_t neq, double& x, double xend, double tol,
               double* param, double* y);

// NPW of the work array WPW and NMETH of YH for the options in PARAM, and the
// number of history columns: the sizes DIVPAG obtains.
int64_t pag_npw(int32_t n, const double* param);
int64_t pag_nmeth(int32_t n, const double* param);

// The leading dimension of A that PARAM(20) = 0 stands for: 1 without A,
// else the storage rows of A's type (MatrixForm::rows).
int32_t pag_default_lda(int32_t iatype, int32_t mtype, int32_t nlc, int32_t nuc, int32_t n);

// The nearest integer of an option (ANINT), saturated to the 32-bit range;
// a NaN gives 0.
int32_t pag_nint(double v);

}  // namespace zolm::pag

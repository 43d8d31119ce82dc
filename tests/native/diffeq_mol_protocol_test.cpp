// The calling sequence of the method of lines: the option read at the start
// and written back on every return of a run, F_DMOLCH's restore of entries
// 1 to 30, every refused call with its message, the storage messages, and
// runs that stop with a type 4 message instead of looping.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "diffeq_mol_fixture.h"
#include "frame/workspace.h"

namespace mol_test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using MolOptions = MolTest;

TEST_F(MolOptions, DmolchRestoresTheFirstThirtyAfterItsRun) {
  std::vector<double> before = default_option();
  before[1] = 1e-12;  // HMIN, set by the host
  before[20] = 77.0;  // an entry the solver does not read
  put_option(before);
  MolRun r = heat_run(11, false);
  r.hinit = 1e-4;
  EXPECT_EQ(r.start(), 2);
  std::vector<double> during = get_option();
  EXPECT_EQ(during[0], 1e-4);  // PARAM(1) = HINIT
  EXPECT_EQ(during[14], 2.0);  // NLC = NUC = 3*NPDES - 1
  EXPECT_EQ(during[15], 2.0);
  EXPECT_EQ(during[1], 1e-12);
  EXPECT_GT(during[33], 0.0);  // NSTEP
  const double nstep1 = during[33];
  r.to(0.3);
  during = get_option();
  EXPECT_GT(during[33], nstep1);  // written back on every return
  EXPECT_GT(during[34], during[33]);  // NFCN
  r.end();
  const std::vector<double> after = get_option();
  for (int i = 0; i < 30; ++i) EXPECT_EQ(std::isnan(after[i]) ? 0 : after[i], std::isnan(before[i]) ? 0 : before[i]) << i + 1;
  for (int i = 30; i < 36; ++i) EXPECT_EQ(after[i], during[i]) << i + 1;
  EXPECT_GT(after[30], 0.0);  // HUSED
}

TEST_F(MolOptions, Dm2lchLeavesWhatTheRunSet) {
  MolRun r = heat_run(11, true);
  r.hinit = 2e-4;
  EXPECT_EQ(r.start(), 2);
  r.end();
  const std::vector<double> after = get_option();
  EXPECT_EQ(after[0], 2e-4);
  EXPECT_EQ(after[14], 2.0);
  EXPECT_EQ(after[15], 2.0);
  EXPECT_GT(after[33], 0.0);
}

// A refused start writes nothing back, and neither does the IDO = 3 call
// that ends it (there was no run to report); until then only IDO = 3 is
// taken.
TEST_F(MolOptions, RefusedStartWritesNothing) {
  for (bool own : {false, true}) {
    const std::vector<double> before = get_option();
    MolRun r = heat_run(11, own);
    r.tol = 0.0;
    r.start();
    EXPECT_EQ(type(), 5);
    EXPECT_EQ(code(), 5);
    int32_t ido = 2;
    r.call(ido);
    EXPECT_EQ(code(), 10);
    r.end();
    EXPECT_EQ(type(), 0);
    const std::vector<double> after = get_option();
    for (int i = 0; i < 50; ++i)
      if (!std::isnan(before[i])) EXPECT_EQ(after[i], before[i]) << i + 1;
    EXPECT_EQ(g_counts.pde, 0);
  }
}

// IDO < 1 is refused before anything is read: the values that an open run
// keeps for its restore stay as they were.
TEST_F(MolOptions, IdoBelowOneKeepsTheSavedValues) {
  const std::vector<double> before = get_option();
  MolRun r = heat_run(11, false);
  r.start();
  std::vector<double> changed = get_option();
  changed[2] = 0.5;  // HMAX changed while the run is open
  put_option(changed);
  int32_t ido = 0;
  r.call(ido);
  EXPECT_EQ(code(), 4);
  EXPECT_EQ(text(), "The status indicator IDO = 0.  It must be in the range 1 to 7.");
  r.end();
  EXPECT_EQ(get_option()[2], before[2]);
}

class MolMisuse : public MolTest {
 protected:
  void refused(int t, int c, const std::string& msg) {
    EXPECT_EQ(type(), t) << msg;
    EXPECT_EQ(code(), c) << msg;
    EXPECT_EQ(text(), msg);
  }
};

// Checks of a start, through both entry points (F_DMOLCH checks NPDES and
// NX itself, with its own text for NX).
TEST_F(MolMisuse, StartChecks) {
  struct Case {
    const char* what;
    void (*spoil)(MolRun&);
    int code;
    std::string dmolch, dm2lch;  // text, "" when the same
  };
  const std::vector<Case> cases = {
      {"NPDES", [](MolRun& r) { r.npdes = 0; }, 1,
       "The number of equations NPDES = 0.  It must be at least 1.", ""},
      {"NX 0", [](MolRun& r) { r.xbreak.resize(0); }, 2,
       "The number of mesh points NX = 0. It must be at least 1.",
       "The number of mesh points NX = 0.  It must be at least 1."},
      // One mesh point has no mesh interval: the same code with its own
      // text, the same in both.
      {"NX 1", [](MolRun& r) { r.xbreak.resize(1); }, 2,
       "The number of mesh points NX = 1.  It must be at least 2.", ""},
      {"TOL", [](MolRun& r) { r.tol = -1e-3; }, 5,
       "The tolerance TOL = -1.000000000000000D-03.  It must be greater than zero.", ""},
      {"TOL NaN", [](MolRun& r) { r.tol = kNaN; }, 5, "", ""},
      {"HINIT", [](MolRun& r) { r.hinit = -0.5; }, 6,
       "The initial step size HINIT = -5.000000000000000D-01.  It must be non-negative.", ""},
      {"HINIT inf", [](MolRun& r) { r.hinit = kInf; }, 6, "", ""},
      {"LDY", [](MolRun& r) { r.npdes = 2; }, 7,
       "The leading dimension of Y cannot be less than NPDES, but LDY = 1 and NPDES = 2 are given.", ""},
      {"XBREAK", [](MolRun& r) { r.xbreak[2] = r.xbreak[1]; }, 8,
       "The array of mesh points XBREAK must be a strictly increasing sequence, but XBREAK(2) = "
       "1.000000000000000D-01 and XBREAK(3) = 1.000000000000000D-01 are given.", ""},
      {"XBREAK NaN", [](MolRun& r) { r.xbreak[4] = kNaN; }, 8, "", ""},
      {"XBREAK inf", [](MolRun& r) { r.xbreak.back() = kInf; }, 13, "", ""},
      {"T NaN", [](MolRun& r) { r.t = kNaN; }, 12, "", ""},
      {"TEND inf", [](MolRun& r) { r.tend = -kInf; }, 12, "", ""},
  };
  for (const Case& c : cases)
    for (bool own : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (own ? " dM2LCH" : " DMOLCH"));
      SetUp();
      MolRun r = heat_run(11, own);
      c.spoil(r);
      if (r.npdes > r.ldy && c.code != 7) r.ldy = r.npdes;
      r.y.resize(std::max<size_t>(r.y.size(), 2 * 2 * 11), 0.0);
      EXPECT_EQ(r.start(), 1);
      EXPECT_EQ(type(), 5);
      EXPECT_EQ(code(), c.code);
      const std::string& want = own && !c.dm2lch.empty() ? c.dm2lch : c.dmolch;
      if (!want.empty()) EXPECT_EQ(text(), want);
      EXPECT_EQ(g_counts.pde + g_counts.bnd, 0);
      r.end();
    }
}

TEST_F(MolMisuse, Protocol) {
  for (bool own : {false, true}) {
    SCOPED_TRACE(own ? "dM2LCH" : "DMOLCH");
    SetUp();
    MolRun r = heat_run(11, own);
    // No run open: 2 to 7 refused, Y untouched.
    for (int32_t v : {2, 3, 4, 5, 6, 7}) {
      int32_t ido = v;
      r.u(1, 2) = 42.0;
      r.call(ido);
      refused(5, 10, "IDO has been set to " + std::to_string(v) +
                         ", but the routine has not been initialized in a call with IDO = 1.");
      EXPECT_EQ(ido, v);
      EXPECT_EQ(r.u(1, 2), 42.0);
    }
    int32_t ido = 8;
    r.call(ido);
    refused(5, 4, "The status indicator IDO = 8.  It must be in the range 1 to 7.");
    r = heat_run(11, own);
    EXPECT_EQ(r.start(), 2);
    const double t1 = r.t;
    // A second start: F_DM2LCH refuses it by protocol, F_DMOLCH earlier, as
    // its arrays are still held.
    MolRun second = heat_run(11, own);
    second.start();
    if (own) {
      refused(5, 9,
              "IDO = 1.  IDO can only be set to 1 in the initial call to the routine, or if the "
              "previous call was made with IDO = 3.");
    } else {
      refused(5, 3,
              "The required storage cannot be allocated.  Workspace allocation based on NPDES = 1 "
              "and NX = 11.");
    }
    // T changed by the host, TEND not changed: refused by the driver.
    r.t = 0.05;
    ido = 2;
    r.call(ido);
    refused(5, 9, "Argument T = 5.000000000000000D-02 is changed from the previous call.");
    r.t = t1;
    r.tend = t1;
    r.call(ido);
    refused(5, 10, "Argument TEND = 1.000000000000000D-01 is not changed from the previous call.");
    r.tend = kNaN;
    r.call(ido);
    EXPECT_EQ(code(), 12);
    r.tend = 0.2;
    r.ldy = 0;
    r.call(ido);
    refused(5, 7,
            "The leading dimension of Y cannot be less than NPDES, but LDY = 0 and NPDES = 1 are "
            "given.");
    r.ldy = 1;
    // After a return with IDO = 2 no step waits for an answer: 4 to 7 are
    // refused, nothing evaluated, Y untouched.
    for (int32_t v : {4, 5, 6, 7}) {
      ido = v;
      const double before = r.u(1, 2);
      const int pde = g_counts.pde;
      r.call(ido);
      refused(5, 17, "The status indicator IDO = " + std::to_string(v) +
                         " does not answer the last return of the routine, made with IDO = 2.");
      EXPECT_EQ(g_counts.pde, pde);
      EXPECT_EQ(r.u(1, 2), before);
    }
    ido = 2;
    // The first run goes on unharmed.
    r.to(0.2);
    EXPECT_EQ(type(), 0) << text();
    EXPECT_LT(heat_error(r), 1e-5);
    r.end();
    EXPECT_EQ(type(), 0);
  }
}

// A run that F_DM2LCH started cannot be continued through F_DMOLCH, which
// holds no arrays for it; it can be ended.
TEST_F(MolMisuse, EntryPointsNotMixed) {
  MolRun r = heat_run(11, true);
  EXPECT_EQ(r.start(), 2);
  r.own_work = false;
  int32_t ido = 2;
  r.tend = 0.2;
  r.call(ido);
  EXPECT_EQ(code(), 10);
  EXPECT_EQ(r.t, 0.1);
  r.end();
  EXPECT_EQ(type(), 0);
}

TEST_F(MolMisuse, StorageRefused) {
  for (int which : {1, 2}) {
    SetUp();
    MolRun r = heat_run(21, false);
    zolm::frame::fail_work_request(which);
    EXPECT_EQ(r.start(), 1);
    refused(5, 3,
            "The required storage cannot be allocated.  Workspace allocation based on NPDES = 1 "
            "and NX = 21.");
    // Nothing is held: a new start succeeds.
    EXPECT_EQ(r.start(), 2);
    EXPECT_EQ(type(), 0);
    r.end();
  }
}

// Iteration matrices that need a Jacobian form the method of lines cannot
// give, and storage that the work array has no room for (a full iteration
// matrix, A read with a leading dimension past its rows), are refused before
// any step.  The options count as the driver reads them: the nearest
// integer, and a value not above 0 is the default (MTYPE 0, LDA by type).
// F_DM2LCH gets WK of exactly the partition's size, so a write or read past
// it shows under AddressSanitizer.
TEST_F(MolMisuse, UnusableIterationOptions) {
  const std::string major =
      "A MAJOR ERROR HAS OCCURRED.  THIS POINT IN THE CODE SHOULD NOT HAVE BEEN REACHED, AS THE "
      "USER-SUPPLIED FUNCTION EXPECTED BY IVPAG ROUTINES HAS 4 ARGUMENTS, WHILE THE FUNCTION "
      "PASSED TO MOLCH ROUTINES HAS 7 ARGUMENTS.";
  struct Case {
    double miter, mtype, lda;
    int code;
    std::string text;  // "" when it is the (5,11) text
  };
  const std::vector<Case> cases = {
      {3, 0, 0, 11, ""},
      {2, 0, 0, 11, ""},
      {2, 2, 0, 11, ""},
      {2, -1, 0, 11, ""},   // MTYPE not above 0: full
      {2.5, 1, 0, 11, ""},  // MITER 3
      {1, 0, 0, 14,
       "The matrix type PARAM(14) = MTYPE = 0.000000000000000D+00 cannot be used with PARAM(13) = "
       "MITER = 1.000000000000000D+00.  The iteration matrix of the method of lines is a band "
       "matrix: MTYPE must be 1 or 3."},
      {1, 2, 0, 14, ""},
      {2, 4, 0, 14, ""},
      {2, 1, 20, 15,
       "The leading dimension of A is 20 (PARAM(20) = LDA = 2.000000000000000D+01), but the band "
       "matrix A of the method of lines has 5 rows.  It must be from 1 to 5."},
      {2, 1, -3, 15, ""},
      {0, 0, 0, 15, ""},  // functional iteration: LDA of a full A, N = 22
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.miter) + " " + std::to_string(c.mtype) + " " +
                 std::to_string(c.lda));
    SetUp();
    std::vector<double> opt = default_option();
    opt[12] = c.miter;
    opt[13] = c.mtype;
    opt[19] = c.lda;
    put_option(opt);
    MolRun r = heat_run(11, true);
    r.start();
    EXPECT_EQ(type(), 5);
    EXPECT_EQ(code(), c.code);
    if (c.code == 11) EXPECT_EQ(text(), major);
    if (!c.text.empty()) EXPECT_EQ(text(), c.text);
    EXPECT_EQ(g_counts.pde, 0);
    // Nothing to continue: only IDO = 3 is taken.
    int32_t ido = 2;
    r.call(ido);
    EXPECT_EQ(code(), 10);
    r.end();
    EXPECT_EQ(type(), 0);
  }
  // The band types with the rows A has run (MTYPE 3 reads A as symmetric,
  // which it is not: a result or a type 4 message, inside the arrays).
  for (auto [mtype, lda] : {std::pair{1.0, 5.0}, {3.0, 0.0}}) {
    SetUp();
    std::vector<double> opt = default_option();
    opt[13] = mtype;
    opt[19] = lda;
    put_option(opt);
    MolRun r = heat_run(11, true);
    r.start();
    EXPECT_TRUE(type() == 0 || type() == 4) << text();
    if (mtype == 1.0) EXPECT_LT(heat_error(r), 2e-5);
    r.end();
  }
  // An LDA below the rows of the band (5 for one equation) is taken by the
  // driver, and the band factorisation of A refuses it: its message ends the
  // start, nothing is solved with the unfactored A, and the run can be ended.
  for (double lda : {3.0, 1.0}) {
    SetUp();
    std::vector<double> opt = default_option();
    opt[19] = lda;
    put_option(opt);
    MolRun r = heat_run(11, true);
    r.start();
    EXPECT_EQ(type(), 5);
    EXPECT_EQ(text(),
              "The band-width must not exceed the leading dimension of A, while NLCA + NUCA + 1 "
              "= 5 and LDA = " + std::to_string(static_cast<int>(lda)) + " are given.");
    r.end();
    EXPECT_EQ(type(), 0);
  }
}

// Initial values that the spline refuses (a NaN) end the start before any
// step, with the spline's message; the run can only be ended.
TEST_F(MolMisuse, InitialValuesRefusedBySpline) {
  MolRun r = heat_run(11, false);
  r.u(1, 4) = kNaN;
  r.start();
  EXPECT_EQ(type(), 5);
  EXPECT_EQ(g_counts.pde, 0);
  int32_t ido = 2;
  r.tend = 0.2;
  r.call(ido);
  EXPECT_EQ(code(), 10);
  r.end();
  EXPECT_EQ(type(), 0);
}

// PARAM(7) and PARAM(8): returns with IDO = 4 before every step and 5 after
// every accepted one; T is not changed on these returns, Y holds the state
// reached.
TEST_F(MolMisuse, Consultations) {
  std::vector<double> opt = default_option();
  opt[6] = 1.0;
  opt[7] = 1.0;
  put_option(opt);
  MolRun r = heat_run(11, true);
  int32_t ido = 1;
  int fours = 0, fives = 0;
  double mid = r.u(1, 6);  // u(0.5, t) = exp(-pi^2 t) falls step by step
  r.call(ido);
  while (ido == 4 || ido == 5 || ido == 6) {
    EXPECT_EQ(r.t, 0.0);
    if (ido == 4) ++fours;
    if (ido == 5) {
      ++fives;
      EXPECT_LT(r.u(1, 6), mid);
      EXPECT_GT(r.u(1, 6), 0.0);
      mid = r.u(1, 6);
    }
    ASSERT_LT(fours, 10000);
    r.call(ido);
  }
  EXPECT_EQ(ido, 2);
  EXPECT_EQ(type(), 0) << text();
  EXPECT_EQ(r.t, 0.1);
  EXPECT_GT(fives, 5);
  EXPECT_GE(fours, fives);
  EXPECT_EQ(get_option()[33], fives);  // NSTEP
  EXPECT_LT(heat_error(r), 2e-5);
  r.end();
}

// Other iteration choices run: MITER 1 (the iteration matrix is A), and a
// maximum order of 0 or 12 (Adams) or 9 (BDF), which is capped at the five
// orders the history holds.
TEST_F(MolMisuse, OtherMethodsRun) {
  struct Opt {
    double meth, miter, maxord;
  };
  for (Opt o : {Opt{2, 1, 5}, Opt{1, 2, 0}, Opt{1, 2, 12}, Opt{2, 2, 9}}) {
    SetUp();
    std::vector<double> opt = default_option();
    opt[11] = o.meth;
    opt[12] = o.miter;
    opt[5] = o.maxord;
    put_option(opt);
    MolRun r = heat_run(11, true);
    r.tend = 0.05;
    r.start();
    if (o.miter == 1) {
      // A as iteration matrix: a stiff problem gets small steps, and the run
      // still ends with a result or a type 4 message.
      EXPECT_TRUE(type() == 0 || type() == 4) << text();
    } else {
      EXPECT_EQ(type(), 0) << text();
      EXPECT_LT(heat_error(r), 2e-5);
    }
    r.end();
  }
}

// An evaluation limit stops the run with a type 4 message.
TEST_F(MolMisuse, EvaluationLimit) {
  std::vector<double> opt = default_option();
  opt[4] = 30.0;
  put_option(opt);
  MolRun r = heat_run(11, false);
  r.start();
  refused(4, 6, "Maximum number of function evaluations, 30, have been used.");
  r.end();
}

// An HMAX under the spacing of doubles at T: the accepted steps no longer
// move T, and with no step limit the run ends with the X+H = X message
// instead of stepping for ever; Y holds the state where it stopped.
TEST_F(MolMisuse, StepsThatCannotMoveT) {
  std::vector<double> opt = default_option();
  opt[2] = 1e-16;
  put_option(opt);
  MolRun r = heat_run(11, true);
  r.t = 10.0;
  r.tend = 11.0;
  r.start();
  EXPECT_EQ(type(), 4) << text();
  EXPECT_EQ(code(), 2);
  EXPECT_GE(r.t, 10.0);
  EXPECT_LT(r.t, 11.0);
  EXPECT_TRUE(std::isfinite(r.u(1, 6)));
  r.end();
  EXPECT_EQ(type(), 0);
}

// Host functions that give NaN (u_t after a while, ALPHA or GAMMA from the
// start): the steps fail again and again and the run stops with a step
// failure message, after a bounded number of evaluations.
constexpr double kNaNv = std::numeric_limits<double>::quiet_NaN();
void ZOLM_CALL nan_later(const int32_t* np, const double*, const double* t, const double*,
                         const double*, const double* uxx, double* ut) {
  ++g_counts.pde;
  for (int k = 0; k < *np; ++k) ut[k] = *t > 0.01 ? kNaNv : uxx[k];
}
void ZOLM_CALL nan_alpha(const int32_t*, const double*, const double*, double* alpha,
                         double* beta, double* gamma) {
  alpha[0] = kNaNv;
  beta[0] = gamma[0] = 0.0;
}
void ZOLM_CALL nan_gamma(const int32_t*, const double*, const double*, double* alpha,
                         double* beta, double* gamma) {
  alpha[0] = 1.0;
  beta[0] = 0.0;
  gamma[0] = kNaNv;
}
// ALPHA or BETA that stop being finite after the start, when A is built:
// only the rows of F see them.
void ZOLM_CALL alpha_later(const int32_t*, const double*, const double* t, double* alpha,
                           double* beta, double* gamma) {
  alpha[0] = *t > 0.01 ? kNaNv : 1.0;
  beta[0] = gamma[0] = 0.0;
}
void ZOLM_CALL beta_later(const int32_t*, const double*, const double* t, double* alpha,
                          double* beta, double* gamma) {
  alpha[0] = 1.0;
  beta[0] = *t > 0.01 ? -std::numeric_limits<double>::infinity() : 0.0;
  gamma[0] = 0.0;
}
TEST_F(MolMisuse, NanFromTheHostEndsInAStepFailure) {
  struct Case {
    ZOLM_FCNPDE pde;
    ZOLM_FCNBND bnd;
  };
  for (Case c : {Case{nan_later, dirichlet0}, Case{heat, nan_alpha}, Case{heat, nan_gamma},
                 Case{heat, alpha_later}, Case{heat, beta_later}})
    for (bool own : {false, true}) {
      SetUp();
      MolRun r = heat_run(11, own);
      r.pde = c.pde;
      r.bnd = c.bnd;
      r.start();
      EXPECT_EQ(type(), 4) << text();
      EXPECT_TRUE(code() >= 1 && code() <= 5) << text();
      EXPECT_LT(g_counts.pde, 200000);
      r.end();
    }
}

}  // namespace
}  // namespace mol_test

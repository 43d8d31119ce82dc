// The IDO protocol of F_DIVPAG's solver, its refusals with their messages,
// the consultations (IDO 4, 5, 6), the step and evaluation limits, the
// storage messages, a host function that returns NaN, and a run after a run.
#include <cmath>
#include <limits>
#include <string>

#include "diffeq_adams_fixture.h"
#include "frame/workspace.h"

namespace pag_test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

inline void ZOLM_CALL nan_rhs(const int32_t* n, const double*, const double*, double* f) {
  ++g_fcn;
  for (int i = 0; i < *n; ++i) f[i] = kNaN;
}

class PagProtocol : public PagTest {
 protected:
  void SetUp() override {
    PagTest::SetUp();
    neq = 2;
    fcn = oscillator;
    y = {1.0, 0.0};
    tol = 1e-6;
  }
};

// Refused starts: each posts its message before any evaluation.
TEST_F(PagProtocol, RefusedStarts) {
  struct Case {
    const char* name;
    int index;  // PARAM index set (0: none)
    double value;
    int32_t neq;
    double x, xend, tol;
    int t, c;
    const char* text;
    bool holds;  // the arrays stay held (refused by dI2PAG)
  };
  const Case cases[] = {
      {"NEQ 0", 0, 0, 0, 0, 1, 1e-6, 5, 1, "The number of equations NEQ = 0.  It must be at least 1.", false},
      {"MITER negative", 13, -1, 2, 0, 1, 1e-6, 5, 2,
       "The optional parameter PARAM(13) =  -1.000000000000000D+00.  It cannot be negative.", false},
      {"METH 3", 12, 3, 2, 0, 1, 1e-6, 5, 3,
       "The method indicator METH = PARAM(12) = 3.000000000000000D+00.  It must be 1 or 2.", false},
      {"MTYPE 4", 14, 4, 2, 0, 1, 1e-6, 5, 4,
       "The argument PARAM(14) = 4.000000000000000D+00.  Both MITER and MTYPE must be less than four.",
       false},
      {"HINIT negative", 1, -1, 2, 0, 1, 1e-6, 5, 2,
       "The optional parameter PARAM(1) = -1.000000000000000D+00.  It cannot be negative.", true},
      {"INORM 4", 10, 4, 2, 0, 1, 1e-6, 5, 8,
       "The argument PARAM(10) = INORM = 4.000000000000000D+00.  It must be less than four.", true},
      {"IATYPE 3", 19, 3, 2, 0, 1, 1e-6, 5, 6,
       "The type of the matrix A must be 0, 1, or 2, while PARAM(19) = IATYPE = 3.000000000000000D+00 "
       "is given.",
       true},
      {"MITER 0 with MTYPE", 14, 1, 2, 0, 1, 1e-6, 5, 17,
       "Misuse of PARAM options.  PARAM(13) = MITER = 0.000000000000000D+00, PARAM(14) = MTYPE = "
       "1.000000000000000D+00, PARAM(19) = IATYPE = 0.000000000000000D+00.  When MITER is set to 0, "
       "MTYPE and IATYPE must also be set to 0.",
       true},
      {"TOL 0", 0, 0, 2, 0, 1, 0.0, 5, 9, "The tolerance TOL = 0.000000000000000D+00.  It must be greater than zero.",
       true},
      {"TOL NaN", 0, 0, 2, 0, 1, kNaN, 5, 9, "The tolerance TOL = NaN.  It must be greater than zero.", true},
      {"TOL infinite", 0, 0, 2, 0, 1, kInf, 5, 23, "The tolerance TOL = Infinity.  It must be a finite number.",
       true},
      {"X NaN", 0, 0, 2, kNaN, 1, 1e-6, 5, 21, "Argument X = NaN.  It must be a finite number.", true},
      {"XEND infinite", 0, 0, 2, 0, kInf, 1e-6, 5, 22, "Argument XEND = Infinity.  It must be a finite number.",
       true},
      {"HMAX infinite", 3, kInf, 2, 0, 1, 1e-6, 5, 24,
       "The optional parameter PARAM(3) = Infinity.  It must be a finite number.", true},
      {"MXSTEP NaN", 4, kNaN, 2, 0, 1, 1e-6, 5, 24,
       "The optional parameter PARAM(4) = NaN.  It must be a finite number.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_solver();
    for (double& v : param) v = 0.0;
    if (c.index > 0) param[c.index - 1] = c.value;
    neq = c.neq;
    x = c.x;
    xend = c.xend;
    tol = c.tol;
    y = {1.0, 0.0};
    g_fcn = 0;
    int32_t ido = 1;
    call(ido);
    EXPECT_EQ(type(), c.t);
    EXPECT_EQ(code(), c.c);
    if (c.text[0] != 'T' || c.c != 9 || !std::isnan(c.tol)) {
      EXPECT_EQ(text(), c.text);
    }
    EXPECT_EQ(ido, 1);
    EXPECT_EQ(g_fcn, 0);
    EXPECT_EQ(y[0], 1.0);
    EXPECT_EQ(zolm::pag::divpag_state().held(), c.holds);
    // A start refused by dI2PAG keeps the run open: a new start fails on the
    // arrays still held until IDO = 3.
    if (c.holds) {
      neq = 2;
      call(ido);
      refused(5, 5,
              "The required storage cannot be allocated.  The workspace requirement is based on NEQ = 2, "
              "NMETH = 26, NPW = 2.");
      ido = 3;
      call(ido);
      EXPECT_FALSE(zolm::pag::divpag_state().held());
    }
  }
}

// The band and leading-dimension checks of the matrix options.
TEST_F(PagProtocol, MatrixShapeChecks) {
  struct Case {
    const char* name;
    double miter, mtype, nlc, nuc, iatype, lda;
    int c;
    const char* text;
  };
  const Case cases[] = {
      {"NLC", 2, 1, 2, 0, 0, 0, 10,
       "The number of lower codiagonals must be greater than or equal to zero and less than NEQ while "
       "PARAM(15) = NLC = 2.000000000000000D+00 is given."},
      {"NUC", 2, 3, 0, 5, 0, 0, 11,
       "The number of upper codiagonals must be greater than or equal to zero and less than NEQ while "
       "PARAM(16) = NUC = 5.000000000000000D+00 is given."},
      {"LDA full", 1, 0, 0, 0, 1, 1, 13,
       "The order of the matrix must be less than or equal to its leading dimension while NEQ = 2 and "
       "PARAM(20) = LDA = 1.000000000000000D+00 are given."},
      {"LDA band", 1, 1, 1, 1, 1, 2, 12,
       "The number of rows of matrix A must be less than or equal to its leading dimension while NLC + "
       "NUC + 1 = 3 and PARAM(20) = LDA = 2.000000000000000D+00 are given."},
      {"LDA symmetric band", 1, 3, 0, 1, 1, 1, 16,
       "The number of rows of matrix A must be less than or equal to its leading dimension while NUC + "
       "1 = 2 and PARAM(20) = LDA = 1.000000000000000D+00 are given."},
      {"MITER 3 with A", 3, 0, 0, 0, 1, 0, 18,
       "Misuse of PARAM options.  PARAM(13) = MITER = 3.000000000000000D+00, PARAM(14) = MTYPE = "
       "0.000000000000000D+00, PARAM(19) = IATYPE = 1.000000000000000D+00.  When MITER is set to 3, "
       "MTYPE and IATYPE must be set to 0."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (double& v : param) v = 0.0;
    param[12] = c.miter;
    param[13] = c.mtype;
    param[14] = c.nlc;
    param[15] = c.nuc;
    param[18] = c.iatype;
    param[19] = c.lda;
    a.assign(16, 1.0);
    int32_t ido = 1;
    call(ido);
    refused(5, c.c, c.text);
    EXPECT_EQ(g_fcn, 0);
    ido = 3;
    call(ido);
  }
}

// Calls with no run open are refused and touch nothing.
TEST_F(PagProtocol, NoRunOpen) {
  for (int32_t v = 2; v <= 7; ++v) {
    int32_t ido = v;
    param[30] = 123.0;
    call(ido);
    if (v == 3) {
      refused(5, 20, "IDO has been set to 3, but the routine has not been initialized in a call with IDO = 1.");
    } else {
      EXPECT_EQ(type(), 5) << v;
      EXPECT_EQ(code(), 20) << v;
    }
    EXPECT_EQ(ido, v);
    EXPECT_EQ(param[30], 123.0);
    EXPECT_EQ(g_fcn, 0);
  }
  for (int32_t v : {0, 8, -3}) {
    int32_t ido = v;
    call(ido);
    EXPECT_EQ(type(), 5);
    EXPECT_EQ(code(), 7);
  }
  int32_t ido = 8;
  call(ido);
  EXPECT_EQ(text(), "The status indicator IDO = 8.  It must be in the range 1 to 7.");
}

// A second start while a run is open fails on its arrays; the first run goes on.
TEST_F(PagProtocol, StartTwiceAndContinuation) {
  int32_t ido = 1;
  xend = 1.0;
  call(ido);
  ASSERT_EQ(ido, 2);
  int32_t again = 1;
  call(again);
  EXPECT_EQ(type(), 5);
  EXPECT_EQ(code(), 5);
  // X changed, XEND unchanged, NEQ changed.
  x = 0.5;
  call(ido);
  refused(5, 14, "Argument X = 5.000000000000000D-01 is changed from the previous call.");
  x = 1.0;
  call(ido);
  refused(5, 15, "Argument XEND = 1.000000000000000D+00 is not changed from the previous call.");
  xend = 2.0;
  neq = 3;
  call(ido);
  refused(5, 25, "The number of equations NEQ = 3 is changed from NEQ = 2 of the call with IDO = 1.");
  neq = 2;
  call(ido);
  EXPECT_EQ(type(), 0);
  EXPECT_EQ(ido, 2);
  EXPECT_EQ(x, 2.0);
  EXPECT_NEAR(y[0], std::cos(2.0), 1e-4);
  // A new XEND that the integrator has already passed is interpolated.
  const double tn = zolm::pag::divpag_state().mem.ctl.tn;
  ASSERT_GT(tn, 2.0);
  const int before = g_fcn;
  xend = 0.5 * (2.0 + tn);
  call(ido);
  EXPECT_EQ(type(), 0);
  EXPECT_EQ(g_fcn, before);
  EXPECT_NEAR(y[0], std::cos(xend), 1e-4);
}

// Every storage request of a start, refused in turn.
TEST_F(PagProtocol, StorageMessages) {
  for (int k = 1; k <= 7; ++k) {
    SCOPED_TRACE(k);
    zolm::frame::fail_work_request(k);
    int32_t ido = 1;
    call(ido);
    refused(5, 5,
            "The required storage cannot be allocated.  The workspace requirement is based on NEQ = 2, NMETH = "
            "26, NPW = 2.");
    EXPECT_FALSE(zolm::pag::divpag_state().held());
    zolm::frame::fail_work_request(0);
  }
  // The sizes follow the options: BDF, banded Newton with A.
  param[11] = 2;
  param[12] = 1;
  param[13] = 1;
  param[14] = 1;
  param[15] = 1;
  param[18] = 1;
  zolm::frame::fail_work_request(1);
  int32_t ido = 1;
  call(ido);
  refused(5, 5,
          "The required storage cannot be allocated.  The workspace requirement is based on NEQ = 2, NMETH = 12, "
          "NPW = 20.");
}

// XEND = X at the start: Y unchanged, IDO = 2, no message; the run goes on.
TEST_F(PagProtocol, StartAtXend) {
  xend = 0.0;
  int32_t ido = 1;
  call(ido);
  EXPECT_EQ(type(), 0);
  EXPECT_EQ(ido, 2);
  EXPECT_EQ(y[0], 1.0);
  EXPECT_EQ(y[1], 0.0);
  EXPECT_EQ(g_fcn, 0);
  xend = 1.0;
  call(ido);
  EXPECT_EQ(type(), 0);
  EXPECT_NEAR(y[0], std::cos(1.0), 1e-4);
}

// X + H = X posts (4,4) on every later return of that run, and never in the
// next run.
TEST_F(PagProtocol, XPlusHMark) {
  param[0] = 1e-20;  // HINIT
  x = 1.0;
  xend = 2.0;
  y = {std::cos(1.0), -std::sin(1.0)};
  int32_t ido = 1;
  call(ido);
  EXPECT_EQ(ido, 2);
  EXPECT_EQ(type(), 4);
  EXPECT_EQ(code(), 4);
  EXPECT_EQ(text().substr(0, 44), "On the next step X+H will equal X, with X = ");
  ido = 3;
  call(ido);
  EXPECT_EQ(code(), 4);
  param[0] = 0.0;
  x = 0.0;
  xend = 1.0;
  y = {1.0, 0.0};
  ido = 1;
  call(ido);
  EXPECT_EQ(type(), 0);
  EXPECT_EQ(ido, 2);
}

// INTRP1: IDO = 4 before every step, the first with X and Y unchanged;
// INTRP2: IDO = 5 after every accepted step, 6 after every failure at the
// smallest step (the first trial step is the smallest one in force).
TEST_F(PagProtocol, Consultations) {
  param[6] = 1;
  param[7] = 1;
  xend = 3.0;
  int32_t ido = 1;
  call(ido);
  EXPECT_EQ(ido, 4);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y[0], 1.0);
  int fours = 1, fives = 0, sixes = 0;
  double last = 0.0;
  while (ido >= 4 && ido <= 6) {
    call(ido);
    ASSERT_EQ(type(), 0) << text();
    if (ido == 4) ++fours;
    if (ido == 6) ++sixes;
    if (ido == 5) {
      ++fives;
      EXPECT_GT(x, last);  // X = TN of the accepted step
      last = x;
      EXPECT_NEAR(y[0], std::cos(x), 1e-3);
    }
  }
  EXPECT_EQ(ido, 2);
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(fives, param[33]);
  EXPECT_EQ(fours, fives + sixes);  // one before the first step and after each answer but the last
}

// Step and evaluation limits.
TEST_F(PagProtocol, Limits) {
  param[3] = 5;  // MXSTEP
  xend = 10.0;
  int32_t ido = 1;
  call(ido);
  refused(4, 3, "Maximum number of steps allowed, 5, have been used.  The problem may be stiff.");
  EXPECT_EQ(param[33], 5);
  EXPECT_EQ(x, 0.0);  // as the previous return gave it
  ido = 3;
  call(ido);
  param[3] = 0;
  param[4] = 20;  // MXFCN
  g_fcn = 0;
  ido = 1;
  call(ido);
  refused(4, 2, "Maximum number of function evaluations, 20, have been used.");
  EXPECT_GE(param[34], 20);
  EXPECT_LE(g_fcn, 22) << param[34];  // the count lags the corrector's calls by at most two
}

// A right-hand side that returns NaN ends in the step-failure message after
// the ten cuts of the smallest step, in a bounded number of evaluations;
// with INTRP2 each failure at the smallest step is offered first (IDO = 6).
TEST_F(PagProtocol, NanRightHandSide) {
  for (int miter : {0, 2}) {
    SCOPED_TRACE(miter);
    fresh_solver();
    fcn = nan_rhs;
    g_fcn = 0;
    for (double& v : param) v = 0.0;
    param[12] = miter;
    x = 0.0;
    y = {1.0, 0.0};
    int32_t ido = 1;
    call(ido);
    EXPECT_EQ(type(), 4);
    EXPECT_TRUE(code() == 6 || code() == 7 || code() == 1) << code() << " " << text();
    EXPECT_LT(g_fcn, 500);
    ido = 3;
    call(ido);
  }
  fresh_solver();
  fcn = nan_rhs;
  for (double& v : param) v = 0.0;
  param[7] = 1;
  int32_t ido = 1;
  call(ido);
  EXPECT_EQ(ido, 6);
  int sixes = 1;
  for (;;) {
    call(ido);
    if (type() != 0 || ido != 6) break;
    ++sixes;
  }
  // The eleventh failure ends the run with IDO as it came in.
  EXPECT_EQ(sixes, 10);
  EXPECT_EQ(ido, 6);
  refused(4, 7,
          "Integration halted after failing to achieve corrector convergence, even after reducing the "
          "stepsize by a factor of 1.0E+10 to H = 1.000000000000001D-13.  TOL = 1.000000000000000D-06 may be "
          "too small.");
}

// A Jacobian from FCNJ with an entry that is not finite, in each storage,
// from the first call or later: the iteration matrix is refused as a
// singular one, the step is cut, and the run ends with the corrector's
// message where it cannot get past, never as a success (an infinite entry
// of a full or band matrix once gave a wrong Y with no message).
double g_bad_entry = 0.0;
int g_bad_from = 0;  // the first FCNJ call that is spoiled
void ZOLM_CALL bad_jacobian(const int32_t* n, const double*, const double*, double* pd) {
  ++g_jac;
  // The oscillator's Jacobian (0 1; -1 0) in any storage: entry 0 spoiled.
  if (g_mtype == 0 || g_mtype == 2) {
    pd[1] = -1.0;
    pd[2] = 1.0;
  } else {
    pd[0] = 1.0;  // a band with one codiagonal each side, NBAND = 3
    pd[5] = -1.0;
  }
  if (g_jac >= g_bad_from) pd[g_mtype == 0 || g_mtype == 2 ? 0 : 1] = g_bad_entry;
  (void)n;
}
TEST_F(PagProtocol, JacobianNotFinite) {
  struct Case {
    const char* name;
    double miter, mtype, bad;
    int from;
  };
  const Case cases[] = {
      {"full, infinity", 1, 0, kInf, 1},
      {"full, NaN later", 1, 0, kNaN, 3},
      {"band, -infinity", 1, 1, -kInf, 1},
      {"band, infinity later", 1, 1, kInf, 3},
      {"positive definite, NaN", 1, 2, kNaN, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_solver();
    for (double& v : param) v = 0.0;
    param[11] = 2;  // BDF
    param[12] = c.miter;
    param[13] = c.mtype;
    if (c.mtype == 1) param[14] = param[15] = 1;
    g_mtype = static_cast<int>(c.mtype);
    g_bad_entry = c.bad;
    g_bad_from = c.from;
    g_jac = 0;
    fcn = oscillator;
    fcnj = bad_jacobian;
    x = 0.0;
    y = {1.0, 0.0};
    int32_t ido = 1;
    call(ido);
    EXPECT_EQ(type(), 4);
    EXPECT_EQ(code(), 7) << text();
    EXPECT_LT(x, 1.0);
    EXPECT_TRUE(std::isfinite(y[0]) && std::isfinite(y[1]));
    ido = 3;
    call(ido);
  }
  fcnj = nullptr;
}

// The order limits: BDF at most 5 whatever MAXORD says, MAXORD = 3 limits
// Adams to 3.
TEST_F(PagProtocol, OrderLimits) {
  struct Case {
    double meth, maxord;
    int lmax;
  };
  for (const Case& c : {Case{2, 12, 6}, Case{1, 3, 4}, Case{0, 0, 13}}) {
    fresh_solver();
    for (double& v : param) v = 0.0;
    param[5] = c.maxord;
    param[11] = c.meth;
    x = 0.0;
    y = {1.0, 0.0};
    xend = 20.0;
    int32_t ido = 1;
    call(ido);
    EXPECT_EQ(type(), 0);
    EXPECT_EQ(zolm::pag::divpag_state().mem.stp.lmax, c.lmax);
    EXPECT_LE(zolm::pag::divpag_state().mem.ctl.jstart, c.lmax - 1);
    ido = 3;
    call(ido);
  }
}

// A run after a run in one process gives the same bits.
TEST_F(PagProtocol, RunAfterRun) {
  double first[2] = {};
  double stats[6] = {};
  for (int r = 0; r < 2; ++r) {
    x = 0.0;
    y = {1.0, 0.0};
    xend = 5.0;
    int32_t ido = 1;
    call(ido);
    ASSERT_EQ(type(), 0);
    if (r == 0) {
      first[0] = y[0];
      first[1] = y[1];
      for (int i = 0; i < 6; ++i) stats[i] = param[30 + i];
    } else {
      EXPECT_EQ(y[0], first[0]);
      EXPECT_EQ(y[1], first[1]);
      for (int i = 0; i < 6; ++i) EXPECT_EQ(param[30 + i], stats[i]);
    }
    ido = 3;
    call(ido);
    EXPECT_FALSE(zolm::pag::divpag_state().held());
  }
  EXPECT_NEAR(first[0], std::cos(5.0), 1e-4);
}

}  // namespace
}  // namespace pag_test

namespace pag_test {
namespace {

// dI2PAG's own protocol checks, which DIVPAG's come before: reached only
// when it is called directly with arrays of its own.
TEST_F(PagProtocol, IntegratorOwnChecks) {
  std::vector<double> yh(26), ymax(2), error(2), save(2), fsave(2), wpw(2);
  std::vector<int32_t> ipvt(2);
  const zolm::pag::PagArrays w{yh.data(), ymax.data(), error.data(), save.data(),
                          fsave.data(), wpw.data(), ipvt.data()};
  const auto di2pag = [&](int32_t& ido) {
    zolm::pag::di2pag(zolm::pag::divpag_state(), &ido, &neq, fcn, nullptr, nullptr, &x, &xend, &tol,
                      param, y.data(), w, zolm::ode::ivnorm);
  };
  int32_t ido = 0;
  di2pag(ido);
  refused(5, 7, "The status indicator IDO = 0.  It must be in the range 1 to 7.");
  ido = 1;
  di2pag(ido);
  EXPECT_EQ(type(), 0);
  EXPECT_EQ(ido, 2);
  ido = 1;
  di2pag(ido);
  refused(5, 19,
          "IDO = 1.  IDO can only be set to 1 in the initial call to the routine, or if the previous call "
          "was made with IDO = 3.");
  ido = 3;
  di2pag(ido);
  EXPECT_EQ(type(), 0);
  EXPECT_EQ(zolm::pag::divpag_state().mem.drv.odeinit, 0);
}

}  // namespace
}  // namespace pag_test

namespace pag_test {
namespace {

// A start at its XEND with a given first step: the next XEND may lie on
// either side, and the first step is taken towards it.  The statistics of
// the start are its own, also after an earlier run.
TEST_F(PagProtocol, StartAtXendThenEitherSide) {
  for (double next : {-1.0, 1.0}) {
    SCOPED_TRACE(next);
    for (double& v : param) v = 0.0;
    param[0] = 0.01;  // HINIT
    x = 0.0;
    xend = 0.0;
    y = {1.0, 0.0};
    int32_t ido = 1;
    call(ido);
    ASSERT_EQ(type(), 0);
    ASSERT_EQ(ido, 2);
    for (int i = 31; i <= 36; ++i)
      if (i != 32 && i != 33) EXPECT_EQ(param[i - 1], 0.0) << "PARAM(" << i << "): no step was made";
    xend = next;
    call(ido);
    ASSERT_EQ(type(), 0) << text();
    EXPECT_EQ(ido, 2);
    EXPECT_EQ(x, next);
    EXPECT_GT(param[33], 0);
    EXPECT_NEAR(y[0], std::cos(next), 1e-4);
    EXPECT_NEAR(y[1], -std::sin(next), 1e-4);
    ido = 3;
    call(ido);
  }
}

// The stepper keeps its saved state (order, history columns, step sizes)
// from run to run; high_order_run leaves that of an Adams run at a small TOL
// (order above 5) for the next run to open on.
class PagAnswers : public PagProtocol {
 protected:
  void high_order_run() {
    for (double& v : param) v = 0.0;
    param[3] = 100000;
    x = 0.0;
    xend = 20.0;
    tol = 1e-12;
    y = {1.0, 0.0};
    int32_t ido = 1;
    call(ido);
    ASSERT_EQ(ido, 2);
    ASSERT_GT(zolm::pag::divpag_state().mem.ctl.jstart, 5);
    ido = 3;
    call(ido);
  }
};

// A start refused by dI2PAG's checks opens no run to go on with: IDO 2 and
// the answers 4 to 7 are refused like calls without a start (the history,
// order and step sizes are not this run's), and nothing is evaluated; IDO 3
// still ends it.
TEST_F(PagAnswers, RefusedStartHasNothingToContinue) {
  high_order_run();
  for (int32_t v : {2, 4, 5, 6, 7}) {
    SCOPED_TRACE(v);
    for (double& p : param) p = 0.0;
    param[11] = 2;  // BDF: a history of 6 columns
    x = 0.0;
    xend = 1.0;
    tol = 0.0;
    y = {1.0, 0.0};
    int32_t ido = 1;
    call(ido);
    refused(5, 9, "The tolerance TOL = 0.000000000000000D+00.  It must be greater than zero.");
    ASSERT_TRUE(zolm::pag::divpag_state().held());
    tol = 1e-6;
    g_fcn = 0;
    param[30] = 123.0;
    ido = v;
    call(ido);
    refused(5, 20,
            "IDO has been set to " + std::to_string(v) +
                ", but the routine has not been initialized in a call with IDO = 1.");
    EXPECT_EQ(ido, v);
    EXPECT_EQ(g_fcn, 0);
    EXPECT_EQ(y[0], 1.0);
    EXPECT_EQ(param[30], 123.0);
    ido = 3;
    call(ido);
    EXPECT_EQ(type(), 0);
    EXPECT_FALSE(zolm::pag::divpag_state().held());
  }
}

// IDO 4 to 7 answer the solver's own return with that value; any other
// answer is refused and changes nothing, and the right answer then goes on.
// Before the first step of a run (INTRP1's first return) the stepper holds
// the state of the previous run, which a cut (6) or a resumption (7) would
// have stepped from.
TEST_F(PagAnswers, AnswersMatchTheRequest) {
  high_order_run();
  for (double& p : param) p = 0.0;
  param[6] = 1;   // INTRP1
  param[7] = 1;   // INTRP2
  param[11] = 2;  // BDF
  x = 0.0;
  xend = 1.0;
  tol = 1e-6;
  y = {1.0, 0.0};
  int32_t ido = 1;
  call(ido);
  ASSERT_EQ(ido, 4);
  const auto wrong = [&](int32_t answer, int32_t asked) {
    SCOPED_TRACE(answer);
    g_fcn = 0;
    param[30] = 123.0;
    const double x0 = x, y0 = y[0];
    int32_t a = answer;
    call(a);
    refused(5, 26,
            "The status indicator IDO = " + std::to_string(answer) +
                " does not answer the last return of the routine, made with IDO = " + std::to_string(asked) +
                ".");
    EXPECT_EQ(a, answer);
    EXPECT_EQ(g_fcn, 0);
    EXPECT_EQ(x, x0);
    EXPECT_EQ(y[0], y0);
    EXPECT_EQ(param[30], 123.0);
  };
  for (int32_t v : {5, 6, 7}) wrong(v, 4);
  call(ido);  // IDO = 4: the first step
  ASSERT_EQ(type(), 0);
  ASSERT_EQ(ido, 5);
  for (int32_t v : {4, 6, 7}) wrong(v, 5);
  while (ido >= 4 && ido <= 6) {
    call(ido);
    ASSERT_EQ(type(), 0) << text();
  }
  EXPECT_EQ(ido, 2);
  EXPECT_EQ(x, 1.0);
  EXPECT_NEAR(y[0], std::cos(1.0), 1e-4);
  for (int32_t v : {4, 5, 6, 7}) wrong(v, 2);
}

}  // namespace
}  // namespace pag_test

namespace pag_test {
namespace {

// y' = f(x): 0 for the first g_quiet evaluations, then K / (x - x'), x' the
// point evaluated before x (the corrector's evaluations at one point see one
// value): every step's error is about K whatever its size, so the error test
// fails at every step size.
inline int g_quiet = 0;
inline double g_last = 0.0, g_before = 0.0, g_value = 0.0;
inline void ZOLM_CALL rough(const int32_t* n, const double* x, const double*, double* f) {
  ++g_fcn;
  if (*x != g_last) {
    g_before = g_last;
    g_last = *x;
    g_value = g_fcn > g_quiet ? 1e-2 / (*x - g_before) : 0.0;
  }
  for (int i = 0; i < *n; ++i) f[i] = g_value;
}

// The failures of the step loop and where they leave X and Y: repeated
// error-test failures (4,1) and the accuracy limit (4,5) at the last
// accepted point, the error test failing after the ten cuts (4,6) as the
// previous return left them.
TEST_F(PagProtocol, StepFailureMessages) {
  struct Case {
    const char* name;
    int quiet;
    double hinit, tol;
    int c;
    const char* text;
    bool at_reached;  // X = TN, Y = YH(:,1) (else as the call found them)
  };
  const Case cases[] = {
      {"repeated failures", 30, 1e-20, 1e-6, 1,
       "After some initial success, the integration was halted by repeated error test failures.", true},
      {"accuracy limit", 1 << 30, 0.0, 1e-20, 5,
       "After some initial success, the integration was halted by a test on TOL = 9.999999999999999D-21.",
       true},
      {"error test after ten cuts", 0, 0.0, 1e-6, 6,
       "Integration halted after failing to pass the error test, even after reducing the stepsize by a "
       "factor of 1.0E+10 to H = 1.000000000000001D-13.  TOL = 1.000000000000000D-06 may be too small.",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_solver();
    for (double& v : param) v = 0.0;
    param[0] = c.hinit;
    param[3] = 100000;
    fcn = rough;
    g_fcn = 0;
    g_quiet = c.quiet;
    g_last = g_before = g_value = 0.0;
    x = 0.0;
    xend = 1.0;
    tol = c.tol;
    y = {1.0, 2.0};
    int32_t ido = 1;
    call(ido);
    refused(4, c.c, c.text);
    EXPECT_EQ(ido, 1);
    if (c.at_reached) {
      EXPECT_GT(x, 0.0);
      EXPECT_EQ(x, zolm::pag::divpag_state().mem.ctl.tn);
      EXPECT_EQ(x, zolm::pag::divpag_state().mem.drv.xlast);
      EXPECT_GT(param[33], 0);
    } else {
      EXPECT_EQ(x, 0.0);
      EXPECT_EQ(param[33], 0);
    }
    // f is 0 up to the failure: Y is the initial value either way.
    EXPECT_EQ(y[0], 1.0);
    EXPECT_EQ(y[1], 2.0);
    ido = 3;
    call(ido);
  }
}

// A subnormal first step: (TN - XEND) * H underflows to zero, which must not
// count as XEND reached (Y would be extrapolated from TN = 0 to XEND, to an
// infinity reported as success).  The steps stay tiny and the step limit ends
// the call short of XEND, Y at the point reached.
TEST_F(PagProtocol, SubnormalStepDoesNotReachXend) {
  neq = 2;
  fcn = oscillator;
  y = {1.0, 0.0};
  param[0] = 4.9e-324;
  xend = 0.01;
  int32_t ido = 1;
  call(ido);
  EXPECT_EQ(type(), 4) << text();
  EXPECT_EQ(code(), 3);
  EXPECT_LT(x, xend);
  EXPECT_EQ(y[0], 1.0);
  EXPECT_LE(std::fabs(y[1]), 1e-300);
}

}  // namespace
}  // namespace pag_test

// Refused calls: bad arguments, IDO out of range or out of order, a run
// that was never started or already ended.  Each gives its message and
// steps nothing.
#include <cmath>
#include <limits>
#include <string>

#include "diffeq_rkv_fixture.h"
#include "frame/workspace.h"

namespace prk_test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class PrkMisuse : public PrkTest {
 protected:
  // Expects the last call to have posted (type, code) with this text and to
  // have called no host function.
  void refused(int t, int c, const std::string& msg, int calls = 0) {
    EXPECT_EQ(type(), t);
    EXPECT_EQ(code(), c);
    EXPECT_EQ(text(), msg);
    EXPECT_EQ(g_calls.count, calls);
  }
};

TEST_F(PrkMisuse, IdoOutOfRange) {
  for (int32_t bad : {0, 7, -3}) {
    int32_t ido = bad;
    call(ido, grow);
    EXPECT_EQ(ido, bad);
    refused(5, 2, "The status indicator IDO = " + std::to_string(bad) + ".  It must be in the range 1 to 6.");
  }
}

TEST_F(PrkMisuse, NoRunOpen) {
  // Never started, and after a start was ended: 2..6 are refused, and no
  // storage is touched (Y, X and the results stay as they were).
  for (int round = 0; round < 2; ++round) {
    if (round == 1) {
      y[0] = 1.0;
      start(grow);
      int32_t end = 3;
      call(end, grow);
      EXPECT_EQ(type(), 0);
      g_calls = Calls{};
    }
    for (int32_t v : {2, 3, 4, 5, 6}) {
      y[0] = 7.0;
      x = 0.25;
      int32_t ido = v;
      call(ido, grow);
      EXPECT_EQ(ido, v);
      refused(5, 9,
              "IDO has been set to " + std::to_string(v) +
                  ", but the routine has not been initialized in a call with IDO = 1.");
      EXPECT_EQ(y[0], 7.0);
      EXPECT_EQ(x, 0.25);
    }
  }
}

TEST_F(PrkMisuse, NeqBelowOne) {
  for (int32_t bad : {0, -5}) {
    neq = bad;
    int32_t ido = 1;
    call(ido, grow);
    refused(5, 1, "The number of equations NEQ = " + std::to_string(bad) + ".  It must be at least 1.");
    ido = 2;
    neq = 1;
    call(ido, grow);
    EXPECT_EQ(code(), 9);  // nothing was started
  }
}

TEST_F(PrkMisuse, SecondStartChangesNothing) {
  y[0] = 1.0;
  xend = 0.5;
  EXPECT_EQ(start(grow), 2);
  const double y1 = y[0], nfcn = param[34];
  xend = 5.0;
  int32_t ido = 1;
  call(ido, grow);
  refused(5, 8, "The required storage cannot be allocated.  Workspace allocation based on NEQ = 1.",
          static_cast<int>(nfcn));
  EXPECT_EQ(y[0], y1);
  EXPECT_EQ(param[34], nfcn);
  ido = 2;  // the first run goes on
  call(ido, grow);
  EXPECT_EQ(type(), 0);
  EXPECT_EQ(x, 5.0);
  EXPECT_NEAR(y[0], std::exp(5.0), 1e-5 * std::exp(5.0));
}

// A refused work array: the storage message, nothing integrated or written,
// no run open; the next start gets its array and runs.
TEST_F(PrkMisuse, StartWithoutStorage) {
  y[0] = 1.0;
  param[0] = 0.125;
  zolm::frame::fail_work_request(1);
  int32_t ido = 1;
  call(ido, grow);
  refused(5, 8, "The required storage cannot be allocated.  Workspace allocation based on NEQ = 1.");
  EXPECT_EQ(ido, 1);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y[0], 1.0);
  EXPECT_EQ(param[0], 0.125);
  for (int i = 1; i < 50; ++i) EXPECT_EQ(param[i], 0.0) << i;
  ido = 2;
  call(ido, grow);
  EXPECT_EQ(code(), 9);  // nothing was started
  param[0] = 0.0;
  EXPECT_EQ(start(grow), 2);
  EXPECT_EQ(type(), 0);
  EXPECT_NEAR(y[0], std::exp(1.0), 1e-5 * std::exp(1.0));
}

TEST_F(PrkMisuse, RestartAfterXend) {
  y[0] = 1.0;
  EXPECT_EQ(start(grow), 2);
  const int calls = g_calls.count;
  int32_t ido = 2;
  call(ido, grow);  // XEND not changed
  refused(5, 6, "Final point XEND = 1.000000000000000D+00 is not changed from the previous call.", calls);
  xend = 2.0;
  x = 1.5;
  ido = 2;
  call(ido, grow);
  refused(5, 5, "Independent variable X = 1.500000000000000D+00 is changed from the previous call.", calls);
  x = 1.0;
  ido = 2;
  call(ido, grow);
  EXPECT_EQ(type(), 0);
  EXPECT_EQ(ido, 2);
  EXPECT_EQ(x, 2.0);
}

struct BadStart {
  const char* what;
  double x, xend, tol;
  int pindex;  // 1-based PARAM entry set to pvalue, 0 for none
  double pvalue;
  int code;
  const char* text;
};

TEST_F(PrkMisuse, BadStartArguments) {
  const BadStart cases[] = {
      {"TOL 0", 0, 1, 0.0, 0, 0, 3, "The tolerance TOL = 0.000000000000000D+00.  It must be greater than 0.0."},
      {"TOL < 0", 0, 1, -1e-6, 0, 0, 3,
       "The tolerance TOL = -1.000000000000000D-06.  It must be greater than 0.0."},
      {"TOL NaN", 0, 1, kNaN, 0, 0, 3, "The tolerance TOL = NaN.  It must be greater than 0.0."},
      {"X NaN", kNaN, 1, 1e-6, 0, 0, 12, "Independent variable X = NaN.  It must be a finite number."},
      {"X inf", -kInf, 1, 1e-6, 0, 0, 12,
       "Independent variable X = -Infinity.  It must be a finite number."},
      {"XEND inf", 0, kInf, 1e-6, 0, 0, 13, "Final point XEND = Infinity.  It must be a finite number."},
      {"PARAM(3) < 0", 0, 1, 1e-6, 3, -1.0, 4,
       "Argument PARAM(3) = -1.000000000000000D+00.  It cannot be negative."},
      {"PARAM(6) < 0", 0, 1, 1e-6, 6, -2.0, 4,
       "Argument PARAM(6) = -2.000000000000000D+00.  It cannot be negative."},
      {"PARAM(4) NaN", 0, 1, 1e-6, 4, kNaN, 14, "Argument PARAM(4) = NaN.  It must be a finite number."},
      {"PARAM(1) inf", 0, 1, 1e-6, 1, kInf, 14, "Argument PARAM(1) = Infinity.  It must be a finite number."},
      {"PARAM(11) -inf", 0, 1, 1e-6, 11, -kInf, 14,
       "Argument PARAM(11) = -Infinity.  It must be a finite number."},
  };
  for (const BadStart& c : cases) {
    SCOPED_TRACE(c.what);
    zolm::rkv::prk_state() = zolm::rkv::PrkState{};
    g_calls = Calls{};
    for (double& v : param) v = 0.0;
    x = c.x;
    xend = c.xend;
    tol = c.tol;
    y[0] = 1.0;
    if (c.pindex > 0) param[c.pindex - 1] = c.pvalue;
    int32_t ido = 1;
    call(ido, grow);
    refused(5, c.code, c.text);
    EXPECT_EQ(ido, 1);
    EXPECT_EQ(y[0], 1.0);
    // A failed start must still be ended: anything but 3 is out of order.
    x = 0;
    xend = 1;
    tol = 1e-6;
    ido = 2;
    call(ido, grow);
    refused(5, 11, "IDO = 2 does not follow the previous return.  The next call must set IDO = 3.");
    ido = 3;
    call(ido, grow);
    EXPECT_EQ(type(), 0);
  }
}

TEST_F(PrkMisuse, EveryNegativeEntryPostsItsOwnMessage) {
  param[1] = -1.0;
  param[8] = -3.0;
  y[0] = 1.0;
  start(grow);
  refused(5, 4, "Argument PARAM(9) = -3.000000000000000D+00.  It cannot be negative.");
}

// IDO = 4 answers a 4 only, 5 and 6 a trial return only, 2 neither.
TEST_F(PrkMisuse, OutOfOrder) {
  neq = 2;
  y[0] = 1.0;
  xend = 10.0;
  param[6] = 1;
  param[7] = 1;
  int32_t ido = 1;
  call(ido, oscillator);
  ASSERT_EQ(ido, 4);
  int calls = g_calls.count;
  for (int32_t v : {2, 5, 6}) {
    ido = v;
    call(ido, oscillator);
    refused(5, 11,
            "IDO = " + std::to_string(v) + " does not follow the previous return.  The next call must set "
            "IDO = 4 or 3.", calls);
  }
  ido = 4;
  call(ido, oscillator);
  ASSERT_EQ(ido, 5);
  calls = g_calls.count;
  const double trial = y[0];
  for (int32_t v : {2, 4}) {
    ido = v;
    call(ido, oscillator);
    refused(5, 11,
            "IDO = " + std::to_string(v) + " does not follow the previous return.  The next call must set "
            "IDO = 5, 6 or 3.", calls);
    EXPECT_EQ(y[0], trial);  // the host still holds the trial solution
  }
  ido = 5;
  call(ido, oscillator);
  EXPECT_EQ(type(), 0);
  EXPECT_EQ(ido, 4);
}

TEST_F(PrkMisuse, AnswersWithoutAConsultation) {
  y[0] = 1.0;
  EXPECT_EQ(start(grow), 2);
  const int calls = g_calls.count;
  const double y1 = y[0];
  for (int32_t v : {4, 5, 6}) {
    int32_t ido = v;
    call(ido, grow);
    refused(5, 11,
            "IDO = " + std::to_string(v) + " does not follow the previous return.  The next call must set "
            "IDO = 2 or 3.", calls);
    EXPECT_EQ(y[0], y1);
    EXPECT_EQ(x, 1.0);
  }
}

TEST_F(PrkMisuse, ContinueWithBadValues) {
  y[0] = 1.0;
  EXPECT_EQ(start(grow), 2);
  const int calls = g_calls.count;
  xend = kNaN;
  int32_t ido = 2;
  call(ido, grow);
  refused(5, 13, "Final point XEND = NaN.  It must be a finite number.", calls);
  xend = 2.0;
  neq = 2;  // the work array holds one equation
  call(ido, grow);
  refused(5, 15, "The number of equations NEQ = 2 is changed from NEQ = 1 of the call with IDO = 1.", calls);
  neq = 1;
  call(ido, grow);
  EXPECT_EQ(type(), 0);
  EXPECT_EQ(x, 2.0);
}

TEST_F(PrkMisuse, EndDuringAConsultation) {
  y[0] = 1.0;
  param[7] = 1;
  int32_t ido = 1;
  call(ido, grow);
  ASSERT_EQ(ido, 5);
  ido = 3;
  call(ido, grow);
  EXPECT_EQ(type(), 0);
  EXPECT_EQ(ido, 3);
  EXPECT_FALSE(zolm::rkv::prk_state().arrays.held());
  ido = 1;
  call(ido, grow);  // a new run starts cleanly
  EXPECT_EQ(type(), 0);
}


// The integrator's own checks, which the driver's come before: reached only
// when it is called directly with a work array of its own.
TEST_F(PrkMisuse, IntegratorOwnChecks) {
  double wk[10] = {};
  const zolm::ode::OdeSystem host_grow = zolm::ode::host_system(grow);
  int32_t ido = 8;
  zolm::rkv::di2prk(zolm::rkv::prk_state(), host_grow, &ido, &neq, &x, &xend, &tol, param, y,
                    zolm::ode::ivnorm, wk);
  refused(5, 2, "The status indicator IDO = 8.  It must be in the range 1 to 6.");

  neq = 0;
  ido = 1;
  zolm::rkv::di2prk(zolm::rkv::prk_state(), host_grow, &ido, &neq, &x, &xend, &tol, param, y,
                    zolm::ode::ivnorm, wk);
  refused(5, 1, "The number of equations NEQ = 0.  It must be at least 1.");
  // The failed start still holds the run: a second start is refused.
  neq = 1;
  y[0] = 1.0;
  ido = 1;
  zolm::rkv::di2prk(zolm::rkv::prk_state(), host_grow, &ido, &neq, &x, &xend, &tol, param, y,
                    zolm::ode::ivnorm, wk);
  refused(5, 8,
          "IDO = 1.  IDO can only be set to 1 in the initial call to the routine, or if the previous "
          "call was made with IDO = 3.");
  ido = 3;
  zolm::rkv::di2prk(zolm::rkv::prk_state(), host_grow, &ido, &neq, &x, &xend, &tol, param, y,
                    zolm::ode::ivnorm, wk);
  EXPECT_EQ(type(), 0);
  EXPECT_EQ(zolm::rkv::prk_state().odeinit, 0);
}

}  // namespace
}  // namespace prk_test

// Argument checks and completion messages of the one-dimensional
// quadrature, called as the host calls the top-level routines.
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "frame/errors.h"
#include "quadrature/quadrature_1d.h"
#include "frame/workspace.h"
#include "quadrature_1d_cases.h"

namespace {

using namespace q1d;
namespace zq = zolm::quad;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The constant 1, so a refused call cannot be blamed on the integrand. It still counts its calls,
// which lets the tests prove that a refusal came before any evaluation.
double f_one(const double* x) { note_call(*x); return 1.0; }

// One call that must be refused, with the message it must leave. The call takes RESULT and ESTERR
// by reference so that expect_refused owns them and can see whether they were written.
struct CheckCase {
  const char* what;
  std::function<void(double&, double&)> call;
  int code;
  const char* head;  // "TERMINAL ERROR <code> from <routine>."
  // Stored without the two leading blanks of the logged line; expect_refused adds them before it
  // searches the log.
  const char* text;  // the message as filled in
};

class Quad1dChecks : public Quad1dTest {
 protected:
  // Runs a call that its checks must refuse: type 5 with the case's code,
  // the integrand never called, RESULT and ESTERR untouched, the message
  // logged.
  static void expect_refused(const CheckCase& c) {
    reset_calls();
    // Two different values that no refused call would produce, so a stray write to either
    // variable, or a swap of the two, shows up below.
    double result = 17.0, esterr = 19.0;
    c.call(result, esterr);
    EXPECT_EQ(zolm::n1rty(1), 5);
    EXPECT_EQ(zolm::n1rcd(1), c.code);
    EXPECT_EQ(g_calls, 0);
    EXPECT_EQ(result, 17.0);
    EXPECT_EQ(esterr, 19.0);
    EXPECT_TRUE(logged(c.head, std::string("  ") + c.text)) << squeeze(log_text());
    // Leaves no error behind, so the next row of a table is judged by its own type and code and
    // not by those of this row.
    F_CLEARZOLMERR();
  }
};

TEST_F(Quad1dChecks, ArgumentChecks) {
  // Captured by reference in the DQDAGP rows, so it has to outlive the loop that runs the table.
  const double brk[] = {0.25, 0.5};
  // The top-level routines pass these checks on, so the messages name the workspace variant: a bad
  // ERRABS given to DQDAGS is reported by DQ2AGS. NPTS < 0 is the exception and is reported by
  // DQDAGP itself. Codes are numbered per variant: ERRABS < 0 is 2 in DQ2AGS but 3 in DQ2AG and
  // DQ2AGI, where 2 belongs to IRULE or INTERV, and 3 in DQ2AGP, where NPTS and MAXSUB come first.
  const std::vector<CheckCase> cases = {
      {"DQDAGS ERRABS < 0", [](double& r, double& e) { zq::dqdags(f_one, 0, 1, -1, 0, r, e); },
       2, "TERMINAL ERROR 2 from DQ2AGS.",
       "The absolute error desired ERRABS = -1.000000000000000D+00.  It must be at least zero."},
      {"DQDAGS ERRREL < 0", [](double& r, double& e) { zq::dqdags(f_one, 0, 1, 1e-3, -2, r, e); },
       3, "TERMINAL ERROR 3 from DQ2AGS.",
       "The relative error desired ERRREL = -2.000000000000000D+00.  It must be at least zero."},
      {"DQDAGS both zero", [](double& r, double& e) { zq::dqdags(f_one, 0, 1, 0, 0, r, e); }, 4,
       "TERMINAL ERROR 4 from DQ2AGS.",
       "The error tolerance arguments ERRABS and ERRREL are both equal to zero.  At least one of "
       "them must be greater than zero."},
      {"DQDAGS ERRREL = 1", [](double& r, double& e) { zq::dqdags(f_one, 0, 1, 0, 1, r, e); }, 5,
       "TERMINAL ERROR 5 from DQ2AGS.",
       "The relative error desired ERRREL = 1.000000000000000D+00.  When ERRREL is greater than "
       "or equal to one, zero can always be returned as an answer."},
      {"DQDAGS A infinite",
       [](double& r, double& e) { zq::dqdags(f_one, -kInf, 1, 0, 1e-6, r, e); }, 6,
       "TERMINAL ERROR 6 from DQ2AGS.",
       "The limits of integration A = -Infinity and B = 1.000000000000000D+00.  Both must be "
       "finite."},
      {"DQDAGS B NaN", [](double& r, double& e) { zq::dqdags(f_one, 0, kNaN, 0, 1e-6, r, e); },
       6, "TERMINAL ERROR 6 from DQ2AGS.",
       "The limits of integration A = 0.000000000000000D+00 and B = NaN.  Both must be finite."},
      {"DQDAGS ERRABS NaN", [](double& r, double& e) { zq::dqdags(f_one, 0, 1, kNaN, 0, r, e); },
       7, "TERMINAL ERROR 7 from DQ2AGS.",
       "The error tolerances ERRABS = NaN and ERRREL = 0.000000000000000D+00.  Neither may be "
       "NaN."},
      {"DQDAG IRULE 7", [](double& r, double& e) { zq::dqdag(f_one, 0, 1, 0, 1e-6, 7, r, e); },
       2, "TERMINAL ERROR 2 from DQ2AG.",
       "The quadrature rule IRULE = 7.  It must be in the range 1 to 6."},
      {"DQDAG IRULE 0", [](double& r, double& e) { zq::dqdag(f_one, 0, 1, 0, 1e-6, 0, r, e); },
       2, "TERMINAL ERROR 2 from DQ2AG.",
       "The quadrature rule IRULE = 0.  It must be in the range 1 to 6."},
      {"DQDAG ERRABS < 0", [](double& r, double& e) { zq::dqdag(f_one, 0, 1, -1, 0, 2, r, e); },
       3, "TERMINAL ERROR 3 from DQ2AG.",
       "The absolute error desired ERRABS = -1.000000000000000D+00.  It must be at least zero."},
      {"DQDAG ERRREL = 1", [](double& r, double& e) { zq::dqdag(f_one, 0, 1, 0, 1, 2, r, e); },
       6, "TERMINAL ERROR 6 from DQ2AG.",
       "The relative error desired ERRREL = 1.000000000000000D+00.  When ERRREL is greater than "
       "or equal to one, zero can always be returned as an answer."},
      {"DQDAG ERRREL NaN", [](double& r, double& e) { zq::dqdag(f_one, 0, 1, 0, kNaN, 2, r, e); },
       8, "TERMINAL ERROR 8 from DQ2AG.",
       "The error tolerances ERRABS = 0.000000000000000D+00 and ERRREL = NaN.  Neither may be "
       "NaN."},
      {"DQDAGI INTERV 0", [](double& r, double& e) { zq::dqdagi(f_one, 0, 0, 0, 1e-6, r, e); },
       2, "TERMINAL ERROR 2 from DQ2AGI.",
       "The chosen interval INTERV = 0.  It must be -1, 1 or 2."},
      {"DQDAGI both zero", [](double& r, double& e) { zq::dqdagi(f_one, 0, 1, 0, 0, r, e); }, 5,
       "TERMINAL ERROR 5 from DQ2AGI.",
       "The error tolerance arguments ERRABS and ERRREL are both equal to zero.  At least one of "
       "them must be greater than zero."},
      {"DQDAGI BOUND infinite",
       [](double& r, double& e) { zq::dqdagi(f_one, kInf, -1, 0, 1e-6, r, e); }, 7,
       "TERMINAL ERROR 7 from DQ2AGI.",
       "The finite end of the interval BOUND = Infinity.  It must be finite."},
      {"DQDAGP NPTS < 0",
       [&](double& r, double& e) { zq::dqdagp(f_one, 0, 1, -1, brk, 0, 1e-6, r, e); }, 1,
       "TERMINAL ERROR 1 from DQDAGP.",
       "The number of break points NPTS = -1.  It must be at least zero."},
      {"DQDAGP ERRABS < 0",
       [&](double& r, double& e) { zq::dqdagp(f_one, 0, 1, 2, brk, -1, 0, r, e); }, 3,
       "TERMINAL ERROR 3 from DQ2AGP.",
       "The absolute error desired ERRABS = -1.000000000000000D+00.  It must be at least zero."},
      {"DQDAGP ERRREL = 2",
       [&](double& r, double& e) { zq::dqdagp(f_one, 0, 1, 2, brk, 0, 2, r, e); }, 6,
       "TERMINAL ERROR 6 from DQ2AGP.",
       "The relative error desired ERRREL = 2.000000000000000D+00.  When ERRREL is greater than "
       "or equal to one, zero can always be returned as an answer."},
      {"DQDAGP A NaN",
       [&](double& r, double& e) { zq::dqdagp(f_one, kNaN, 1, 0, brk, 0, 1e-6, r, e); }, 10,
       "TERMINAL ERROR 10 from DQ2AGP.",
       "The limits of integration A = NaN and B = 1.000000000000000D+00.  Both must be finite."},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.what);
    expect_refused(c);
  }
}

// The checks of the workspace variants that the top-level routines cannot
// reach (MAXSUB) or that the table above leaves to one variant, each in the
// variant's own numbering.
TEST_F(Quad1dChecks, WorkspaceVariantChecks) {
  // Static storage lets the lambdas below use these lists without capturing them. Eight entries
  // are enough because the rows pass a MAXSUB of 0 or 8, and one break point needs 3 entries in
  // pts and nd.
  static std::vector<double> dl(8), dr(8), ds(8), de(8), pts(8);
  static std::vector<int32_t> io(8), lv(8), nd(8);
  // Shared by all four lambdas, so the loop at the end sets both back to -1 before each row.
  static int32_t nfe = -1, ns = -1;
  const auto s = [](double a, double b, double ea, double er, int32_t maxsub, double& r,
                    double& e) {
    zq::dq2ags(f_one, a, b, ea, er, r, e, maxsub, nfe, ns, dl.data(), dr.data(), ds.data(),
               de.data(), io.data());
  };
  const auto g = [](double a, double b, double ea, double er, int32_t maxsub, double& r,
                    double& e) {
    zq::dq2ag(f_one, a, b, ea, er, 2, r, e, maxsub, nfe, ns, dl.data(), dr.data(), ds.data(),
              de.data(), io.data());
  };
  // Fixes the interval to (0, infinity) with BOUND = 0 and INTERV = 1, so that only the tolerances
  // and MAXSUB can be the cause of a refusal.
  const auto i = [](double ea, double er, int32_t maxsub, double& r, double& e) {
    zq::dq2agi(f_one, 0.0, 1, ea, er, r, e, maxsub, nfe, ns, dl.data(), dr.data(), ds.data(),
               de.data(), io.data());
  };
  // Fixes the limits to 0 and 1. NPTS is still a parameter because a negative count has to be
  // refused here as well, under the name DQ2AGP and not DQDAGP.
  const auto p = [](int32_t npts, double ea, double er, int32_t maxsub, double& r, double& e) {
    static const double brk[] = {0.5};
    zq::dq2agp(f_one, 0.0, 1.0, npts, brk, ea, er, r, e, maxsub, nfe, ns, dl.data(), dr.data(),
               ds.data(), de.data(), io.data(), lv.data(), pts.data(), nd.data());
  };
  // The wording is shared between variants while the code is not: MAXSUB = 0 is code 1 in DQ2AGS,
  // DQ2AG and DQ2AGI, but code 2 in DQ2AGP, where NPTS holds code 1.
  const char* kMaxsub0 = "The maximum number of subintervals MAXSUB = 0.  It must be at least 1.";
  const char* kErrabs =
      "The absolute error desired ERRABS = -1.000000000000000D+00.  It must be at least zero.";
  const char* kErrrel =
      "The relative error desired ERRREL = -1.000000000000000D+00.  It must be at least zero.";
  const char* kBoth =
      "The error tolerance arguments ERRABS and ERRREL are both equal to zero.  At least one of "
      "them must be greater than zero.";
  // Each row breaks one rule and keeps the other arguments valid. The ERRREL < 0 rows, for
  // example, pass ERRABS = 1e-6. A second failing check would post its own message and could
  // change the code that is compared.
  const std::vector<CheckCase> cases = {
      {"DQ2AGS MAXSUB", [&](double& r, double& e) { s(0, 1, 0, 1e-6, 0, r, e); }, 1,
       "TERMINAL ERROR 1 from DQ2AGS.", kMaxsub0},
      {"DQ2AG MAXSUB", [&](double& r, double& e) { g(0, 1, 0, 1e-6, 0, r, e); }, 1,
       "TERMINAL ERROR 1 from DQ2AG.", kMaxsub0},
      {"DQ2AG ERRREL < 0", [&](double& r, double& e) { g(0, 1, 1e-6, -1, 8, r, e); }, 4,
       "TERMINAL ERROR 4 from DQ2AG.", kErrrel},
      {"DQ2AG both zero", [&](double& r, double& e) { g(0, 1, 0, 0, 8, r, e); }, 5,
       "TERMINAL ERROR 5 from DQ2AG.", kBoth},
      {"DQ2AG B infinite", [&](double& r, double& e) { g(0, kInf, 0, 1e-6, 8, r, e); }, 7,
       "TERMINAL ERROR 7 from DQ2AG.",
       "The limits of integration A = 0.000000000000000D+00 and B = Infinity.  Both must be "
       "finite."},
      {"DQ2AGI MAXSUB", [&](double& r, double& e) { i(0, 1e-6, 0, r, e); }, 1,
       "TERMINAL ERROR 1 from DQ2AGI.", kMaxsub0},
      {"DQ2AGI ERRABS < 0", [&](double& r, double& e) { i(-1, 0, 8, r, e); }, 3,
       "TERMINAL ERROR 3 from DQ2AGI.", kErrabs},
      {"DQ2AGI ERRREL < 0", [&](double& r, double& e) { i(1e-6, -1, 8, r, e); }, 4,
       "TERMINAL ERROR 4 from DQ2AGI.", kErrrel},
      {"DQ2AGI ERRREL = 1", [&](double& r, double& e) { i(0, 1, 8, r, e); }, 6,
       "TERMINAL ERROR 6 from DQ2AGI.",
       "The relative error desired ERRREL = 1.000000000000000D+00.  When ERRREL is greater than "
       "or equal to one, zero can always be returned as an answer."},
      {"DQ2AGI ERRABS NaN", [&](double& r, double& e) { i(kNaN, 1e-6, 8, r, e); }, 8,
       "TERMINAL ERROR 8 from DQ2AGI.",
       "The error tolerances ERRABS = NaN and ERRREL = 1.000000000000000D-06.  Neither may be "
       "NaN."},
      {"DQ2AGP NPTS < 0", [&](double& r, double& e) { p(-2, 0, 1e-6, 8, r, e); }, 1,
       "TERMINAL ERROR 1 from DQ2AGP.",
       "The number of break points NPTS = -2.  It must be at least zero."},
      {"DQ2AGP MAXSUB", [&](double& r, double& e) { p(1, 0, 1e-6, 0, r, e); }, 2,
       "TERMINAL ERROR 2 from DQ2AGP.", kMaxsub0},
      {"DQ2AGP ERRREL < 0", [&](double& r, double& e) { p(1, 1e-6, -1, 8, r, e); }, 4,
       "TERMINAL ERROR 4 from DQ2AGP.", kErrrel},
      {"DQ2AGP both zero", [&](double& r, double& e) { p(1, 0, 0, 8, r, e); }, 5,
       "TERMINAL ERROR 5 from DQ2AGP.", kBoth},
      {"DQ2AGP ERRREL NaN", [&](double& r, double& e) { p(1, 0, kNaN, 8, r, e); }, 11,
       "TERMINAL ERROR 11 from DQ2AGP.",
       "The error tolerances ERRABS = 0.000000000000000D+00 and ERRREL = NaN.  Neither may be "
       "NaN."},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.what);
    nfe = ns = -1;
    expect_refused(c);
    // A refusal must leave NFEVAL alone too, not just RESULT and ESTERR. This works only because
    // the value was set to -1 just before the call.
    EXPECT_EQ(nfe, -1);
  }
}

// Several failing checks all post; the last decides the code.  ERRABS = -1
// with ERRREL = 0 is not "both zero".
TEST_F(Quad1dTest, AllFailingChecksPostTheLastDecides) {
  double r = 1, e = 1;
  // Two faults at once: IRULE = 9 posts code 2, then ERRABS = -1 posts code 3, and the later one
  // remains as the current code. Both messages still have to be in the log.
  zq::dqdag(f_one, 0, 1, -1, 0, 9, r, e);
  EXPECT_EQ(zolm::n1rcd(1), 3);
  EXPECT_TRUE(logged("TERMINAL ERROR 2 from DQ2AG.", ""));
  EXPECT_TRUE(logged("TERMINAL ERROR 3 from DQ2AG.", ""));
  EXPECT_FALSE(logged("TERMINAL ERROR 5 from DQ2AG.", ""));
  F_CLEARZOLMERR();
  // The same tolerances in DQ2AGS numbering: ERRABS < 0 is code 2 here, and "both zero" would be
  // code 4.
  zq::dqdags(f_one, 0, 1, -1, 0, r, e);
  EXPECT_EQ(zolm::n1rcd(1), 2);
  EXPECT_FALSE(logged("TERMINAL ERROR 4", ""));
}

// Break points outside the interval or too many for the lists: refused
// with a message, RESULT and ESTERR 0, no integration.
TEST_F(Quad1dTest, BreakPointsOutsideOrTooMany) {
  // Given with the limits 1 and 0, so the test for "outside" has to work for reversed limits. 0.25
  // is inside; 1.5 and -3.0 are both outside, and the message names the first of them, BRKPTS(2),
  // counting from one.
  const double outside[] = {0.25, 1.5, -3.0};
  double r = 3, e = 3;
  zq::dqdagp(f_one, 1.0, 0.0, 3, outside, 0, 1e-6, r, e);
  EXPECT_EQ(zolm::n1rty(1), 5);
  EXPECT_EQ(zolm::n1rcd(1), 8);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(e, 0.0);
  EXPECT_EQ(g_calls, 0);
  EXPECT_TRUE(logged("TERMINAL ERROR 8 from DQ2AGP.",
                     "  A break point BRKPTS(2) = 1.500000000000000D+00 lies outside the interval "
                     "(1.000000000000000D+00,0.000000000000000D+00)."));
  F_CLEARZOLMERR();
  // NaN compares false with both limits, so a plain "below the lower or above the upper limit"
  // test would let it through. It must be refused with the same code 8.
  const double nan_point[] = {kNaN};
  r = e = 3;
  zq::dqdagp(f_one, 0.0, 1.0, 1, nan_point, 0, 1e-6, r, e);
  EXPECT_EQ(zolm::n1rcd(1), 8);
  F_CLEARZOLMERR();

  // 450 points would cut the interval into 451 pieces, one more than the lists hold. All of them
  // are 0.5, inside the interval, so the number of points is the only thing wrong.
  std::vector<double> many(zq::kMaxsubBreak, 0.5);
  r = e = 3;
  zq::dqdagp(f_one, 0.0, 1.0, zq::kMaxsubBreak, many.data(), 0, 1e-6, r, e);
  EXPECT_EQ(zolm::n1rty(1), 5);
  EXPECT_EQ(zolm::n1rcd(1), 9);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(e, 0.0);
  EXPECT_EQ(g_calls, 0);
  EXPECT_TRUE(logged("TERMINAL ERROR 9 from DQ2AGP.",
                     "  The number of break points NPTS = 450 is too large.  It must be less "
                     "than 450."));
}

// 449 break points: one pass over the 450 pieces; the limit message only
// when the tolerance was not met.
TEST_F(Quad1dTest, AsManyBreakPointsAsTheListsAllow) {
  std::vector<double> many(zq::kMaxsubBreak - 1);
  // Evenly spaced from 1/450 to 449/450, so no point falls on a limit and the 450 pieces have
  // equal width.
  for (size_t i = 0; i < many.size(); ++i) many[i] = (i + 1.0) / zq::kMaxsubBreak;
  double r = 0, e = 0;
  zq::dqdagp(f_exp, 0.0, 1.0, static_cast<int32_t>(many.size()), many.data(), 0, 1e-10, r, e);
  EXPECT_EQ(zolm::n1rty(1), 0);
  // Each piece costs 21 calls, so one pass takes 21 * 450 = 9450. The exact count shows that no
  // bisection followed, and type 0 above shows that full lists alone are no error.
  EXPECT_EQ(g_calls, 21 * zq::kMaxsubBreak);
  EXPECT_NEAR(r, std::exp(1.0) - 1.0, 1e-14);
  reset_calls();
  // The integrand is singular at 0, so the first piece misses the tolerance, and with the lists
  // already full there is no room to bisect it. The count stays at 9450, but now the limit message
  // appears.
  zq::dqdagp(f_invsqrt, 0.0, 1.0, static_cast<int32_t>(many.size()), many.data(), 0, 1e-10, r,
             e);
  EXPECT_EQ(zolm::n1rty(1), 4);
  EXPECT_EQ(zolm::n1rcd(1), 1);
  EXPECT_EQ(g_calls, 21 * zq::kMaxsubBreak);
  EXPECT_TRUE(logged("FATAL ERROR 1 from DQDAGP.",
                     "  The maximum number of subintervals allowed MAXSUB = 450 has been "
                     "reached.  Use DQ2AGP and increase MAXSUB.  Dimension adjustments may be "
                     "necessary."));
}

TEST_F(Quad1dTest, StorageFailure) {
  for (int which = 0; which < 4; ++which) {
    for (int fail_at : {1}) {
      // The trace number holds both loop values: 21 means which = 2, the DQDAGI call, with the
      // first request failing.
      SCOPED_TRACE(which * 10 + fail_at);
      F_CLEARZOLMERR();
      // Arms the failure for the coming call. The argument 0 further down disarms it again before
      // the checks, so that it cannot hit a later workspace request.
      zolm::frame::fail_work_request(fail_at);
      double r = 4, e = 4;
      const double brk[] = {0.5};
      if (which == 0) zq::dqdags(f_one, 0, 1, 0, 1e-6, r, e);
      if (which == 1) zq::dqdag(f_one, 0, 1, 0, 1e-6, 2, r, e);
      if (which == 2) zq::dqdagi(f_one, 0, 1, 0, 1e-6, r, e);
      if (which == 3) zq::dqdagp(f_one, 0, 1, 1, brk, 0, 1e-6, r, e);
      zolm::frame::fail_work_request(0);
      EXPECT_EQ(zolm::n1rty(1), 5);
      EXPECT_EQ(r, 4.0);
      EXPECT_EQ(e, 4.0);
      EXPECT_EQ(g_calls, 0);
      const char* names[] = {"DQDAGS", "DQDAG", "DQDAGI", "DQDAGP"};
      // DQDAGP needs a branch of its own: its storage failure is code 7 instead of 1, the limit it
      // names is 450 instead of 500, and its message also gives NPTS.
      if (which < 3) {
        EXPECT_EQ(zolm::n1rcd(1), 1);
        EXPECT_TRUE(logged(std::string("TERMINAL ERROR 1 from ") + names[which] + ".",
                           "  The required storage cannot be allocated.  The workspace "
                           "allocation is based on MAXSUB = 500."));
      } else {
        EXPECT_EQ(zolm::n1rcd(1), 7);
        EXPECT_TRUE(logged("TERMINAL ERROR 7 from DQDAGP.",
                           "  The required storage cannot be allocated.  Workspace allocation "
                           "based on MAXSUB = 450 and NPTS = 1."));
      }
    }
  }
  // NPTS < 0 requests no lists.
  zolm::frame::fail_work_request(1);
  double r = 0, e = 0;
  zq::dqdagp(f_one, 0, 1, -1, nullptr, 0, 1e-6, r, e);
  // The countdown still stands at 1, so the refused call used up no workspace request. The null
  // break point pointer is harmless here for the same reason: the negative count is refused first.
  EXPECT_EQ(zolm::frame::workspace_state().fail_countdown, 1);
  zolm::frame::fail_work_request(0);
}

// Integrands built for each completion code.
double f_inv(const double* x) { note_call(*x); return 1.0 / *x; }
// The integral does not exist. Bisecting (0, 1) gives end points that are binary fractions, so 1/3
// is never one of them and the subdivision keeps closing in on the pole. The expected end is code
// 3, too fine a subdivision.
double f_pole13(const double* x) { note_call(*x); return 1.0 / std::fabs(*x - 1.0 / 3.0); }
// The same place but a stronger singularity, with exponent -1.1 instead of -1. DQDAGS and DQDAGP
// are expected to call this one divergent, code 5.
double f_pow13(const double* x) { note_call(*x); return std::pow(std::fabs(*x - 1.0 / 3.0), -1.1); }
// A singularity at 0 that can be integrated, plus a small fast ripple. The ripple has about 1592
// periods in (0, 1) and a height of 1e-6, while ERRREL = 1e-12 on an integral near 2 allows an
// error of only about 2e-12.
double f_wiggle(const double* x) {
  note_call(*x);
  return 1.0 / std::sqrt(*x) + 1e-6 * std::sin(1e4 * *x);
}
// x^-0.9 with relative noise 1e-9 from a hash of x's bits.
double f_noisy_sing(const double* x) {
  note_call(*x);
  // The noise depends on nothing but the bits of x, so the same point gives the same value and the
  // run can be repeated exactly. Copying the bytes reads those bits without breaking the aliasing
  // rules.
  uint64_t b;
  std::memcpy(&b, x, 8);
  b *= 0x9E3779B97F4A7C15ull;
  // The shift keeps the upper 53 bits, which a double holds exactly, and the divisor is 2 to the
  // power 53, so u lies in [0, 1).
  const double u = static_cast<double>(b >> 11) / 9007199254740992.0;
  // The relative noise of up to 1e-9 is far above the ERRREL = 1e-13 used with this integrand, so
  // extrapolation cannot settle to the requested accuracy.
  return std::pow(*x, -0.9) * (1.0 + 1e-9 * u);
}
// Diverges on (0, infinity). Under x = (1 - t)/t the value becomes t and dx contributes 1/t^2, so
// the transformed integrand is 1/t, the same shape that f_inv has on (0, 1).
double f_inv1px(const double* x) { note_call(*x); return 1.0 / (1.0 + *x); }
// 1/(1+x)^2 on (0, inf) is the constant 1 in t of the map x = (1 - t)/t: the
// first estimate is at the roundoff floor.
double f_inv1px_sq(const double* x) { note_call(*x); return 1.0 / ((1.0 + *x) * (1.0 + *x)); }
double f_sin(const double* x) { note_call(*x); return std::sin(*x); }
// The pole at x = 2 lies at t = 1/(1 + 2) = 1/3 after the map to (0, 1), again a place that
// bisection cannot hit. The reported interval is in terms of x, which is why its text starts just
// below 2.
double f_pole2(const double* x) { note_call(*x); return std::exp(-*x) / std::fabs(*x - 2.0); }
// Has poles at 2 and at -2, so a run over the whole line has two bad places of equal strength and
// its message has to name two intervals.
double f_pole2_even(const double* x) {
  note_call(*x);
  const double t = std::fabs(*x);
  return std::exp(-t) / std::fabs(t - 2.0);
}
// Half of (0, 1) yields NaN, which spoils the very first estimate. The expected message therefore
// names the whole interval and not a small part of it.
double f_nan_half(const double* x) { note_call(*x); return *x > 0.5 ? kNaN : 1.0; }

// One call that runs the integrand and ends with a message. The type is stored beside the code
// because completion messages come in two kinds: 3 for a warning and 4 for a fatal error.
struct CodeCase {
  const char* what;
  std::function<void(double&, double&)> call;
  int type, code;
  const char* head;
  const char* text;  // filled text, or its start
};

TEST_F(Quad1dTest, CompletionCodes) {
  const double half[] = {0.5};
  // These messages name the top-level routine, and the codes mean the same in each of them: 1
  // limit and 5 divergent are fatal, while 2 roundoff, 3 degraded and 4 extrapolation are
  // warnings. The wording is not uniform, so it must be matched as it stands: the roundoff text of
  // DQDAGS has a comma after ERRREL that the others lack. An ERRREL of 1e-18 forces roundoff even
  // for smooth integrands, as double precision resolves only about 2.2e-16.
  const std::vector<CodeCase> cases = {
      {"DQDAGS limit", [](double& r, double& e) { zq::dqdags(f_inv, 0, 1, 0, 1e-8, r, e); }, 4,
       1, "FATAL ERROR 1 from DQDAGS.",
       "The maximum number of subintervals allowed MAXSUB = 500 has been reached.  Use DQ2AGS "
       "and increase MAXSUB.  Dimension adjustments may be necessary."},
      {"DQDAGS roundoff", [](double& r, double& e) { zq::dqdags(f_wiggle, 0, 1, 0, 1e-12, r, e); },
       3, 2, "WARNING ERROR 2 from DQDAGS.",
       "Roundoff error has been detected.  The requested tolerances, ERRABS = "
       "0.000000000000000D+00 and ERRREL = 1.000000000000000D-12, cannot be reached."},
      {"DQDAGS degraded", [](double& r, double& e) { zq::dqdags(f_pole13, 0, 1, 0, 1e-8, r, e); },
       3, 3, "WARNING ERROR 3 from DQDAGS.",
       "Precision is degraded due to too fine a subdivision relative to the requested "
       "tolerance.  This may be due to bad integrand behavior in the interval ("},
      {"DQDAGS extrapolation",
       [](double& r, double& e) { zq::dqdags(f_noisy_sing, 0, 1, 0, 1e-13, r, e); }, 3, 4,
       "WARNING ERROR 4 from DQDAGS.",
       "Roundoff error has been detected in the extrapolation table.  The requested "
       "tolerances, ERRABS = 0.000000000000000D+00 and ERRREL = 1.000000000000000D-13 cannot be "
       "reached."},
      {"DQDAGS divergent", [](double& r, double& e) { zq::dqdags(f_pow13, 0, 1, 0, 1e-8, r, e); },
       4, 5, "FATAL ERROR 5 from DQDAGS.", "Integral is probably divergent or slowly convergent."},
      {"DQDAGS NaN integrand",
       [](double& r, double& e) { zq::dqdags(f_nan_half, 0, 1, 0, 1e-8, r, e); }, 3, 3,
       "WARNING ERROR 3 from DQDAGS.",
       "Precision is degraded due to too fine a subdivision relative to the requested "
       "tolerance.  This may be due to bad integrand behavior in the interval "
       "(0.000000000000000D+00,1.000000000000000D+00)."},
      {"DQDAG limit", [](double& r, double& e) { zq::dqdag(f_inv, 0, 1, 0, 1e-8, 1, r, e); }, 4, 1,
       "FATAL ERROR 1 from DQDAG.",
       "The maximum number of subintervals allowed MAXSUB = 500 has been reached.  Use DQ2AG "
       "and increase MAXSUB.  Dimension adjustments may be necessary."},
      {"DQDAG roundoff", [](double& r, double& e) { zq::dqdag(f_one, 0, 1, 0, 1e-18, 3, r, e); }, 3,
       2, "WARNING ERROR 2 from DQDAG.",
       "Roundoff error has been detected.  The requested tolerances, ERRABS = "
       "0.000000000000000D+00 and ERRREL = 1.000000000000000D-18 cannot be reached."},
      {"DQDAG degraded", [](double& r, double& e) { zq::dqdag(f_pole13, 0, 1, 0, 1e-8, 2, r, e); },
       3, 3, "WARNING ERROR 3 from DQDAG.",
       "Precision is degraded due to too fine a subdivision relative to the requested "
       "tolerance.  This may be due to bad integrand behavior in the interval ("},
      {"DQDAGI limit", [](double& r, double& e) { zq::dqdagi(f_inv1px, 0, 1, 0, 1e-8, r, e); }, 4,
       1, "FATAL ERROR 1 from DQDAGI.",
       "The maximum number of subintervals allowed MAXSUB = 500 has been reached.  Use DQ2AGI "
       "and increase MAXSUB.  Dimension adjustments may be necessary."},
      {"DQDAGI extrapolation", [](double& r, double& e) { zq::dqdagi(f_sin, 0, 1, 0, 1e-8, r, e); },
       3, 4, "WARNING ERROR 4 from DQDAGI.",
       "Roundoff error has been detected in the extrapolation table.  The requested "
       "tolerances, ERRABS = 0.000000000000000D+00 and ERRREL = 1.000000000000000D-08 cannot be "
       "reached."},
      {"DQDAGI degraded", [](double& r, double& e) { zq::dqdagi(f_pole2, 0, 1, 0, 1e-8, r, e); },
       3, 3, "WARNING ERROR 3 from DQDAGI.",
       "Precision is degraded due to too fine a subdivision relative to the requested "
       "tolerance.  This may be due to bad integrand behavior in the interval "
       "(1.99999999999"},
      {"DQDAGI degraded, whole line",
       [](double& r, double& e) { zq::dqdagi(f_pole2_even, 0, 2, 0, 1e-8, r, e); }, 3, 3,
       "WARNING ERROR 3 from DQDAGI.",
       "Precision degraded; subdivision too fine for requested tolerance; may be due to bad "
       "integrand behavior in the interval (1.99999999999"},
      {"DQDAGI divergent", [](double& r, double& e) { zq::dqdagi(f_invsqrt, 1, 1, 0, 1e-8, r, e); },
       4, 5, "FATAL ERROR 5 from DQDAGI.",
       "The integral is probably divergent or slowly convergent."},
      {"DQDAGI roundoff",
       [](double& r, double& e) { zq::dqdagi(f_inv1px_sq, 0, 1, 0, 1e-18, r, e); }, 3, 2,
       "WARNING ERROR 2 from DQDAGI.",
       "Roundoff error has been detected.  The requested tolerances, ERRABS = "
       "0.000000000000000D+00 and ERRREL = 1.000000000000000D-18 cannot be reached."},
      {"DQDAGP roundoff",
       [&](double& r, double& e) { zq::dqdagp(f_one, 0, 1, 1, half, 0, 1e-18, r, e); }, 3, 2,
       "WARNING ERROR 2 from DQDAGP.",
       "Roundoff error has been detected.  The requested tolerances, ERRABS = "
       "0.000000000000000D+00 and ERRREL = 1.000000000000000D-18 cannot be reached."},
      {"DQDAGP degraded",
       [&](double& r, double& e) { zq::dqdagp(f_pole13, 0, 1, 1, half, 0, 1e-8, r, e); }, 3, 3,
       "WARNING ERROR 3 from DQDAGP.",
       "Precision is degraded due to too fine a subdivision relative to the requested "
       "tolerance.  This may be due to bad integrand behavior in the interval ("},
      {"DQDAGP extrapolation",
       [&](double& r, double& e) { zq::dqdagp(f_noisy_sing, 0, 1, 1, half, 0, 1e-13, r, e); }, 3,
       4, "WARNING ERROR 4 from DQDAGP.",
       "Roundoff error has been detected in the extrapolation table.  The requested "
       "tolerances, ERRABS = 0.000000000000000D+00 and ERRREL = 1.000000000000000D-13 cannot be "
       "reached."},
      {"DQDAGP divergent",
       [&](double& r, double& e) { zq::dqdagp(f_pow13, 0, 1, 1, half, 0, 1e-8, r, e); }, 4, 5,
       "FATAL ERROR 5 from DQDAGP.", "Integral is probably divergent or slowly convergent."},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one global error state, so it is cleared before each call and the type and
    // code read below belong to this row.
    F_CLEARZOLMERR();
    double result = 0, esterr = 0;
    c.call(result, esterr);
    EXPECT_EQ(zolm::n1rty(1), c.type);
    EXPECT_EQ(zolm::n1rcd(1), c.code);
    // Some rows give only the start of the text, up to the opening bracket or the first digits of
    // the interval, because the exact end points depend on rounding.
    EXPECT_TRUE(logged(c.head, std::string("  ") + c.text)) << squeeze(log_text());
    // Converted to std::string so that the characters are compared and not the pointers. Mirroring
    // swaps the ends: an interval from just below 2 to just above 2 becomes one that starts near
    // -2.0000000000.
    if (std::string(c.what) == "DQDAGI degraded, whole line")  // and the mirrored interval
      EXPECT_TRUE(logged("", ") or (-2.0000000000")) << squeeze(log_text());
  }
}

}  // namespace

namespace {

// Extreme but valid inputs: an infinite ERRABS is met by the first estimate;
// limits whose half-length overflows give non-finite rule values, which end
// the run with the bad-behaviour warning instead of a silent result.
TEST_F(Quad1dTest, ExtremeInputsEndCleanly) {
  double r = 5, e = 5;
  zq::dqdags(f_exp, 0, 1, kInf, 0, r, e);
  EXPECT_EQ(zolm::n1rty(1), 0);
  // Exactly 21 calls, one application of the rule, so the infinite tolerance accepted the first
  // estimate. The result is still accurate because f_exp is smooth.
  EXPECT_EQ(g_calls, 21);
  EXPECT_NEAR(r, std::exp(1.0) - 1.0, 1e-15);
  for (int which = 0; which < 3; ++which) {
    SCOPED_TRACE(which);
    F_CLEARZOLMERR();
    reset_calls();
    r = e = 5;
    // The length 1e308 - (-1e308) = 2e308 exceeds the largest double, about 1.8e308, and becomes
    // infinite although both limits are finite and pass the argument check.
    if (which == 0) zq::dqdags(f_one, -1e308, 1e308, 0, 1e-6, r, e);
    if (which == 1) zq::dqdag(f_one, -1e308, 1e308, 0, 1e-6, 6, r, e);
    // With NPTS = 0 there is no break point to read, so a null pointer is accepted here.
    if (which == 2) zq::dqdagp(f_one, -1e308, 1e308, 0, nullptr, 0, 1e-6, r, e);
    EXPECT_EQ(zolm::n1rty(1), 3);
    EXPECT_EQ(zolm::n1rcd(1), 3);
    // Rule 6 uses 61 points, so this allows at most two applications of the largest rule. The run
    // has to stop at once and not bisect until the lists are full.
    EXPECT_LE(g_calls, 2 * 61);
  }
}

}  // namespace

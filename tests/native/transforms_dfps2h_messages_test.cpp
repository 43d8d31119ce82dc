// F_DFPS2H's refusals: every argument check with its message, U untouched
// and no host function called; the storage message; the two switches;
// coefficients, bounds and spacings that are not finite.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frame/errors.h"
#include "frame/options.h"
#include "frame/workspace.h"
#include "transforms_dfps2h_fixture.h"

namespace {

using fps2h_test::current;

// The defaults make a call that is accepted as it stands: 8 intervals over [0, 1] and 6 over [0,
// 3/4] both give a spacing of 1/8, every side is Dirichlet, and LDU equals NX, the smallest value
// allowed. A test changes only the fields it is about, so a new default must keep the two spacings
// equal.
struct Call {
  int32_t nx = 9, ny = 7, iorder = 2, ldu = 9;
  double hcoef = 0.0, ax = 0.0, bx = 1.0, ay = 0.0, by = 0.75;
  std::array<int32_t, 4> ibcty{1, 1, 1, 1};
};

// The host functions read their problem from the one static object behind current(), so the
// fixture sets it up anew for each test and run() updates it for each call.
class TransformsDfps2hMessages : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    F_INITZOLM();
    // Accepted calls evaluate these functions through rhs and bc; an empty std::function would
    // throw there.
    current().exact = fps2h_test::trig(1.0, 1.0);
    fps2h_test::reset_calls();
  }
  // Runs the call on a U of sentinels; returns U.
  static std::vector<double> run(const Call& c) {
    // bc looks here, not at the argument list, to choose between u and its derivative, and rhs
    // takes HCOEF from here too. Both must match what is passed to F_DFPS2H or the data would
    // belong to another problem.
    current().ibcty = {c.ibcty[0], c.ibcty[1], c.ibcty[2], c.ibcty[3]};
    current().hcoef = c.hcoef;
    // The size must hold for refused arguments as well. LDU = 8 with NX = 9 gives (9 + 2) * 7 = 77
    // elements, and NY = -2 gives 11 * 1; without the lower bound of 1 a negative NY would turn
    // into a huge unsigned count.
    std::vector<double> u(static_cast<size_t>(std::max(c.ldu, c.nx) + 2) * std::max(c.ny, 1), -99.0);
    F_DFPS2H(fps2h_test::rhs, fps2h_test::bc, &c.hcoef, &c.nx, &c.ny, &c.ax, &c.bx, &c.ay, &c.by,
             c.ibcty.data(), &c.iorder, u.data(), &c.ldu);
    return u;
  }
  // The sentinel is exact in binary, so plain comparison is enough, and a NaN written to U also
  // counts as a change because it compares unequal to everything.
  static bool untouched(const std::vector<double>& u) {
    for (double v : u)
      if (v != -99.0) return false;
    return true;
  }
  // Sides are numbered from 1, so element 0 of bc_calls stays out of the test. The counters add up
  // over calls: reset_calls() has to come before the run being judged.
  static bool no_host_calls() {
    const auto& b = current().bc_calls;
    return current().rhs_calls == 0 && b[1] == 0 && b[2] == 0 && b[3] == 0 && b[4] == 0;
  }
  // Reading leaves the messages in place; the first test relies on this when it reads those of its
  // last case a second time.
  static std::vector<std::string> messages() { return frame_test::log_messages(log_lines()); }
};

// Codes 1 to 3 come from DFPS2H itself and 5 to 11 from DF2S2H. Codes 4 and 12 to 14 need a failed
// allocation, a switch or values that are not finite, and have tests of their own below.
TEST_F(TransformsDfps2hMessages, EveryCheckPostsItsMessage) {
  struct Case {
    Call call;
    std::string text;
  };
  // Each case starts from a fresh valid Call, so an edit shows all that is wrong with it.
  const auto with = [](auto edit) {
    Call c;
    edit(c);
    return c;
  };
  const Case cases[] = {
      {with([](Call& c) { c.nx = 3; }),
       "TERMINAL ERROR 1 from DFPS2H. The number of grid lines NX = 3. It must be at least 4."},
      {with([](Call& c) { c.ny = -2; }),
       "TERMINAL ERROR 2 from DFPS2H. The number of grid lines NY = -2. It must be at least 4."},
      {with([](Call& c) { c.iorder = 3; }),
       "TERMINAL ERROR 3 from DFPS2H. The order of accuracy IORDER = 3. It must be either 2 or 4."},
      {with([](Call& c) { c.ldu = 8; }),
       "TERMINAL ERROR 5 from DF2S2H. The number of grid lines NX = 9 and the leading dimension of U is "
       "LDU = 8. LDU cannot be less than NX."},
      {with([](Call& c) { c.ibcty[1] = 0; }),
       "TERMINAL ERROR 6 from DF2S2H. The boundary condition type IBCTY(2) = 0. It must be either 1, 2, "
       "or 3."},
      {with([](Call& c) { c.ibcty = {3, 1, 1, 1}; }),
       "TERMINAL ERROR 7 from DF2S2H. The argument IBCTY(1) = 3 and IBCTY(3) = 1. If used, periodic "
       "boundary conditions must be specified on opposite sides of the domain."},
      {with([](Call& c) { c.ibcty = {1, 2, 1, 3}; }),
       "TERMINAL ERROR 8 from DF2S2H. The argument IBCTY(2) = 2 and IBCTY(4) = 3. If used, periodic "
       "boundary conditions must be specified on opposite sides of the domain."},
      {with([](Call& c) { c.bx = 0.0; }),
       "TERMINAL ERROR 9 from DF2S2H. The argument BX = 0.000000000000000D+00 and AX = 0.000000000000000D+00. BX must be greater than AX."},
      {with([](Call& c) { c.ay = 1.0; c.by = -0.5; }),
       "TERMINAL ERROR 10 from DF2S2H. The argument BY = -5.000000000000000D-01 and AY = "
       "1.000000000000000D+00. BY must be greater than AY."},
      {with([](Call& c) { c.by = 0.76; }),
       "TERMINAL ERROR 11 from DF2S2H. Grid spacing in the X direction is 1.250000000000000D-01, and in "
       "the Y direction it is 1.266666666666667D-01. The problem must be set up so that these are "
       "equal."},
      // Too small, negative and zero extents, and two types wrong at once:
      // every failed check is posted.
      {with([](Call& c) { c.bx = -1.0; c.ibcty = {4, 1, 5, 1}; }),
       "TERMINAL ERROR 9 from DF2S2H. The argument BX = -1.000000000000000D+00 and AX = 0.000000000000000D+00. BX must be "
       "greater than AX."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    F_CLEARZOLMERR();
    fps2h_test::reset_calls();
    const std::vector<double> u = run(c.call);
    // Type 5 goes with TERMINAL in the text, as type 4 goes with FATAL for bad host values.
    EXPECT_EQ(fps2h_test::last_type(), 5);
    EXPECT_TRUE(untouched(u));
    EXPECT_TRUE(no_host_calls());
    const std::vector<std::string> m = messages();
    ASSERT_FALSE(m.empty());
    // Only the last message is compared here, since a case may post several.
    EXPECT_EQ(m.back(), c.text);
  }
  // The last case also reported both types before the bounds.
  const std::vector<std::string> m = messages();
  // The count also shows that the spacings are not compared once the bounds are out of order: -1/8
  // in x against 1/8 in y posts no message 11.
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0], "TERMINAL ERROR 6 from DF2S2H. The boundary condition type IBCTY(1) = 4. It must be either "
                  "1, 2, or 3.");
  EXPECT_EQ(m[1], "TERMINAL ERROR 6 from DF2S2H. The boundary condition type IBCTY(3) = 5. It must be either "
                  "1, 2, or 3.");
}

// DFPS2H checks the sizes before anything else: dF2S2H is not reached.
TEST_F(TransformsDfps2hMessages, SizesAreCheckedFirstAndAllReported) {
  Call c;
  c.nx = 2;
  c.iorder = 5;
  // LDU = 0 would earn message 5 from DF2S2H; its absence from the two messages below proves that
  // the call stopped earlier.
  c.ldu = 0;
  const std::vector<double> u = run(c);
  EXPECT_TRUE(untouched(u));
  const std::vector<std::string> m = messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0], "TERMINAL ERROR 1 from DFPS2H. The number of grid lines NX = 2. It must be at least 4.");
  EXPECT_EQ(m[1], "TERMINAL ERROR 3 from DFPS2H. The order of accuracy IORDER = 5. It must be either 2 or 4.");
}

// A spacing in y that differs from h by less than the machine spacing is
// accepted and the problem solved with h in both directions.
TEST_F(TransformsDfps2hMessages, SpacingWithinMachinePrecisionIsAccepted) {
  Call c;
  c.by = 0.75 * (1 + 0x1p-54);
  const std::vector<double> u = run(c);
  EXPECT_EQ(fps2h_test::last_type(), 0);
  EXPECT_FALSE(untouched(u));
  // A relative excess of 2^-50 is four times the double spacing at 1, 2^-52, and is already
  // refused as unequal.
  c.by = 0.75 * (1 + 0x1p-50);
  F_CLEARZOLMERR();
  run(c);
  EXPECT_EQ(fps2h_test::last_type(), 5);
  EXPECT_EQ(zolm::n1rcd(1), 11);
}

TEST_F(TransformsDfps2hMessages, RefusedStorage) {
  // The outcome must be the same whether the first or the second request fails, so all storage has
  // to be in hand before the first host call and the first write to U.
  for (int nth : {1, 2}) {
    F_CLEARZOLMERR();
    fps2h_test::reset_calls();
    Call c;
    c.iorder = 4;
    zolm::frame::fail_work_request(nth);
    const std::vector<double> u = run(c);
    EXPECT_TRUE(untouched(u));
    EXPECT_TRUE(no_host_calls());
    EXPECT_EQ(zolm::n1rcd(1), 4);
    EXPECT_EQ(fps2h_test::last_type(), 5);
    const std::vector<std::string> m = messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0], "TERMINAL ERROR 4 from DFPS2H. The required storage cannot be allocated. Workspace "
                    "allocation based on NX = 9, NY = 7, and IORDER = 4.");
  }
}

// HCOEF, a bound or the spacing not finite: refused before any host call,
// U untouched, each value that is not finite with its own message.
TEST_F(TransformsDfps2hMessages, ValuesThatAreNotFiniteAreRefused) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  struct Case {
    const char* name;
    Call call;
    std::vector<std::string> want;
  };
  const auto with = [](auto edit) {
    Call c;
    edit(c);
    return c;
  };
  const std::string tail = ". It must be a finite number.";
  // A NaN bound posts only 13, as it is not reported as out of order, while BX = -Infinity posts 9
  // and then 13. In the last case 1.5e308 + 1.5e308 exceeds the largest double, about 1.8e308,
  // although each bound passes as finite.
  const Case cases[] = {
      {"HCOEF NaN", with([&](Call& c) { c.hcoef = nan; }),
       {"TERMINAL ERROR 13 from DF2S2H. The argument HCOEF = NaN" + tail}},
      {"HCOEF -inf", with([&](Call& c) { c.hcoef = -inf; }),
       {"TERMINAL ERROR 13 from DF2S2H. The argument HCOEF = -Infinity" + tail}},
      {"BX NaN", with([&](Call& c) { c.bx = nan; }),
       {"TERMINAL ERROR 13 from DF2S2H. The argument BX = NaN" + tail}},
      {"BX inf", with([&](Call& c) { c.bx = inf; }),
       {"TERMINAL ERROR 13 from DF2S2H. The argument BX = Infinity" + tail}},
      // -inf fails the order of the bounds as well.
      {"AX -inf, BY NaN", with([&](Call& c) { c.ax = -inf, c.by = nan; }),
       {"TERMINAL ERROR 13 from DF2S2H. The argument AX = -Infinity" + tail,
        "TERMINAL ERROR 13 from DF2S2H. The argument BY = NaN" + tail}},
      {"BX -inf", with([&](Call& c) { c.bx = -inf; }),
       {"TERMINAL ERROR 9 from DF2S2H. The argument BX = -Infinity and AX = 0.000000000000000D+00. BX "
        "must be greater than AX.",
        "TERMINAL ERROR 13 from DF2S2H. The argument BX = -Infinity" + tail}},
      {"AY inf", with([&](Call& c) { c.ay = inf, c.by = inf; }),
       {"TERMINAL ERROR 10 from DF2S2H. The argument BY = Infinity and AY = Infinity. BY must be "
        "greater than AY.",
        "TERMINAL ERROR 13 from DF2S2H. The argument AY = Infinity" + tail,
        "TERMINAL ERROR 13 from DF2S2H. The argument BY = Infinity" + tail}},
      // Finite bounds whose difference overflows: both spacings infinite.
      {"spacing", with([](Call& c) { c.ax = -1.5e308, c.bx = 1.5e308, c.ay = -1.5e308, c.by = 1.5e308; }),
       {"TERMINAL ERROR 14 from DF2S2H. Grid spacing in the X direction is Infinity, and in the Y "
        "direction it is Infinity. Both must be finite numbers."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    F_CLEARZOLMERR();
    fps2h_test::reset_calls();
    const std::vector<double> u = run(c.call);
    EXPECT_EQ(fps2h_test::last_type(), 5);
    // "TERMINAL ERROR " is 15 characters long, so stoi starts at the code and stops at the blank
    // after it. The code kept is that of the last message: 13 for BX = -Infinity, not 9.
    EXPECT_EQ(zolm::n1rcd(1), std::stoi(c.want.back().substr(15)));
    EXPECT_TRUE(untouched(u));
    EXPECT_TRUE(no_host_calls());
    // The whole list is compared, which fixes the order and rules out extra messages.
    EXPECT_EQ(messages(), c.want);
  }
}

// Option 12 skips dF2S2H's name and checks (a spacing mismatch is solved
// with h); option 11 solves on the work grid as it stands: no host call,
// U not written, and a leading dimension below NX + 2 refused.
TEST_F(TransformsDfps2hMessages, SolverSwitches) {
  // A switch stays on from call to call, as the two runs of d below show, so it is set back to 0
  // once its calls are done.
  const auto set = [](int option, int value) {
    const int number = option;
    int v = value;
    zolm::iumag("KALO", 5, 2, 1, &number, &v);
  };
  Call c;
  // The same BY is refused with code 11 when the switch is off.
  c.by = 0.76;
  set(12, 1);
  std::vector<double> u = run(c);
  EXPECT_EQ(fps2h_test::last_type(), 0);
  EXPECT_FALSE(untouched(u));
  set(12, 0);

  set(11, 1);
  // A fresh Call brings BY back to 0.75, because the checks are active again.
  Call d;
  // NX + 2 = 11 is the smallest leading dimension accepted here.
  d.ldu = 11;
  // The solve above called both host functions, RHSFN alone 9 * 7 = 63 times, and no_host_calls()
  // would count those calls.
  fps2h_test::reset_calls();
  u = run(d);
  EXPECT_EQ(fps2h_test::last_type(), 0);
  EXPECT_TRUE(untouched(u));
  EXPECT_TRUE(no_host_calls());
  // One less than NX + 2, yet enough for an ordinary call with NX = 9, so the refusal comes from
  // the switch alone.
  d.ldu = 10;
  u = run(d);
  EXPECT_EQ(zolm::n1rcd(1), 12);
  EXPECT_EQ(messages().back(), "TERMINAL ERROR 12 from DF2S2H. The number of grid lines NX = 9 and the leading "
                               "dimension of U is LDU = 10. LDU cannot be less than NX+2.");
  set(11, 0);
}

}  // namespace

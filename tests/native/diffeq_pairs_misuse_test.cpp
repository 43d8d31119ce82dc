// Refused calls of divmrk: IDO out of range or out of order, N, storage,
// bad ends and values, and the catastrophic states of the suite, which hold
// until the next set-up.
#include <cmath>
#include <string>

#include "diffeq/pairs/mrk_suite.h"
#include "diffeq_pairs_fixture.h"

namespace mrk_test {
namespace {

using prk_test::decay;

class MrkMisuse : public MrkTest {
 protected:
  // Expects the last call to have posted (type, code) with this text and
  // to have called no host function.
  void refused(int ty, int c, const std::string& msg) {
    ended(ty, c);
    EXPECT_EQ(text(), msg);
    EXPECT_EQ(g_calls.count, 0);
  }
};

TEST_F(MrkMisuse, IdoOutOfRangeOrNoRunOpen) {
  // 0 and 7 are out of range; 2, 4, 5, 6 continue a run, and with none open
  // (never started, or ended with 3) they are refused alike, touching
  // nothing.
  for (int round = 0; round < 2; ++round) {
    if (round == 1) {
      y[0] = 1.0;
      start(decay);
      int32_t end = 3;
      call(end, decay);
      g_calls = prk_test::Calls{};
    }
    for (int32_t v : {0, 7, -1, 2, 4, 5, 6}) {
      y[0] = 7.0;
      t = 0.25;
      int32_t ido = v;
      call(ido, decay);
      EXPECT_EQ(ido, v);
      refused(5, 2, "The status indicator IDO = " + std::to_string(v) + ".  It must be in the range 1 to 6.");
      EXPECT_EQ(y[0], 7.0);
      EXPECT_EQ(t, 0.25);
      EXPECT_FALSE(zolm::mrk::mrk_state().arrays.held());
    }
  }
}

TEST_F(MrkMisuse, NumberOfEquations) {
  for (int32_t bad : {0, -4}) {
    n = bad;
    EXPECT_EQ(start(decay), 1);
    refused(5, 1, "The number of equations N = " + std::to_string(bad) + ".  It must be at least 1.");
    EXPECT_FALSE(zolm::mrk::mrk_state().arrays.held());
  }
  // A run sized for N = 1 refuses N = 2 later.
  n = 1;
  y[0] = 1.0;
  start(decay);
  g_calls = prk_test::Calls{};
  n = 2;
  tend = 2.0;
  int32_t ido = 2;
  call(ido, decay);
  refused(5, 3, "The number of equations N = 2 is changed from N = 1 of the call with IDO = 1.");
  EXPECT_EQ(t, 1.0);
  // N < 1 at a restart is the set-up's refusal (IDO unchanged, recorded as
  // catastrophic); a continuation with it, a change.
  for (int32_t v : {2, 4, 6}) {
    n = 0;
    call(ido = v, decay);
    EXPECT_EQ(ido, v);
    refused(5, 1, "The number of equations N = 0.  It must be at least 1.");
    EXPECT_EQ(zolm::mrk::mrk_state().states[zolm::mrk::kMrkSetup], zolm::mrk::kMrkCatastrophic);
  }
  call(ido = 5, decay);
  refused(5, 3, "The number of equations N = 0 is changed from N = 1 of the call with IDO = 1.");
  n = 1;
  call(ido = 5, decay);
  refused(5, 36, "I7MRK cannot be called since a catastrophic error has already been detected.");
  EXPECT_EQ(t, 1.0);
}

TEST_F(MrkMisuse, EveryStorageRequestCanFail) {
  // WORK, YMAX, RMSERR, THRES, PARAM: a refusal of any posts (5,2) naming N
  // and keeps none, so a later start obtains all five.
  n = 3;
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    zolm::frame::fail_work_request(k);
    EXPECT_EQ(start(decay), 1);
    refused(5, 2, "The required storage cannot be allocated.  The specified N may be too large, where N = 3.");
    EXPECT_FALSE(zolm::mrk::mrk_state().arrays.held());
  }
  zolm::frame::fail_work_request(0);
  y[0] = 1.0;
  EXPECT_EQ(start(decay), 2);
  ended(0, 0);
}

TEST_F(MrkMisuse, SecondStartLeavesTheRunIntact) {
  y[0] = 1.0;
  tend = 0.5;
  start(decay);
  const double y_half = y[0];
  g_calls = prk_test::Calls{};
  double y_other = 5.0;
  std::swap(y[0], y_other);
  EXPECT_EQ(start(decay), 1);
  refused(5, 2, "The required storage cannot be allocated.  The specified N may be too large, where N = 1.");
  // the run goes on from where it was
  std::swap(y[0], y_other);
  EXPECT_EQ(y[0], y_half);
  tend = 1.0;
  int32_t ido = 2;
  call(ido, decay);
  ended(0, 0);
  EXPECT_NEAR(y[0], std::exp(-1.0), 1e-9);
}

TEST_F(MrkMisuse, EndsTooClose) {
  // T = TEND, and T = 1.0E6 with TEND = T + 1.0E-8 (below HMIN, about
  // 1E-7 there): the set-up refuses, IDO stays 1, nothing integrated.
  struct Case {
    double t, tend;
    int code;
    std::string text;
  } cases[] = {
      {3.0, 3.0, 5, "T and TEND have been set so that T = TEND = 3.000000000000000D+00."},
      {1.0e6, 1.0e6 + 1.0e-8, 9, ""},
  };
  for (const Case& c : cases) {
    t = c.t;
    tend = c.tend;
    y[0] = 1.0;
    EXPECT_EQ(start(decay), 1);
    ended(5, c.code);
    EXPECT_EQ(g_calls.count, 0);
    if (!c.text.empty()) EXPECT_EQ(text(), c.text);
    EXPECT_EQ(t, c.t);
    int32_t end = 3;
    call(end, decay);
  }
  // HMIN = 10 DMACH(4) / (9/400) * 1.0E6, 9/400 the closest two nodes
  EXPECT_EQ(text(),
            "The values for T and TEND are not clearly distinguishable for the current method and "
            "precision. ABS(TEND-TSTART) = 1.001171767711639D-08, but should be at least "
            "9.868649107779271D-08.");
}

TEST_F(MrkMisuse, NonFiniteEnds) {
  // A NaN or infinite T or TEND has no distinguishable interval: (5,9).
  // Nor have finite ends whose distance overflows: with y = 0 (Y' = 0, so
  // nothing cuts the first step) its step size was infinite, and the run
  // halved it for ever.
  const double ends[][2] = {{kNaN, 1.0}, {0.0, kNaN}, {0.0, kInf}, {-kInf, 0.0}, {-1e308, 1e308}};
  for (const auto& e : ends) {
    t = e[0];
    tend = e[1];
    y[0] = 0.0;
    EXPECT_EQ(start(decay), 1);
    ended(5, 9);
    EXPECT_EQ(g_calls.count, 0);
    int32_t end = 3;
    call(end, decay);
  }
}

TEST_F(MrkMisuse, NonFiniteY) {
  // The step fails until its size is too small: (4,32), never a loop.
  for (double bad : {kNaN, kInf}) {
    y[0] = bad;
    t = 0.0;
    g_calls = prk_test::Calls{};
    start(decay);
    ended(4, 32);
    EXPECT_LT(g_calls.count, 20000);
    int32_t end = 3;
    call(end, decay);
  }
}

TEST_F(MrkMisuse, ContinueAfterTendIsCatastrophicUntilSetUp) {
  y[0] = 1.0;
  start(decay);
  g_calls = prk_test::Calls{};
  // IDO = 5 after the run reached the set-up's TEND: (5,14), recorded as
  // catastrophic, so the statistics after it post (5,36).
  int32_t ido = 5;
  call(ido, decay);
  EXPECT_EQ(ido, 2);
  refused(5, 36, "I7MRK cannot be called since a catastrophic error has already been detected.");
  const zolm::mrk::MrkState& s = zolm::mrk::mrk_state();
  EXPECT_EQ(s.states[zolm::mrk::kMrkInterval], zolm::mrk::kMrkCatastrophic);
  // Again: the interval integrator refuses with (5,10) and the state stays
  // catastrophic; whatever TEND is passed, nothing is integrated.
  for (double te : {1.0, 2.0, kNaN}) {
    tend = te;
    call(ido = 5, decay);
    refused(5, 36, "I7MRK cannot be called since a catastrophic error has already been detected.");
    EXPECT_EQ(s.states[zolm::mrk::kMrkInterval], zolm::mrk::kMrkCatastrophic);
    EXPECT_EQ(t, 1.0);
  }
  // A new set-up (IDO = 2) clears it.
  tend = 2.0;
  call(ido = 2, decay);
  ended(0, 0);
  EXPECT_NEAR(y[0], std::exp(-2.0), 1e-9);
}

TEST_F(MrkMisuse, ContinuationToABadTend) {
  // After a warning (the 50000 evaluations of a long oscillation), the
  // interval integrator must get a TEND after the point reached and not
  // beyond the set-up's: (5,15) for one behind, beyond or NaN, (5,16) for
  // one just beyond it, (5,17) for one too close to the point reached; each
  // is catastrophic, and through divmrk the statistics then post (5,36).
  n = 2;
  struct Case {
    double tend;
    int code;
    bool after_reached;  // tend is an offset from the point reached
  } cases[] = {{-1.0, 15, false},
               {4000.0, 15, false},
               {kNaN, 15, false},
               {3000.0 * (1.0 + 1e-14), 16, false},
               {1e-11, 17, true}};
  for (Case c : cases) {
    SCOPED_TRACE(c.code);
    zolm::mrk::mrk_state() = zolm::mrk::MrkState{};
    t = 0.0;
    tend = 3000.0;
    y[0] = 1.0;
    y[1] = 0.0;
    start(prk_test::oscillator);
    ended(3, 33);
    const double reached = t;
    if (c.after_reached) c.tend += reached;
    zolm::mrk::MrkState& s = zolm::mrk::mrk_state();
    {
      zolm::Routine guard("di2mrk");
      double tgot = t;
      int32_t flag = 0;
      const zolm::ode::OdeSystem sys = zolm::ode::host_system_unswitched(prk_test::oscillator);
      zolm::mrk::di4mrk(s, sys, c.tend, tgot, y, yp, s.arrays.get<1>(), flag);
      EXPECT_EQ(zolm::n1rty(0), 5);
      EXPECT_EQ(zolm::n1rcd(0), c.code);
      EXPECT_EQ(flag, zolm::mrk::kMrkCatastrophic);
    }
    if (c.code == 17) {
      // d = HRELMIN |TWANT|, HRELMIN = 10 DMACH(4) / (9/400)
      const std::string m = text();
      const std::string head =
          "A call has been made to subroutine I4MRK with a TWANT that does is not sufficiently "
          "different from the last value of TGOT (TSTART on the first call).  When using METHOD = 3, "
          "it must differ by at least ";
      ASSERT_EQ(m.rfind(head, 0), 0u) << m;
      std::string d = m.substr(head.size());
      d[d.find('D')] = 'E';
      const double want = 10.0 * 0x1p-52 / 0.0225 * c.tend;
      EXPECT_NEAR(std::stod(d), want, 1e-12 * want);
    }
    tend = c.tend;
    int32_t ido = 5;
    call(ido, prk_test::oscillator);
    ended(5, 36);
    EXPECT_EQ(t, reached);
  }
}

}  // namespace
}  // namespace mrk_test

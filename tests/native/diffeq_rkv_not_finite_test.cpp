// F_DIVPRK with a right-hand side that returns values that are not finite:
// such a trial step fails whatever the norm, the step is cut, and a run that
// cannot get past a point ends there with a fatal message, X and Y at the
// last accepted point.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "diffeq_rkv_fixture.h"

namespace {

using prk_test::PrkTest;

// y' = -y in every component; component `bad` (from 0) is `value` for
// x > `after`, or at call number `only` alone when it is set.
struct Poison {
  int bad = 0;
  double value = 0.0;
  double after = -1.0;
  int only = 0;
};
Poison g_poison;
int g_count = 0;

void ZOLM_CALL poisoned(const int32_t* n, const double* x, const double* y, double* f) {
  ++g_count;
  for (int i = 0; i < *n; ++i) f[i] = -y[i];
  const bool hit = g_poison.only ? g_count == g_poison.only : *x > g_poison.after;
  if (hit) f[g_poison.bad] = g_poison.value;
}

constexpr double kGuard = -123.0;
const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::nan("");

class PrkNotFinite : public PrkTest {
 protected:
  void SetUp() override {
    PrkTest::SetUp();
    x = 0.0;
    g_count = 0;
    for (double& v : y) v = kGuard;
    for (double& p : param) p = kGuard;
    for (int i = 0; i < 11; ++i) param[i] = 0.0;
  }
  void start_values() {
    for (int i = 0; i < neq; ++i) y[i] = 1.0 + i;
  }
  bool guards_kept() const {
    for (int i = neq; i < 8; ++i)
      if (y[i] != kGuard) return false;
    for (int i = 35; i < 50; ++i)
      if (param[i] != kGuard) return false;
    return true;
  }
};

// The step sizes that the run is cut to: HMIN = 10 DMACH(4) max(|X|, |XEND|)
// for the default HMIN and XEND = 1.
const std::string kHmin = "2.220446049250313D-15";

TEST_F(PrkNotFinite, NoTrialPastAPointEndsTheRunThere) {
  struct Case {
    const char* name;
    int neq, bad;
    double value, after;
    int inorm;
  };
  const Case cases[] = {
      {"NaN from the start", 1, 0, kNan, -1.0, 0},
      {"infinity from the start", 1, 0, kInf, -1.0, 0},
      {"-infinity, one of three", 3, 2, -kInf, -1.0, 1},
      {"NaN in one of three, norm 0", 3, 1, kNan, -1.0, 0},
      {"NaN in one of three, norm 1", 3, 1, kNan, -1.0, 1},
      {"NaN in one of three, norm 2", 3, 1, kNan, -1.0, 2},
      {"NaN in one of three, norm 3", 3, 0, kNan, -1.0, 3},
      {"NaN past 0.5", 1, 0, kNan, 0.5, 0},
      {"infinity past 0.5, norm 2", 2, 1, kInf, 0.5, 2},
      {"NaN past 0.5, norm 3", 3, 2, kNan, 0.5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    neq = c.neq;
    start_values();
    g_poison = {c.bad, c.value, c.after, 0};
    param[9] = c.inorm;
    const int32_t ido = start(poisoned);
    EXPECT_EQ(type(), 4);
    EXPECT_EQ(code(), 16);
    EXPECT_EQ(ido, 6);  // the last trial failed
    const std::string head = "The integration cannot go past X = ";
    const std::string tail = ".  The trial step of size H = " + kHmin +
                             " gives an error estimate or a solution that is not a finite number, "
                             "and H cannot be reduced further.";
    ASSERT_GE(text().size(), head.size() + tail.size());
    EXPECT_EQ(text().substr(0, head.size()), head);
    EXPECT_EQ(text().substr(text().size() - tail.size()), tail);
    if (c.after < 0.0) {
      // Not one step from the start: X and Y as the host gave them.
      EXPECT_EQ(x, 0.0);
      EXPECT_EQ(text(), head + "0.000000000000000D+00" + tail);
      for (int i = 0; i < neq; ++i) EXPECT_EQ(y[i], 1.0 + i);
      EXPECT_EQ(param[33], 0.0);
    } else {
      // The last accepted point: as close to 0.5 as the smallest step
      // allows, never past it, and the solution there.
      EXPECT_LE(x, 0.5);
      EXPECT_GT(x, 0.5 - 1e-13);
      for (int i = 0; i < neq; ++i) EXPECT_NEAR(y[i], (1.0 + i) * std::exp(-x), 1e-6);
    }
    EXPECT_TRUE(guards_kept());
    // The run ends as any run does.
    int32_t end = 3;
    call(end, poisoned);
    EXPECT_EQ(type(), 0);
  }
}

// A limit the run reaches first ends it with its own message.
TEST_F(PrkNotFinite, EvaluationLimitComesFirst) {
  neq = 2;
  start_values();
  g_poison = {0, kNan, -1.0, 0};
  param[4] = 100;
  start(poisoned);
  EXPECT_EQ(type(), 4);
  EXPECT_EQ(code(), 2);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y[0], 1.0);
  EXPECT_LE(g_count, 100);
  EXPECT_TRUE(guards_kept());
}

// With the trial steps shown to the host: every trial with a value that is
// not finite comes back with IDO = 6, X not advanced.  Each failure cuts
// the step by the largest factor: from the first trial of HMAX TOL^(1/6)
// (0.2 for TOL = 1e-6) every later trial is half the one before, and 0.2 /
// 2^k reaches HMIN = 2.22e-15 after 47 halvings.  After the host's last 6
// the solver has Y back as it was.
TEST_F(PrkNotFinite, TrialStepsShownToTheHostFailAndHalve) {
  for (double bad : {kInf, kNan}) {
    SCOPED_TRACE(bad);
    SetUp();
    neq = 1;
    start_values();
    g_poison = {0, bad, -1.0, 0};
    param[7] = 1;
    int32_t ido = 1;
    double last = 0.0;
    int trials = 0;
    call(ido, poisoned);
    while (type() == 0 && ido == 6) {
      const double h = param[30];
      if (trials == 0) EXPECT_NEAR(h, 0.2, 1e-15);
      if (trials > 0 && h > 2.3e-15) EXPECT_EQ(h, last / 2) << trials;
      EXPECT_EQ(x, 0.0);
      EXPECT_FALSE(std::isfinite(y[0]));
      last = h;
      ++trials;
      call(ido, poisoned);
    }
    EXPECT_EQ(trials, 48);
    EXPECT_EQ(type(), 4);
    EXPECT_EQ(code(), 16);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y[0], 1.0);
    EXPECT_TRUE(guards_kept());
  }
}

// TOL = infinity passes every finite estimate, but not a trial that is not
// finite.  With f NaN past 0.5, shown to the host: the first trial (the
// whole interval to XEND = 1) fails, the next is half of it and passes,
// landing on 0.5; from there each trial fails and is half the one before,
// down to HMIN, and the run ends at 0.5 with the solution there.
TEST_F(PrkNotFinite, InfiniteToleranceStillFailsSuchTrials) {
  neq = 1;
  start_values();
  tol = kInf;
  g_poison = {0, kNan, 0.5, 0};
  param[7] = 1;
  int32_t ido = 1;
  call(ido, poisoned);
  std::vector<double> failed;
  int passed = 0;
  while (type() == 0 && (ido == 5 || ido == 6)) {
    const double h = param[30];
    if (ido == 5) {
      ++passed;
      EXPECT_LE(x + h, 0.5);
      EXPECT_TRUE(std::isfinite(y[0]));
    } else {
      EXPECT_GT(x + h, 0.5);
    }
    if (ido == 6) failed.push_back(h);
    call(ido, poisoned);
  }
  EXPECT_EQ(passed, 1);
  ASSERT_GE(failed.size(), 3u);
  EXPECT_EQ(failed[0], 1.0);
  EXPECT_EQ(failed[1], 0.5);  // the first from 0.5: the rest of the interval
  for (size_t i = 2; i < failed.size(); ++i)
    EXPECT_EQ(failed[i], std::fmax(failed[i - 1] / 2, param[31])) << i;
  EXPECT_EQ(failed.back(), param[31]);
  EXPECT_EQ(type(), 4);
  EXPECT_EQ(code(), 16);
  EXPECT_EQ(x, 0.5);
  EXPECT_NEAR(y[0], std::exp(-0.5), 1e-4);
  EXPECT_TRUE(guards_kept());
}

// One value that is not finite, which a smaller step no longer meets: the
// trial fails, the retry passes, and the run reaches XEND with the solution.
TEST_F(PrkNotFinite, OneBadValueIsSteppedAround) {
  neq = 2;
  start_values();
  g_poison = {1, kNan, 0.0, 12};
  const int32_t ido = start(poisoned);
  EXPECT_EQ(type(), 0);
  EXPECT_EQ(ido, 2);
  EXPECT_EQ(x, 1.0);
  for (int i = 0; i < neq; ++i) EXPECT_NEAR(y[i], (1.0 + i) * std::exp(-1.0), 1e-6);
  EXPECT_TRUE(guards_kept());
}

}  // namespace

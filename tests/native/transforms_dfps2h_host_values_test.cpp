// F_DFPS2H with host functions that return values that are not finite: the
// solve runs and U is written, then a fatal message names the function, the
// value and the point of the first such value in the order of the calls.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frame/errors.h"
#include "transforms_dfps2h_fixture.h"

namespace {

using fps2h_test::current;
using Poison = fps2h_test::Current::Poison;

class Dfps2hHostValues : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    F_INITZOLM();
    current().exact = fps2h_test::trig(1.0, 1.0);
  }
  void TearDown() override {
    current().poison.clear();
    FrameTest::TearDown();
  }
};

// The mesh of every case: 9 by 7 nodes of spacing 1/8 on [0, 1] x [0, 3/4],
// LDU = 10, and a guard column after U.
constexpr int32_t kNx = 9, kNy = 7, kLdu = 10;
constexpr double kGuard = -99.0;

TEST_F(Dfps2hHostValues, FirstValueNotFiniteIsReportedAfterTheSolve) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  struct Case {
    const char* name;
    int32_t iorder;
    std::array<int32_t, 4> ibcty;
    std::vector<Poison> poison;
    std::string want;
  };
  const std::string tail =
      ", the first value of the host functions that is not a finite number. U holds the solution "
      "computed from the values returned.";
  const std::array<int32_t, 4> dir{1, 1, 1, 1}, mixed{1, 2, 2, 1};
  const Case cases[] = {
      {"RHSFN first call", 2, dir, {{0, 1, nan}},
       "FATAL ERROR 15 from DFPS2H. RHSFN returned NaN at x = 0.000000000000000D+00, y = "
       "0.000000000000000D+00" + tail},
      // Node (3, 4) is the 30th node in the order of the calls.
      {"RHSFN interior", 2, mixed, {{0, 30, inf}},
       "FATAL ERROR 15 from DFPS2H. RHSFN returned Infinity at x = 2.500000000000000D-01, y = "
       "3.750000000000000D-01" + tail},
      {"RHSFN last node", 4, dir, {{0, kNx * kNy, -inf}},
       "FATAL ERROR 15 from DFPS2H. RHSFN returned -Infinity at x = 1.000000000000000D+00, y = "
       "7.500000000000000D-01" + tail},
      // The last cell centre of the fourth order is the last RHSFN call.
      {"RHSFN last centre", 4, mixed, {{0, kNx * kNy + (kNx - 1) * (kNy - 1), nan}},
       "FATAL ERROR 15 from DFPS2H. RHSFN returned NaN at x = 9.375000000000000D-01, y = "
       "6.875000000000000D-01" + tail},
      {"BCFN first call", 2, dir, {{1, 1, nan}},
       "FATAL ERROR 16 from DFPS2H. BCFN returned NaN on side KSIDE = 1 at x = "
       "1.000000000000000D+00, y = 0.000000000000000D+00" + tail},
      {"BCFN Neumann side", 4, mixed, {{3, 4, -inf}},
       "FATAL ERROR 16 from DFPS2H. BCFN returned -Infinity on side KSIDE = 3 at x = "
       "0.000000000000000D+00, y = 3.750000000000000D-01" + tail},
      {"BCFN last call", 2, mixed, {{4, kNx, inf}},
       "FATAL ERROR 16 from DFPS2H. BCFN returned Infinity on side KSIDE = 4 at x = "
       "1.000000000000000D+00, y = 7.500000000000000D-01" + tail},
      // Several: the first in the order of the calls is named, RHSFN before
      // BCFN, side 2 before side 3.
      {"RHSFN before BCFN", 2, mixed, {{1, 1, nan}, {0, 40, inf}},
       "FATAL ERROR 15 from DFPS2H. RHSFN returned Infinity at x = 3.750000000000000D-01, y = "
       "5.000000000000000D-01" + tail},
      {"earlier RHSFN call", 4, dir, {{0, 40, nan}, {0, 12, -inf}},
       "FATAL ERROR 15 from DFPS2H. RHSFN returned -Infinity at x = 2.500000000000000D-01, y = "
       "1.250000000000000D-01" + tail},
      {"side 2 before side 3", 2, mixed, {{3, 1, nan}, {2, 9, inf}},
       "FATAL ERROR 16 from DFPS2H. BCFN returned Infinity on side KSIDE = 2 at x = "
       "1.000000000000000D+00, y = 0.000000000000000D+00" + tail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    F_CLEARZOLMERR();
    fps2h_test::reset_calls();
    current().poison = c.poison;
    current().ibcty = {c.ibcty[0], c.ibcty[1], c.ibcty[2], c.ibcty[3]};
    const double hcoef = 0.0, ax = 0.0, bx = 1.0, ay = 0.0, by = 0.75;
    std::vector<double> u(static_cast<size_t>(kLdu) * (kNy + 1), kGuard);
    F_DFPS2H(fps2h_test::rhs, fps2h_test::bc, &hcoef, &kNx, &kNy, &ax, &bx, &ay, &by, c.ibcty.data(),
             &c.iorder, u.data(), &kLdu);
    EXPECT_EQ(fps2h_test::last_type(), 4);
    EXPECT_EQ(zolm::n1rcd(1), std::stoi(c.want.substr(12)));
    const std::vector<std::string> m = frame_test::log_messages(log_lines());
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0], c.want);
    // Every host value was asked for, U written at every node, nothing
    // past NX in a column or past the last column.
    EXPECT_EQ(current().rhs_calls, kNx * kNy + (c.iorder == 4 ? (kNx - 1) * (kNy - 1) : 0));
    bool written = true, guarded = true;
    for (int j = 0; j <= kNy; ++j)
      for (int i = 0; i < kLdu; ++i) {
        const bool node = i < kNx && j < kNy;
        const double v = u[i + static_cast<size_t>(j) * kLdu];
        if (node && v == kGuard) written = false;
        if (!node && v != kGuard) guarded = false;
      }
    EXPECT_TRUE(written);
    EXPECT_TRUE(guarded);
  }
}

// The second order with Dirichlet data on every side, the host functions
// spoiled as poison says; U with LDU = 10.
std::vector<double> dirichlet_order2(const std::vector<Poison>& poison) {
  fps2h_test::reset_calls();
  current().ibcty = {1, 1, 1, 1};
  current().poison = poison;
  const double hcoef = 0.0, ax = 0.0, bx = 1.0, ay = 0.0, by = 0.75;
  const int32_t order = 2;
  const std::array<int32_t, 4> ibcty{1, 1, 1, 1};
  std::vector<double> u(static_cast<size_t>(kLdu) * kNy, kGuard);
  F_DFPS2H(fps2h_test::rhs, fps2h_test::bc, &hcoef, &kNx, &kNy, &ax, &bx, &ay, &by, ibcty.data(),
           &order, u.data(), &kLdu);
  return u;
}

// f at a Dirichlet corner is not used by the second order: the NaN there
// is reported all the same, U is finite at every node, and the corner holds
// the mean of its two sides' data, u(0, 0).
TEST_F(Dfps2hHostValues, UnusedValueIsReportedWithoutClaimingItReachedU) {
  const std::vector<double> u = dirichlet_order2({{0, 1, std::nan("")}});
  EXPECT_EQ(fps2h_test::last_type(), 4);
  EXPECT_EQ(zolm::n1rcd(1), 15);
  for (int j = 0; j < kNy; ++j)
    for (int i = 0; i < kNx; ++i) EXPECT_TRUE(std::isfinite(u[i + j * kLdu])) << i << " " << j;
  EXPECT_EQ(u[0], current().exact.u(0.0, 0.0));
  const std::vector<std::string> m = frame_test::log_messages(log_lines());
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0],
            "FATAL ERROR 15 from DFPS2H. RHSFN returned NaN at x = 0.000000000000000D+00, y = "
            "0.000000000000000D+00, the first value of the host functions that is not a finite "
            "number. U holds the solution computed from the values returned.");
}

// A NaN in f at an interior node reaches every unknown through the
// transforms; the message says so, and the next finite call is clean.
TEST_F(Dfps2hHostValues, InteriorNanSpreadsAndTheNextCallIsClean) {
  std::vector<double> u = dirichlet_order2({{0, 30, std::nan("")}});
  EXPECT_EQ(fps2h_test::last_type(), 4);
  for (int j = 1; j < kNy - 1; ++j)
    for (int i = 1; i < kNx - 1; ++i) EXPECT_TRUE(std::isnan(u[i + j * kLdu])) << i << " " << j;
  u = dirichlet_order2({});
  EXPECT_EQ(fps2h_test::last_type(), 0);
  for (int j = 0; j < kNy; ++j)
    for (int i = 0; i < kNx; ++i) EXPECT_TRUE(std::isfinite(u[i + j * kLdu]));
}

}  // namespace

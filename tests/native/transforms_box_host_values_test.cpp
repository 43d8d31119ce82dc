// F_DFPS3H with host functions that return values that are not finite: the
// solve runs and U is written, then a fatal message names the function, the
// value and the point of the first such value in the order of the calls.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frame/errors.h"
#include "transforms_box_fixture.h"

namespace {

using namespace box_test;

std::string d(double v) {
  // The few coordinates of these cases, as the message writes them.
  if (v == 0.0) return "0.000000000000000D+00";
  if (v == 1.0) return "1.000000000000000D+00";
  if (v == 0.5) return "5.000000000000000D-01";
  if (v == 0.125) return "1.250000000000000D-01";
  if (v == 0.9375) return "9.375000000000000D-01";
  return "?";
}

TEST_F(BoxSolver, FirstHostValueNotFiniteIsReportedAfterTheSolve) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  struct Case {
    const char* name;
    int32_t iorder;
    bool neumann_z;
    std::vector<HostState::Poison> poison;
    int kside;  // 0: RHSFN
    const char* value;
    double x, y, z;
  };
  // 9 nodes a side on the unit cube: 729 nodes, 512 cell centres, 81
  // nodes on a side.
  const Case cases[] = {
      {"RHSFN first call", 2, false, {{0, 1, nan}}, 0, "NaN", 0.0, 0.0, 0.0},
      {"RHSFN last node", 2, true, {{0, 729, inf}}, 0, "Infinity", 1.0, 1.0, 1.0},
      {"RHSFN last centre", 4, false, {{0, 729 + 512, -inf}}, 0, "-Infinity", 0.9375, 0.9375, 0.9375},
      {"BCFN first call", 2, false, {{2, 1, nan}}, 2, "NaN", 0.0, 0.0, 0.0},
      {"BCFN last call", 4, false, {{6, 81, inf}}, 6, "Infinity", 1.0, 1.0, 0.0},
      // Sides are called in the order 2, 4, 3, 1, 5, 6.
      {"side 3 before side 1", 2, false, {{1, 1, nan}, {3, 5, -inf}}, 3, "-Infinity", 0.0, 0.5, 0.0},
      {"RHSFN before BCFN", 4, true, {{2, 1, nan}, {0, 693, nan}}, 0, "NaN", 1.0, 0.5, 1.0},
      {"Neumann side 5", 2, true, {{5, 10, nan}}, 5, "NaN", 0.0, 0.125, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    F_CLEARZOLMERR();
    Problem p;
    p.exact = product(wave_factor(1, 0), wave_factor(1, 0.5), wave_factor(1, 1.0));
    p.iorder = c.iorder;
    if (c.neumann_z) p.ibcty[4] = p.ibcty[5] = N;
    host() = HostState{};
    host().p = &p;
    host().poison = c.poison;
    // U with LDU = 10 and MDU = 10 over 10 planes: one guard row, column
    // and plane around the 9 x 9 x 9 nodes.
    const int32_t n = 9, ld = 10;
    const double lo = 0.0, hi = 1.0;
    std::vector<double> u(static_cast<size_t>(ld) * ld * ld, -7.0);
    F_DFPS3H(rhsfn, bcfn, &p.hcoef, &n, &n, &n, &lo, &hi, &lo, &hi, &lo, &hi, p.ibcty.data(),
             &p.iorder, u.data(), &ld, &ld);
    const int32_t last = 1;
    EXPECT_EQ(FC_IERCD(&last), 4);
    EXPECT_EQ(zolm::n1rcd(1), c.kside == 0 ? 19 : 20);
    const std::string who = c.kside == 0 ? "FATAL ERROR 19 from DFPS3H. RHSFN returned "
                                         : "FATAL ERROR 20 from DFPS3H. BCFN returned ";
    const std::string side = c.kside == 0 ? "" : " on side KSIDE = " + std::to_string(c.kside);
    const std::vector<std::string> m = messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0], who + c.value + side + " at x = " + d(c.x) + ", y = " + d(c.y) + ", z = " +
                        d(c.z) +
                        ", the first value of the host functions that is not a finite number. U "
                        "holds the solution computed from the values returned.");
    bool written = true, guarded = true;
    for (int k = 0; k < ld; ++k)
      for (int j = 0; j < ld; ++j)
        for (int i = 0; i < ld; ++i) {
          const bool node = i < n && j < n && k < n;
          const double v = u[i + ld * (j + static_cast<size_t>(ld) * k)];
          if (node && v == -7.0) written = false;
          if (!node && v != -7.0) guarded = false;
        }
    EXPECT_TRUE(written);
    EXPECT_TRUE(guarded);
  }
}

}  // namespace

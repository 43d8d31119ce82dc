// Refused calls of the box solver: every argument check with its message,
// U untouched and no host function called; the storage message; NaN from a
// host function; which host calls a solve makes, in which order.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/errors.h"
#include "frame/workspace.h"
#include "transforms/poisson/box.h"
#include "transforms_box_fixture.h"

namespace {

using namespace box_test;

// The 17 arguments of a call, valid until a case changes them.
struct Args {
  double hcoef = 0.0;
  int32_t nx = 6, ny = 6, nz = 6;
  double ax = 0, bx = 1, ay = 0, by = 1, az = 0, bz = 1;
  std::array<int32_t, 6> ibcty{D, D, D, D, D, D};
  int32_t iorder = 2, ldu = 6, mdu = 6;
};

class BoxChecks : public BoxSolver {
 protected:
  // Calls the export (or DF2S3H itself, with work arrays of the right
  // size) and returns the messages the call logged.
  std::vector<std::string> refuse(const Args& a, bool inner = false) {
    F_CLEARZOLMERR();
    problem_.exact = product(wave_factor(1, 0), wave_factor(1, 0), wave_factor(1, 0));
    problem_.ibcty = a.ibcty;
    host() = HostState{};
    host().p = &problem_;
    u_.assign(8 * 8 * 8, -7.0);
    if (inner) {
      std::vector<double> wgrid(1000), waux(5000);
      zolm::poisson::box::df2s3h(rhsfn, bcfn, a.hcoef, a.nx, a.ny, a.nz, a.ax, a.bx, a.ay, a.by, a.az,
                             a.bz, a.ibcty.data(), a.iorder, u_.data(), a.ldu, a.mdu,
                             wgrid.data(), waux.data());
    } else {
      F_DFPS3H(rhsfn, bcfn, &a.hcoef, &a.nx, &a.ny, &a.nz, &a.ax, &a.bx, &a.ay, &a.by, &a.az,
               &a.bz, a.ibcty.data(), &a.iorder, u_.data(), &a.ldu, &a.mdu);
    }
    EXPECT_EQ(host().rhs_calls + host().bc_calls, 0);
    EXPECT_EQ(u_, std::vector<double>(8 * 8 * 8, -7.0));
    return messages();
  }
  Problem problem_;
  std::vector<double> u_;
};

std::string from(const char* routine, int code, const std::string& text) {
  return "TERMINAL ERROR " + std::to_string(code) + " from " + routine + ". " + text;
}

TEST_F(BoxChecks, EachRefusedArgumentIsReportedWithItsMessage) {
  struct Case {
    const char* name;
    std::function<void(Args&)> change;
    std::vector<std::string> want;
    bool inner = false;
  };
  const std::string pair_tail =
      ". If used, periodic boundary conditions must be specified on opposite sides of the domain.";
  const Case cases[] = {
      {"NX 3", [](Args& a) { a.nx = 3; },
       {from("DFPS3H", 1, "The number of grid lines NX = 3. It must be at least 4.")}},
      {"all four sizes",
       [](Args& a) { a.nx = 0, a.ny = 3, a.nz = -2, a.iorder = 3; },
       {from("DFPS3H", 1, "The number of grid lines NX = 0. It must be at least 4."),
        from("DFPS3H", 2, "The number of grid lines NY = 3. It must be at least 4."),
        from("DFPS3H", 3, "The number of grid lines NZ = -2. It must be at least 4."),
        from("DFPS3H", 4, "The order of accuracy IORDER = 3. It must be either 2 or 4.")}},
      {"NZ 3 inside", [](Args& a) { a.nz = 3, a.iorder = 1; },
       {from("DF2S3H", 3, "The number of grid lines NZ = 3. It must be at least 4."),
        from("DF2S3H", 4, "The order of accuracy IORDER = 1. It must be either 2 or 4.")},
       true},
      {"LDU and MDU", [](Args& a) { a.ldu = 5, a.mdu = 4; },
       {from("DF2S3H", 6,
             "The number of grid lines NX = 6 and the leading dimension of U is LDU = 5. LDU "
             "cannot be less than NX."),
        from("DF2S3H", 7,
             "The number of grid lines NY = 6 and the middle dimension of U is MDU = 4. MDU "
             "cannot be less than NY.")}},
      {"IBCTY(1) 0", [](Args& a) { a.ibcty[0] = 0; },
       {from("DF2S3H", 8, "The boundary condition type IBCTY(1) = 0. It must be either 1, 2, or 3.")}},
      {"one periodic x side", [](Args& a) { a.ibcty[0] = P; },
       {from("DF2S3H", 9, "The argument IBCTY(1) = 3 and IBCTY(3) = 1" + pair_tail)}},
      {"one periodic y side", [](Args& a) { a.ibcty[3] = P; },
       {from("DF2S3H", 10, "The argument IBCTY(2) = 1 and IBCTY(4) = 3" + pair_tail)}},
      {"type 4 beside a periodic z side", [](Args& a) { a.ibcty[4] = 4, a.ibcty[5] = P; },
       {from("DF2S3H", 8, "The boundary condition type IBCTY(5) = 4. It must be either 1, 2, or 3."),
        from("DF2S3H", 11, "The argument IBCTY(5) = 4 and IBCTY(6) = 3" + pair_tail)}},
      {"BX = AX", [](Args& a) { a.bx = 0; },
       {from("DF2S3H", 12,
             "The argument BX = 0.000000000000000D+00 and AX = 0.000000000000000D+00. BX must be "
             "greater than AX.")}},
      {"BY < AY, BZ < AZ", [](Args& a) { a.by = -1, a.bz = -2; },
       {from("DF2S3H", 13,
             "The argument BY = -1.000000000000000D+00 and AY = 0.000000000000000D+00. BY must be "
             "greater than AY."),
        from("DF2S3H", 14,
             "The argument BZ = -2.000000000000000D+00 and AZ = 0.000000000000000D+00. BZ must be "
             "greater than AZ.")}},
      {"y spacing", [](Args& a) { a.by = 1.25, a.bz = 3; },
       {from("DF2S3H", 15,
             "Grid spacing in the X direction is 2.000000000000000D-01, and in the Y direction it "
             "is 2.500000000000000D-01. The problem must be set up so that these are equal.")}},
      // Values the comparisons let through: each that is not finite, with
      // its name, in the order of the arguments.
      {"HCOEF NaN", [](Args& a) { a.hcoef = std::nan(""); },
       {from("DF2S3H", 17, "The argument HCOEF = NaN. It must be a finite number.")}},
      {"BX inf, AZ NaN",
       [](Args& a) { a.bx = HUGE_VAL, a.az = std::nan(""); },
       {from("DF2S3H", 17, "The argument BX = Infinity. It must be a finite number."),
        from("DF2S3H", 17, "The argument AZ = NaN. It must be a finite number.")}},
      {"AY -inf, BZ -inf", [](Args& a) { a.ay = -HUGE_VAL, a.bz = -HUGE_VAL; },
       {from("DF2S3H", 14,
             "The argument BZ = -Infinity and AZ = 0.000000000000000D+00. BZ must be greater than "
             "AZ."),
        from("DF2S3H", 17, "The argument AY = -Infinity. It must be a finite number."),
        from("DF2S3H", 17, "The argument BZ = -Infinity. It must be a finite number.")}},
      {"NaN inside", [](Args& a) { a.by = std::nan(""); },
       {from("DF2S3H", 17, "The argument BY = NaN. It must be a finite number.")}, true},
      // Finite bounds whose difference overflows in z.
      {"z spacing infinite", [](Args& a) { a.az = -1.5e308, a.bz = 1.5e308; },
       {from("DF2S3H", 18,
             "Grid spacing in the X direction is 2.000000000000000D-01, in the Y direction "
             "2.000000000000000D-01 and in the Z direction Infinity. Each must be a finite "
             "number.")}},
      {"z spacing", [](Args& a) { a.by = std::nextafter(1.0, 2.0), a.bz = 1.0000001; },
       {from("DF2S3H", 16,
             "Grid spacing in the X direction is 2.000000000000000D-01, and in the Z direction it "
             "is 2.000000200000000D-01. The problem must be set up so that these are equal.")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Args a;
    c.change(a);
    const std::vector<std::string> got = refuse(a, c.inner);
    const int32_t last = 1;
    EXPECT_EQ(FC_IERCD(&last), 5);
    EXPECT_EQ(zolm::n1rcd(1), std::stoi(c.want.back().substr(15)));
    ASSERT_EQ(got.size(), c.want.size()) << (got.empty() ? "" : got[0]);
    for (size_t m = 0; m < got.size(); ++m) EXPECT_EQ(got[m], c.want[m]);
  }
}

// Either work array refused: code 5 of DFPS3H with the sizes it was based on.
TEST_F(BoxChecks, RefusedStorageIsReportedWithTheSizes) {
  for (int nth : {1, 2}) {
    SCOPED_TRACE(nth);
    Args a;
    a.nx = 7, a.ny = 5, a.nz = 9, a.iorder = 4;
    zolm::frame::fail_work_request(nth);
    const std::vector<std::string> got = refuse(a);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], from("DFPS3H", 5,
                           "The required storage cannot be allocated. Workspace allocation based "
                           "on NX = 7, NY = 5, NZ = 9, and IORDER = 4."));
  }
}

// NaN from a host function reaches U as NaN, and is reported after the
// solve with the first node where it came back.
TEST_F(BoxSolver, NanFromAHostFunctionGivesNanInU) {
  for (int32_t order : {2, 4}) {
    Problem p;
    p.exact = product(wave_factor(1, 0), growth_factor(1), wave_factor(2, 1));
    p.ibcty = {N, P, N, P, N, N};
    p.iorder = order;
    HostState setup;
    setup.nan_rhs = true;
    const Result r = solve(p, false, setup);
    EXPECT_TRUE(std::all_of(r.u.begin(), r.u.end(), [](double v) { return std::isnan(v); }));
    const int32_t last = 1;
    EXPECT_EQ(FC_IERCD(&last), 4);
    EXPECT_EQ(zolm::n1rcd(1), 19);
    EXPECT_EQ(messages().back(),
              "FATAL ERROR 19 from DFPS3H. RHSFN returned NaN at x = 0.000000000000000D+00, y = "
              "0.000000000000000D+00, z = 0.000000000000000D+00, the first value of the host "
              "functions that is not a finite number. U holds the solution computed from the "
              "values returned.");
  }
}

// RHSFN at every node (and cell centre for order 4); BCFN at every node of
// every side that is not periodic, sides in the order 2, 4, 3, 1, 5, 6.
TEST_F(BoxSolver, HostFunctionsAreCalledOncePerNodeOfEachSide) {
  Problem p;
  p.exact = product(wave_factor(1, 0), growth_factor(1), wave_factor(2, 1));
  p.ibcty = {N, D, N, D, P, P};
  p.n[0] = 5, p.n[1] = 6, p.n[2] = 7;
  for (int32_t order : {2, 4}) {
    p.iorder = order;
    solve(p);
    EXPECT_EQ(host().rhs_calls, 5 * 6 * 7 + (order == 4 ? 4 * 5 * 6 : 0));
    std::vector<int> want;
    for (int s : {2, 4}) want.insert(want.end(), 5 * 7, s);
    for (int s : {3, 1}) want.insert(want.end(), 6 * 7, s);
    EXPECT_EQ(host().sides, want);
  }
}

// Every coordinate handed to a host function is the lower bound plus a
// count of steps h (cell centres: the lower bound plus h/2, then the
// steps); on a side the fixed coordinate is the bound itself.  Calls in the
// order: RHSFN at the nodes (z outer, x inner), at the cell centres, then
// BCFN on the sides 2, 4, 3, 1, 5, 6, the first in-side index fastest.
TEST_F(BoxSolver, HostFunctionsSeeTheMeshCoordinatesInOrder) {
  Problem p;
  p.exact = product(wave_factor(1, 0), growth_factor(1), wave_factor(2, 1));
  p.ibcty = {D, N, N, D, D, N};
  p.lo[0] = 0.1, p.lo[1] = -0.7, p.lo[2] = 0.35;
  p.h = 0.1;
  p.n[0] = 4, p.n[1] = 5, p.n[2] = 6;
  p.iorder = 4;
  HostState setup;
  setup.keep_calls = true;
  solve(p, false, setup);
  const double lo[3] = {p.lo[0], p.lo[1], p.lo[2]};
  double hi[3];
  for (int d = 0; d < 3; ++d) hi[d] = lo[d] + (p.n[d] - 1) * p.h;
  const double h = (hi[0] - lo[0]) / (p.n[0] - 1);
  // The bounds here are not reached by stepping: a solver that formed the
  // fixed coordinate as lower + (N-1) h would pass other values.
  EXPECT_NE(lo[1] + (p.n[1] - 1) * h, hi[1]);
  EXPECT_NE(lo[2] + (p.n[2] - 1) * h, hi[2]);

  std::vector<std::array<double, 4>> want;
  for (double half : {0.0, 0.5}) {
    const int cells = half == 0.0 ? 0 : 1;
    for (int k = 0; k < p.n[2] - cells; ++k)
      for (int j = 0; j < p.n[1] - cells; ++j)
        for (int i = 0; i < p.n[0] - cells; ++i)
          want.push_back({0.0, lo[0] + half * h + i * h, lo[1] + half * h + j * h,
                          lo[2] + half * h + k * h});
  }
  // Side: its normal axis, the bound, and the in-side axes (fastest first).
  struct Side {
    int kside, axis;
    double bound;
    int a, b;
  };
  const Side sides[6] = {{2, 1, lo[1], 0, 2}, {4, 1, hi[1], 0, 2}, {3, 0, lo[0], 1, 2},
                         {1, 0, hi[0], 1, 2}, {5, 2, hi[2], 0, 1}, {6, 2, lo[2], 0, 1}};
  for (const Side& s : sides)
    for (int nb = 0; nb < p.n[s.b]; ++nb)
      for (int na = 0; na < p.n[s.a]; ++na) {
        std::array<double, 4> c;
        c[0] = s.kside;
        c[1 + s.axis] = s.bound;
        c[1 + s.a] = lo[s.a] + na * h;
        c[1 + s.b] = lo[s.b] + nb * h;
        want.push_back(c);
      }
  const auto& got = host().calls;
  ASSERT_EQ(got.size(), want.size());
  for (size_t m = 0; m < want.size(); ++m) {
    SCOPED_TRACE(m);
    ASSERT_EQ(got[m][0], want[m][0]);
    EXPECT_EQ(got[m][1], want[m][1]);
    EXPECT_EQ(got[m][2], want[m][2]);
    EXPECT_EQ(got[m][3], want[m][3]);
  }
}

}  // namespace

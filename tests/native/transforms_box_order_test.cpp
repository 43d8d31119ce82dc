// Orders of the box solver: manufactured solutions for every class of
// boundary types on the six faces, HCOEF zero and non-zero, on a box of
// sides 1, 0.75 and 1.25 (h = 1/12, 1/24, 1/48: mesh lines 13 x 10 x 16 up to
// 49 x 37 x 61, transform lengths such as 11, 23, 17, 29 and 47 with
// awkward factors).  The error at the nodes must fall by about 4 (second
// order) and 16 (fourth order) per halving of h.
#include <cstdio>
#include <string>

#include "transforms_box_fixture.h"

namespace {

using namespace box_test;

constexpr double kLen[3] = {1.0, 0.75, 1.25};

struct Class {
  const char* name;
  std::array<int32_t, 6> ibcty;  // sides 1 x = BX, 2 y = AY, 3 x = AX, 4 y = BY, 5 z = BZ, 6 z = AZ
  double hcoef;
};

// Factor of axis d: periodic where the pair is, else a wave (x, z) or a
// growth (y).
Factor factor(const Class& c, int d) {
  const int upper[3] = {0, 3, 4};
  if (c.ibcty[upper[d]] == P) return periodic_factor(0.0, kLen[d]);
  if (d == 0) return wave_factor(1.3, 0.2);
  if (d == 1) return growth_factor(0.7);
  return wave_factor(2.1, -0.4);
}

bool singular(const Class& c) {
  for (int32_t t : c.ibcty)
    if (t == D) return false;
  return c.hcoef == 0.0;
}

const Class kClasses[] = {
    {"all Dirichlet", {D, D, D, D, D, D}, 0.0},
    {"all Dirichlet, Helmholtz", {D, D, D, D, D, D}, -3.0},
    {"all Neumann, mean fixed", {N, N, N, N, N, N}, 0.0},
    {"all Neumann, Helmholtz", {N, N, N, N, N, N}, 2.5},
    {"x periodic, y Dirichlet, z Neumann", {P, D, P, D, N, N}, 1.0},
    {"y and z periodic, x Neumann, mean fixed", {N, P, N, P, P, P}, 0.0},
    {"all periodic, Helmholtz", {P, P, P, P, P, P}, -1.5},
    {"all periodic, mean fixed", {P, P, P, P, P, P}, 0.0},
    {"mixed Dirichlet and Neumann in every pair", {N, N, D, D, D, N}, 0.7},
    {"mixed, z periodic", {D, N, N, D, P, P}, 0.0},
};

TEST_F(BoxSolver, ErrorFallsWithTheOrderInEveryClass) {
  for (int32_t order : {2, 4}) {
    for (const Class& c : kClasses) {
      SCOPED_TRACE(std::string(c.name) + ", order " + std::to_string(order));
      Problem p;
      p.exact = product(factor(c, 0), factor(c, 1), factor(c, 2));
      p.ibcty = c.ibcty;
      p.hcoef = c.hcoef;
      p.iorder = order;
      double err[3];
      for (int r = 0; r < 3; ++r) {
        const int m = 12 << r;
        p.h = 1.0 / m;
        for (int d = 0; d < 3; ++d) p.n[d] = int32_t(kLen[d] * m + 0.5) + 1;
        err[r] = solve(p, singular(c)).max_error;
        const int32_t last = 1;
        ASSERT_EQ(FC_IERCD(&last), 0);
      }
      const double r1 = err[0] / err[1], r2 = err[1] / err[2];
      std::printf("  order %d  %-44s %.3e %.3e %.3e  ratios %5.2f %5.2f\n", order, c.name, err[0],
                  err[1], err[2], r1, r2);
      if (order == 2) {
        EXPECT_GT(r2, 3.5);
        EXPECT_LT(r2, 4.6);
      } else {
        EXPECT_GT(r2, 13.0);
        EXPECT_LT(r2, 20.0);
      }
    }
  }
}

}  // namespace

// The second-order box solve against an independent oracle: the 19-point
// system assembled node by node with the neighbour rules written out
// (Dirichlet nodes known, a neighbour beyond a Neumann side mirrored, one
// beyond a periodic side wrapped) and solved densely in long double.  Data
// without structure (f and the Dirichlet values from a hash of the
// coordinates, zero Neumann data) so that nothing but the system itself
// makes the two agree; every kind of z side and x/y sides of every kind
// meeting Dirichlet z planes.  The folding of indices and the long-double
// elimination are those of the plane solver's oracle.
#include <cmath>
#include <string>
#include <vector>

#include "transforms_box_fixture.h"
#include "transforms_nine_point.h"

namespace {

using namespace box_test;
using ninept::fold;
using ninept::LD;

double noise(double x, double y, double z, double seed) {
  const double s = std::sin(12.9898 * x + 78.233 * y + 37.719 * z + seed) * 43758.5453;
  return s - std::floor(s) - 0.5;
}

TEST_F(BoxSolver, SecondOrderSolvesTheNineteenPointSystem) {
  struct Class {
    std::array<int32_t, 6> ibcty;
    double hcoef;
  };
  const Class classes[] = {
      {{D, D, D, D, D, D}, 0.0},  {{N, N, N, N, D, D}, 0.0},  {{P, P, P, P, D, N}, 0.0},
      {{N, P, N, P, N, D}, 0.0},  {{D, N, N, D, P, P}, 0.0},  {{N, N, N, N, N, N}, 0.9},
      {{P, P, P, P, P, P}, -0.8}, {{D, N, N, D, N, N}, -1.3}, {{P, D, P, N, P, P}, 0.4},
  };
  for (const Class& c : classes) {
    std::string name;
    for (int32_t t : c.ibcty) name += std::to_string(t);
    SCOPED_TRACE("IBCTY " + name);
    Problem p;
    p.ibcty = c.ibcty;
    p.hcoef = c.hcoef;
    p.h = 0.25;
    p.n[0] = 5, p.n[1] = 6, p.n[2] = 4;
    const double hc = c.hcoef;
    p.exact.u = [](double x, double y, double z) { return noise(x, y, z, 0.0); };
    p.exact.lap = [hc](double x, double y, double z) {
      return noise(x, y, z, 1.0) - hc * noise(x, y, z, 0.0);  // f = noise 1
    };
    p.exact.grad = [](int, double, double, double) { return 0.0; };
    const Result r = solve(p);

    // Sides by axis: lower 3, 2, 6 and upper 1, 4, 5.
    const int lo[3] = {c.ibcty[2], c.ibcty[1], c.ibcty[5]};
    const int hi[3] = {c.ibcty[0], c.ibcty[3], c.ibcty[4]};
    const auto unknown = [&](int d, int k) {
      return !((k == 1 && lo[d] == D) || (k == p.n[d] && hi[d] != N));
    };
    std::vector<int> index(size_t(p.n[0]) * p.n[1] * p.n[2], -1);
    const auto flat = [&](int i, int j, int k) { return (i - 1) + p.n[0] * ((j - 1) + p.n[1] * (k - 1)); };
    int nu = 0;
    for (int k = 1; k <= p.n[2]; ++k)
      for (int j = 1; j <= p.n[1]; ++j)
        for (int i = 1; i <= p.n[0]; ++i)
          if (unknown(0, i) && unknown(1, j) && unknown(2, k)) index[flat(i, j, k)] = nu++;
    ninept::System sys;
    sys.n = nu;
    sys.a.assign(size_t(nu) * nu, 0.0L);
    sys.b.assign(nu, 0.0L);
    std::vector<LD>& a = sys.a;
    std::vector<LD>& b = sys.b;
    const LD h2 = 6.0L * p.h * p.h;
    const LD weight[3] = {h2 * c.hcoef - 24.0L, 2.0L, 1.0L};  // node, face, edge neighbours
    for (int k = 1; k <= p.n[2]; ++k)
      for (int j = 1; j <= p.n[1]; ++j)
        for (int i = 1; i <= p.n[0]; ++i) {
          const int row = index[flat(i, j, k)];
          if (row < 0) continue;
          b[row] = h2 * noise(coord(p, 0, i), coord(p, 1, j), coord(p, 2, k), 1.0);
          for (int dk = -1; dk <= 1; ++dk)
            for (int dj = -1; dj <= 1; ++dj)
              for (int di = -1; di <= 1; ++di) {
                const int dist = std::abs(di) + std::abs(dj) + std::abs(dk);
                if (dist == 3) continue;  // SCORN = 0
                const int q[3] = {fold(i + di, p.n[0], lo[0], hi[0]),
                                  fold(j + dj, p.n[1], lo[1], hi[1]),
                                  fold(k + dk, p.n[2], lo[2], hi[2])};
                const int col = index[flat(q[0], q[1], q[2])];
                if (col >= 0) {
                  a[size_t(row) * nu + col] += weight[dist];
                } else {
                  // A Dirichlet node.  Within a plane the index N of a periodic x
                  // or y direction is read where it is (its own data, which
                  // agree with those at 1 for periodic data); a periodic z
                  // neighbour at N is plane 1.
                  const int e[3] = {i + di, j + dj, k + dk};
                  double x[3];
                  for (int d = 0; d < 3; ++d)
                    x[d] = coord(p, d, d < 2 && e[d] == p.n[d] ? e[d] : q[d]);
                  b[row] -= weight[dist] * noise(x[0], x[1], x[2], 0.0);
                }
              }
        }
    const std::vector<LD> want = ninept::gauss(sys);
    double err = 0.0, size = 0.0;
    for (int k = 1; k <= p.n[2]; ++k)
      for (int j = 1; j <= p.n[1]; ++j)
        for (int i = 1; i <= p.n[0]; ++i) {
          const int m = index[flat(i, j, k)];
          const int q = flat(fold(i, p.n[0], lo[0], hi[0]), fold(j, p.n[1], lo[1], hi[1]),
                             fold(k, p.n[2], lo[2], hi[2]));
          const double got = r.u[flat(i, j, k)];
          if (m >= 0) {
            err = std::max(err, std::fabs(got - double(want[m])));
            size = std::max(size, std::fabs(double(want[m])));
          } else if (q != flat(i, j, k)) {  // a periodic copy of the node q
            EXPECT_EQ(got, r.u[q]);
          } else {
            EXPECT_EQ(got, noise(coord(p, 0, i), coord(p, 1, j), coord(p, 2, k), 0.0));
          }
        }
    EXPECT_LT(err, 1e-13 * size) << err << " of " << size;
  }
}

}  // namespace

// The banded factorisation and solve keep a narrow band's active rows in
// registers: their results must be the bits of the plain column-by-column
// loops (a daxpy per column) at every width, at both ends of the band, with
// exact zeros that skip columns, zero pivots and exchanges outside the band.
#include <bit>
#include <cstdint>

#include "linsys/kernels.h"
#include "linsys/lu.h"
#include "linsys_support.h"

namespace {

// The factor's storage: F(i, j) with NL + NU upper codiagonals, 1-based.
struct Factor {
  int n, nl, nu, ld;
  Matrix f;
  double at(int i, int j) const { return f[(nl + nu + i - j) + static_cast<size_t>(j - 1) * ld]; }
};

// IPATH 1 of the band solve written as the column loop, for reference.
std::vector<double> column_loop_solve(const Factor& F, const std::vector<int>& ipvt,
                                      std::vector<double> x) {
  const int n = F.n, w = F.nl + F.nu;
  if (F.nl > 0) {
    for (int k = 1; k <= n - 1; ++k) {
      const int l = ipvt[k - 1];
      const double t = x[l - 1];
      if (l != k) std::swap(x[l - 1], x[k - 1]);
      if (t == 0.0) continue;
      for (int i = k + 1; i <= std::min(n, k + F.nl); ++i) x[i - 1] = t * F.at(i, k) + x[i - 1];
    }
  }
  for (int j = n; j >= 1; --j) {
    if (x[j - 1] == 0.0) continue;
    x[j - 1] = x[j - 1] / F.at(j, j);
    const double t = -x[j - 1];
    if (t == 0.0) continue;
    for (int i = std::max(1, j - w); i < j; ++i) x[i - 1] = t * F.at(i, j) + x[i - 1];
  }
  return x;
}

// dL2TRB written as the column loop, for reference: F holds A in rows NL + 1
// on and is factored in place.
void column_loop_factor(Factor& F, std::vector<int>& ipvt) {
  const int n = F.n, nl = F.nl, nu = F.nu;
  auto at = [&](int i, int j) -> double& {
    return F.f[(nl + nu + i - j) + static_cast<size_t>(j - 1) * F.ld];
  };
  for (int j = 1; j <= n; ++j)
    for (int i = std::max(1, j - nl - nu); i < j - nu; ++i) at(i, j) = 0.0;
  int ju = 0;
  for (int k = 1; k <= n - 1; ++k) {
    const int lm = std::min(nl, n - k);
    int l = k;
    for (int i = k + 1; i <= k + lm; ++i)
      if (std::fabs(at(i, k)) > std::fabs(at(l, k))) l = i;
    ipvt[k - 1] = l;
    if (std::fabs(at(l, k)) < 2.2250738585072014e-308) continue;
    std::swap(at(l, k), at(k, k));
    const double s = -1.0 / at(k, k);
    for (int i = k + 1; i <= k + lm; ++i) at(i, k) = s * at(i, k);
    ju = std::min(std::max(ju, nu + l), n);
    for (int j = k + 1; j <= ju; ++j) {
      const double t = at(l, j);
      std::swap(at(l, j), at(k, j));
      if (t == 0.0) continue;
      for (int i = k + 1; i <= k + lm; ++i) at(i, j) = t * at(i, k) + at(i, j);
    }
  }
  ipvt[n - 1] = n;
}

std::vector<uint64_t> bits(const std::vector<double>& v) {
  std::vector<uint64_t> b(v.size());
  for (size_t i = 0; i < v.size(); ++i) b[i] = std::bit_cast<uint64_t>(v[i]);
  return b;
}

// A random factor with a dominant diagonal and pivots drawn from `pivot`.
template <class Pivot>
Factor random_factor(int n, int nl, int nu, unsigned seed, std::vector<int>& ipvt, Pivot pivot) {
  Factor F{n, nl, nu, 2 * nl + nu + 1, random_vector(static_cast<size_t>(2 * nl + nu + 1) * n, seed)};
  for (int j = 1; j <= n; ++j) F.f[(nl + nu) + static_cast<size_t>(j - 1) * F.ld] += 4.0;
  ipvt.assign(n, 0);
  for (int k = 1; k <= n; ++k) ipvt[k - 1] = pivot(k);
  return F;
}

}  // namespace

using BandSweepTest = LinsysTest;

TEST_F(BandSweepTest, SolveGivesTheColumnLoopsBits) {
  std::mt19937 gen(5);
  for (int nl = 0; nl <= 9; ++nl) {
    for (int nu : {0, 1, 3}) {
      const int w = nl + nu;
      for (int n : {w + 1, w + 2, w + 3, 3 * w + 7, 40}) {
        if (nl >= n || nu >= n) continue;
        SCOPED_TRACE(testing::Message() << "n " << n << " nl " << nl << " nu " << nu);
        // Exchanges within the band as dL2TRB makes them, or anywhere in
        // 1 .. N as a caller may pass them.
        for (bool anywhere : {false, true}) {
          std::vector<int> ipvt;
          const Factor F = random_factor(n, nl, nu, 31 * n + nl, ipvt, [&](int k) {
            const int top = anywhere ? n : std::min(n, k + nl);
            return std::uniform_int_distribution<int>(anywhere ? 1 : k, top)(gen);
          });
          auto b = random_vector(n, n + nl);
          for (int i = 0; i < n; i += 3) b[i] = 0.0;  // columns whose element is 0 are skipped
          std::vector<double> x(n, -7.0);
          clear();
          zolm::dlfsrb(n, F.f.data(), F.ld, nl, nu, ipvt.data(), b.data(), 1, x.data());
          ASSERT_EQ(last().type, 0);
          EXPECT_EQ(bits(x), bits(column_loop_solve(F, ipvt, b)));
        }
      }
    }
  }
}

TEST_F(BandSweepTest, FactorGivesTheColumnLoopsBits) {
  for (int nl = 1; nl <= 5; ++nl) {
    for (int nu = 0; nu <= 5; ++nu) {
      const int w = nl + nu;
      for (int n : {w + 1, w + 2, w + 3, 4 * w + 5}) {
        // Entries of one size (exchanges at almost every column), with some
        // exact zeros: zero multipliers and zero columns.
        for (double lift : {0.0, 3.0}) {
          SCOPED_TRACE(testing::Message() << "n " << n << " nl " << nl << " nu " << nu << " lift "
                                          << lift);
          Factor F{n, nl, nu, 2 * nl + nu + 1,
                   Matrix(static_cast<size_t>(2 * nl + nu + 1) * n, -7.0)};
          const auto r = random_vector(F.f.size(), 7 * n + w);
          for (int j = 1; j <= n; ++j)
            for (int i = std::max(1, j - nu); i <= std::min(n, j + nl); ++i) {
              const size_t p = (nl + nu + i - j) + static_cast<size_t>(j - 1) * F.ld;
              F.f[p] = (p % 7 == 3) ? 0.0 : r[p] + (i == j ? lift : 0.0);
            }
          if (n > 4) {  // a zero column
            for (int i = std::max(1, 4 - nu); i <= std::min(n, 4 + nl); ++i)
              F.f[(nl + nu + i - 4) + 3 * static_cast<size_t>(F.ld)] = 0.0;
          }
          Factor ref = F;
          std::vector<int> ipvt(n, -1), ref_ipvt(n, -1);
          clear();
          zolm::dl2trb(n, F.f.data() + nl, F.ld, nl, nu, F.f.data(), F.ld, ipvt.data(), nullptr);
          column_loop_factor(ref, ref_ipvt);
          EXPECT_EQ(ipvt, ref_ipvt);
          EXPECT_EQ(bits(F.f), bits(ref.f));
        }
      }
    }
  }
}

TEST_F(BandSweepTest, UnitDiagonalAndZerosOfTheUpperSolve) {
  // DTBSV's upper non-transposed solve on the same sweep: a unit diagonal
  // ignores the stored one, an exact zero skips its column.
  const int n = 12, ncoda = 3, lda = 5;
  Matrix a = random_vector(static_cast<size_t>(lda) * n, 17);
  std::vector<double> x = random_vector(n, 18);
  x[n - 1] = 0.0;
  x[5] = 0.0;
  auto ref = x;
  for (int j = n; j >= 1; --j) {
    if (ref[j - 1] == 0.0) continue;
    const double t = -ref[j - 1];
    for (int i = std::max(1, j - ncoda); i < j; ++i)
      ref[i - 1] = t * a[(ncoda + i - j) + static_cast<size_t>(j - 1) * lda] + ref[i - 1];
  }
  zolm::dtbsv("U", "N", "U", n, ncoda, a.data(), lda, x.data(), 1);
  EXPECT_EQ(bits(x), bits(ref));
}

TEST_F(BandSweepTest, SmallDiagonalIsFoundAnywhereInTheSweep) {
  // The diagonal test rides on L's sweep: a small element at the first, a
  // middle or the last column refuses the solve, with L's part done.
  const int n = 20, nl = 2, nu = 2;
  for (int k : {1, 9, n - 2, n}) {
    std::vector<int> ipvt;
    Factor F = random_factor(n, nl, nu, 3, ipvt, [](int j) { return j; });
    F.f[(nl + nu) + static_cast<size_t>(k - 1) * F.ld] = 1e-310;
    const auto b = random_vector(n, 4);
    std::vector<double> x(n);
    clear();
    zolm::dlfsrb(n, F.f.data(), F.ld, nl, nu, ipvt.data(), b.data(), 1, x.data());
    EXPECT_EQ(last().type, 5) << k;
    EXPECT_EQ(last().code, 6) << k;
    // L's sweep alone: the reference with U's part left out.
    auto y = b;
    for (int j = 1; j < n; ++j)
      for (int i = j + 1; i <= std::min(n, j + nl); ++i)
        if (y[j - 1] != 0.0) y[i - 1] = y[j - 1] * F.at(i, j) + y[i - 1];
    EXPECT_EQ(bits(x), bits(y)) << k;
  }
}

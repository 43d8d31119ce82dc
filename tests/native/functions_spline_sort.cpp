// The sort with its permutation vector, the permutation routine and the
// ordering of spline data.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "functions/spline.h"
#include "functions_spline_fixture.h"

namespace {

// Labels 1 .. n: after a sort that carries them along, each label is the 1-based place its value
// came from.
std::vector<int32_t> identity(int n) {
  std::vector<int32_t> p(n);
  std::iota(p.begin(), p.end(), 1);
  return p;
}

// rb is ra sorted (NaNs last) and rb(i) = ra(iperm(i)) with iperm a
// permutation.
void expect_sorted_permutation(const std::vector<double>& ra, const std::vector<double>& rb,
                               const std::vector<int32_t>& iperm) {
  const size_t n = ra.size();
  ASSERT_EQ(rb.size(), n);
  std::vector<double> want = ra;
  // NaN breaks the strict weak ordering that std::sort needs, so the NaNs move to the end first
  // and the numbers alone are sorted: {3, NaN, 1} becomes {3, 1, NaN} and then {1, 3, NaN}.
  std::stable_partition(want.begin(), want.end(), [](double v) { return !std::isnan(v); });
  const size_t numbers = std::count_if(ra.begin(), ra.end(), [](double v) { return !std::isnan(v); });
  std::sort(want.begin(), want.begin() + numbers);
  // n labels within 1 .. n and none repeated make a permutation. Slot 0 stays unused, and the
  // range is asserted before seen is indexed, since a bad label would read outside it.
  std::vector<char> seen(n + 1, 0);
  for (size_t i = 0; i < n; ++i) {
    ASSERT_GE(iperm[i], 1);
    ASSERT_LE(iperm[i], static_cast<int32_t>(n));
    ASSERT_FALSE(seen[iperm[i]]) << "iperm repeats " << iperm[i];
    seen[iperm[i]] = 1;
    const double got = rb[i];
    // NaN is unequal to itself, so an equality assertion would fail on a correct result.
    if (std::isnan(want[i])) {
      ASSERT_TRUE(std::isnan(got)) << i;
    } else {
      ASSERT_EQ(got, want[i]) << i;
    }
    // The source is compared by value, so among equal elements any of their places is accepted;
    // the sort need not be stable.
    const double src = ra[iperm[i] - 1];
    ASSERT_TRUE(src == got || (std::isnan(src) && std::isnan(got))) << i;
  }
}

}  // namespace

// Sizes around the insertion threshold and beyond, with orders that stress
// quicksorts: random, sorted, reversed, organ pipe, few distinct values.
TEST_F(SplineTest, SortCarriesThePermutation) {
  std::mt19937 gen(42);
  for (int n : {1, 2, 3, 11, 12, 13, 25, 100, 1000, 30001}) {
    std::uniform_real_distribution<double> u(-1e3, 1e3);
    std::vector<std::vector<double>> inputs;
    std::vector<double> v(n);
    for (double& e : v) e = u(gen);
    inputs.push_back(v);
    std::sort(v.begin(), v.end());
    inputs.push_back(v);
    std::reverse(v.begin(), v.end());
    inputs.push_back(v);
    // The organ pipe climbs and falls again: n = 5 gives 0 1 2 1 0.
    for (int i = 0; i < n; ++i) v[i] = std::min(i, n - 1 - i);
    inputs.push_back(v);
    // Just four values, -1.5, -0.5, 0.5 and 1.5, so long inputs consist mostly of ties.
    for (double& e : v) e = static_cast<int>(gen() % 4) - 1.5;
    inputs.push_back(v);
    for (const auto& ra : inputs) {
      SCOPED_TRACE(n);
      std::vector<double> rb(n, 0.0);
      std::vector<int32_t> p = identity(n);
      zolm::dsvrgp(n, ra.data(), rb.data(), p.data());
      EXPECT_EQ(type(), 0);
      expect_sorted_permutation(ra, rb, p);
      // In place gives the same.
      std::vector<double> same = ra;
      std::vector<int32_t> q = identity(n);
      zolm::dsvrgp(n, same.data(), same.data(), q.data());
      // The inputs hold no NaN, so whole vectors can be compared. The permutations must agree too,
      // ties included, which means sorting in place has to make the same exchanges.
      EXPECT_EQ(same, rb);
      EXPECT_EQ(q, p);
    }
  }
}

// Beyond 2^22 elements, where a stack of 21 pending segments no longer
// covers every input.
TEST_F(SplineTest, SortHandlesVeryLongVectors) {
  const int n = (1 << 22) + 77;
  std::mt19937_64 gen(7);
  std::vector<double> ra(n);
  // About a million possible values for some 4.19 million elements, so many repeat.
  for (double& e : ra) e = static_cast<double>(gen() % 1000003);
  std::vector<double> rb(n);
  std::vector<int32_t> p = identity(n);
  zolm::dsvrgp(n, ra.data(), rb.data(), p.data());
  EXPECT_EQ(type(), 0);
  EXPECT_TRUE(std::is_sorted(rb.begin(), rb.end()));
  // A sample of the labels, one in 997, is traced back to its source; the order itself is checked
  // in full above.
  for (int i = 0; i < n; i += 997) ASSERT_EQ(ra[p[i] - 1], rb[i]);
}

// An exchange of two equal elements leaves no trace in the values, so it is the labels that reveal
// it. They start at 100 and are no valid positions, hence the sort may carry them but not use them
// as indices.
TEST_F(SplineTest, SortOfEqualElementsMovesNothing) {
  for (int n : {5, 40}) {
    std::vector<double> ra(n, 2.5), rb(n);
    std::vector<int32_t> p(n);
    for (int i = 0; i < n; ++i) p[i] = 100 + i;  // any labels come back as they were
    const std::vector<int32_t> before = p;
    zolm::dsvrgp(n, ra.data(), rb.data(), p.data());
    EXPECT_EQ(p, before);
    EXPECT_EQ(rb, ra);
  }
}

// NaNs go after the numbers, and no scan leaves its segment.
TEST_F(SplineTest, SortPlacesNansLast) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::mt19937 gen(3);
  for (int n : {1, 2, 7, 15, 64, 500}) {
    std::vector<double> ra(n);
    for (int i = 0; i < n; ++i) ra[i] = (gen() % 3 == 0) ? nan : static_cast<double>(gen() % 50);
    // Makes sure of at least one NaN whatever the draws gave; for n = 1 the whole input is NaN.
    ra[gen() % n] = nan;
    std::vector<double> rb(n);
    std::vector<int32_t> p = identity(n);
    zolm::dsvrgp(n, ra.data(), rb.data(), p.data());
    expect_sorted_permutation(ra, rb, p);
  }
  std::vector<double> all(30, nan), rb(30);
  std::vector<int32_t> p = identity(30);
  zolm::dsvrgp(30, all.data(), rb.data(), p.data());
  // With nothing but NaNs no element has cause to move. The labels are compared and not rb, as NaN
  // equals nothing.
  EXPECT_EQ(p, identity(30));
}

TEST_F(SplineTest, SortLengthCheck) {
  double a[1] = {1}, b[1] = {-7};
  int32_t p[1] = {1};
  zolm::dsvrgp(0, a, b, p);
  EXPECT_EQ(type(), 5);
  EXPECT_EQ(code(), 1);
  EXPECT_TRUE(logged("from DSVRGP.  The length of vectors RA, RB and IPERM must be greater than "
                     "or equal to one.  On input the length, N, is given as 0."))
      << flat_log();
  // The sentinel shows that a refused call writes no output.
  EXPECT_EQ(b[0], -7);
}

// Both directions, in place and into another array; the two directions are
// inverse to each other, and ipermu comes back as it went in.
TEST_F(SplineTest, PermuteBothWays) {
  std::mt19937 gen(11);
  for (int n : {1, 2, 3, 10, 257}) {
    std::vector<int32_t> perm = identity(n);
    std::shuffle(perm.begin(), perm.end(), gen);
    const std::vector<int32_t> kept = perm;
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i) x[i] = 10.0 * i + 0.5;
    for (int ipath : {1, 2}) {
      std::vector<double> out(n, -1.0);
      zolm::dpermu(n, x.data(), perm.data(), ipath, out.data());
      EXPECT_EQ(type(), 0);
      EXPECT_EQ(perm, kept);
      // IPATH 1 gathers and IPATH 2 scatters. With perm {3, 1, 2} and x {0.5, 10.5, 20.5} the
      // first gives {20.5, 0.5, 10.5} and the second {10.5, 20.5, 0.5}.
      for (int i = 0; i < n; ++i) {
        if (ipath == 1) EXPECT_EQ(out[i], x[perm[i] - 1]);
        else EXPECT_EQ(out[perm[i] - 1], x[i]);
      }
      std::vector<double> inplace = x;
      zolm::dpermu(n, inplace.data(), perm.data(), ipath, inplace.data());
      EXPECT_EQ(inplace, out);
      // 3 - ipath swaps 1 and 2, so the opposite direction has to restore x.
      zolm::dpermu(n, inplace.data(), perm.data(), 3 - ipath, inplace.data());
      EXPECT_EQ(inplace, x);
      EXPECT_EQ(perm, kept);
    }
  }
}

TEST_F(SplineTest, PermuteArgumentChecks) {
  double x[3] = {1, 2, 3};
  {
    double y[3] = {-7, -7, -7};
    int32_t p[3] = {1, 2, 3};
    // Type and code describe the latest call and are read before the next one, while the log keeps
    // both messages for the checks further down.
    zolm::dpermu(0, x, p, 1, y);
    EXPECT_EQ(type(), 5);
    EXPECT_EQ(code(), 1);
    zolm::dpermu(3, x, p, 0, y);
    EXPECT_EQ(type(), 5);
    EXPECT_EQ(code(), 2);
    EXPECT_EQ(y[0], -7);
  }
  EXPECT_TRUE(logged("from DPERMU.  The length of the arrays X and XPERMU must be positive while "
                     "N = 0 is given."));
  EXPECT_TRUE(logged("from DPERMU.  IPATH must be equal to 1 or 2 while a value of 0 is given."));
  {
    // Every entry out of range has its own message; ipermu is unchanged.
    double y[3];
    // Entries 1 and 3 are both out of range and one call must report both, so the check may not
    // stop at the first.
    int32_t p[3] = {0, 2, 4};
    zolm::dpermu(3, x, p, 2, y);
    EXPECT_EQ(type(), 5);
    EXPECT_EQ(code(), 3);
    EXPECT_TRUE(logged("IPERMU(1) = 0 is not allowed.  It must be between 1 and N = 3."));
    EXPECT_TRUE(logged("IPERMU(3) = 4 is not allowed.  It must be between 1 and N = 3."));
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 2);
    EXPECT_EQ(p[2], 4);
  }
  {
    // In range but no permutation: refused instead of followed forever.
    for (int ipath : {1, 2}) {
      double y[4] = {5, 6, 7, 8};
      // 2 stands twice and 1 is absent. Following the entries from place 1 leads to 2 and then
      // stays at 2, never back to 1, so a loop waiting for the cycle to close would not end. The
      // repeat is reported at its second place, entry 2.
      int32_t p[4] = {2, 2, 4, 3};
      zolm::dpermu(4, y, p, ipath, y);
      EXPECT_EQ(type(), 5);
      EXPECT_EQ(code(), 4);
      EXPECT_EQ(p[0], 2);
      EXPECT_EQ(p[1], 2);
      EXPECT_EQ(p[2], 4);
      EXPECT_EQ(p[3], 3);
    }
    EXPECT_TRUE(logged("from DPERMU.  IPERMU(2) = 2 repeats an earlier entry.  IPERMU must be a "
                       "permutation of 1 to N = 4."))
        << flat_log();
  }
}

// Data in decreasing or scrambled order reach the breaks sorted, each value
// with its abscissa.
TEST_F(SplineTest, DataAreSortedWithTheirValues) {
  struct Case {
    std::vector<double> x;
  } cases[] = {{{4, 3, 2, 1, 0}}, {{0.5, -2, 9, 3, 3.5, -7}}, {{1, 2, 3}}};
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.x.size());
    std::vector<double> f(n);
    // Each value is computed from its own abscissa, and the squares within a case all differ, so
    // after the sort a wrong pairing shows without knowing the permutation.
    for (int i = 0; i < n; ++i) f[i] = 100 + c.x[i] * c.x[i];
    std::vector<double> brk(n), coef(4 * n);
    std::vector<int32_t> iwk(n);
    zolm::dc1sor(n, c.x.data(), f.data(), brk.data(), coef.data(), 4, iwk.data());
    EXPECT_EQ(type(), 0);
    std::vector<double> want = c.x;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(brk, want);
    // The first of the four coefficients of each break holds the data value. Exact equality is
    // fair, because the same expression is evaluated on the same double.
    for (int i = 0; i < n; ++i) EXPECT_EQ(coef[4 * i], 100 + brk[i] * brk[i]);
  }
}

// General LU factorisation and solve: the factors rebuild P A = L U, solves
// of A x = b and A' x = b have small residuals, the grouped elimination
// gives the bits of the plain one, and singular matrices and bad arguments
// give their messages.
#include <limits>

#include "linsys/lu.h"
#include "linsys/small.h"
#include "linsys_support.h"

namespace {

// Plain_factor uses this limit in two ways: a row whose largest entry is strictly below it gets
// scale 1, while a pivot equal to it already counts as singular.
constexpr double kSmall = 2.2250738585072014e-308;
constexpr const char* kSingular =
    "The input matrix is singular.  Some of the diagonal elements of the upper triangular matrix "
    "U of the LU factorization are close to zero.";

// Factor form shared by the library routine and plain_factor, stored by columns. U lies on and
// above the diagonal of fac, the negated multipliers below it. Entries of ipvt are 1-based row
// numbers, and fwk holds the row scales in the order the interchanges left them.
struct Lu {
  Matrix fac;
  std::vector<int> ipvt;
  std::vector<double> fwk;
};

Lu factor(const Matrix& a, int n) {
  Lu f{Matrix(a.size()), std::vector<int>(n), std::vector<double>(n)};
  zolm::dl2trg(n, a.data(), n, f.fac.data(), n, f.ipvt.data(), f.fwk.data());
  return f;
}

// A rebuilt from the factor form: U, then the inverse of each step of
// L^-1 P from the last to the first.
Matrix rebuild(const Lu& f, int n) {
  Matrix a(n * n, 0.0);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i <= j; ++i) a[i + j * n] = f.fac[i + j * n];
  // Interchanges at step k leave the multipliers of earlier columns where they were, so L cannot
  // be read off as one permuted triangle. Each step is undone separately instead: first its row
  // additions, then its swap, the reverse of the order in which they were made.
  for (int k = n - 2; k >= 0; --k)
    for (int j = 0; j < n; ++j) {
      // Multipliers are stored negated, hence the subtraction. With pivot 2 and an entry 1 below
      // it, fac holds -0.5, and 0 - 2 * (-0.5) gives the 1 back.
      for (int i = k + 1; i < n; ++i) a[i + j * n] -= a[k + j * n] * f.fac[i + k * n];
      std::swap(a[k + j * n], a[f.ipvt[k] - 1 + j * n]);
    }
  return a;
}

// The elimination as written step by step, one column at a time.
Lu plain_factor(const Matrix& a, int n) {
  Lu f{a, std::vector<int>(n), std::vector<double>(n)};
  // One-based access, so that the loops and the row numbers stored in ipvt use the same indices.
  auto F = [&](int i, int j) -> double& { return f.fac[(i - 1) + (j - 1) * n]; };
  for (int i = 1; i <= n; ++i) {
    double s = 0;
    for (int j = 1; j <= n; ++j) s = std::max(s, std::fabs(F(i, j)));
    // A row of zeros takes scale 1, which avoids an infinite scale and a NaN when it is multiplied
    // by a zero entry.
    f.fwk[i - 1] = s < kSmall ? 1.0 : 1.0 / s;
  }
  for (int k = 1; k <= n - 1; ++k) {
    int l = k;
    double big = 0;
    for (int i = k; i <= n; ++i) {
      const double v = std::fabs(F(i, k) * f.fwk[i - 1]);
      // The strict comparison keeps the first of equal candidates. In a column of zeros nothing
      // exceeds 0, so l stays k and the step records its own row.
      if (v > big) big = v, l = i;
    }
    f.ipvt[k - 1] = l;
    // The pivot row is recorded before this test, so ipvt is filled even for a skipped step.
    // Skipping leaves the rows, the scales and the column as they are.
    if (std::fabs(F(l, k)) <= kSmall) continue;
    // The scales must move with their rows, or later pivot searches would weigh a row by the scale
    // of another.
    std::swap(f.fwk[l - 1], f.fwk[k - 1]);
    // Starting at column k leaves the multipliers of earlier steps unswapped, the layout that
    // rebuild relies on.
    for (int j = k; j <= n; ++j) std::swap(F(l, j), F(k, j));
    // Multiplying by a rounded reciprocal can differ in the last bit from dividing by the pivot,
    // so this form matters for the exact comparison with the library.
    const double t = -1.0 / F(k, k);
    for (int i = k + 1; i <= n; ++i) F(i, k) = t * F(i, k);
    for (int j = k + 1; j <= n; ++j)
      for (int i = k + 1; i <= n; ++i) F(i, j) = F(i, j) + F(k, j) * F(i, k);
  }
  // The last step has a single candidate row and no elimination, so the loop stops before it and
  // its entry is set here.
  f.ipvt[n - 1] = n;
  return f;
}

// An ipath of 1 solves with A and 2 with its transpose; b stays untouched because x is a separate
// vector.
std::vector<double> solve(const Lu& f, int n, const std::vector<double>& b, int ipath) {
  std::vector<double> x(n);
  zolm::dlfsrg(n, f.fac.data(), n, f.ipvt.data(), b.data(), ipath, x.data());
  return x;
}

}  // namespace

using LuTest = LinsysTest;

TEST_F(LuTest, ThresholdIsTheSmallestNormalisedDouble) {
  EXPECT_EQ(zolm::linsys::small_threshold(), kSmall);
}

TEST_F(LuTest, FactorsRebuildTheMatrixAndSolvesHaveSmallResiduals) {
  for (int n : {1, 2, 3, 8, 9, 16, 17, 40, 75}) {
    for (unsigned seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(testing::Message() << "n " << n << " seed " << seed);
      const Matrix a = random_vector(n * n, seed * 1000 + n);
      const Lu f = factor(a, n);
      EXPECT_EQ(last().type, 0);
      for (int k = 0; k < n; ++k) {
        // Step k can only choose among rows not yet used as pivots, so its 1-based entry lies
        // between k + 1 and n.
        EXPECT_GE(f.ipvt[k], k + 1);
        EXPECT_LE(f.ipvt[k], n);
      }
      EXPECT_EQ(f.ipvt[n - 1], n);
      const Matrix r = rebuild(f, n);
      double err = 0;
      for (size_t p = 0; p < a.size(); ++p) err = std::max(err, std::fabs(r[p] - a[p]));
      // The allowed error grows with the order and the size of the matrix: for n = 40 it is 160
      // roundings of the infinity norm.
      EXPECT_LT(err, 4.0 * n * 2.22e-16 * norm_inf(a, n));
      const auto b = random_vector(n, seed + 77);
      for (int ipath : {1, 2}) {
        const auto x = solve(f, n, b, ipath);
        EXPECT_EQ(last().type, 0);
        EXPECT_LT(residual_ulps(a, n, x, b, ipath == 2), 2.0 * n);
      }
    }
  }
}

TEST_F(LuTest, GroupedEliminationGivesTheBitsOfThePlainOrder) {
  // Sizes across the grouping, with and without singular columns.
  // The second kind has a dominant anti-diagonal, so that the pivots come
  // from rows far below each group.
  for (int n : {2, 7, 8, 9, 15, 16, 17, 33}) {
    for (int zero_col : {-1, 0, 5, 8, n - 1})
    for (int kind : {0, 1}) {
      // Small orders drop the columns they do not have: n = 2 runs only with no zero column,
      // column 0 and column 1.
      if (zero_col >= n) continue;
      Matrix a = random_vector(n * n, 500 + n);
      if (kind == 1)
        for (int j = 0; j < n; ++j) {
          for (int i = 0; i < n; ++i) a[i + j * n] *= 0.1;
          // With no column zeroed, each row has largest entry 1 and so scale 1, and the first
          // pivot is the last row.
          a[(n - 1 - j) + j * n] = 1.0;
        }
      if (zero_col >= 0)
        for (int i = 0; i < n; ++i) a[i + zero_col * n] = 0.0;
      SCOPED_TRACE(testing::Message() << "n " << n << " zero column " << zero_col + 1 << " kind "
                                      << kind);
      clear();
      const Lu f = factor(a, n);
      const Lu p = plain_factor(a, n);
      // These compare without a tolerance: a different order of the roundings in the library would
      // show up here.
      EXPECT_EQ(f.fac, p.fac);
      EXPECT_EQ(f.ipvt, p.ipvt);
      EXPECT_EQ(f.fwk, p.fwk);
      if (zero_col >= 0) {
        EXPECT_EQ(last(), (Outcome{4, 2, kSingular}));
        // Updates add multiples of the column's own zeros, so it is still zero when its step comes
        // and the step keeps its own row.
        EXPECT_EQ(f.ipvt[zero_col], zero_col + 1);
      } else {
        EXPECT_EQ(last().type, 0);
      }
    }
  }
}

TEST_F(LuTest, FactorisationInPlaceEqualsTheCopy) {
  const int n = 12;
  Matrix a = random_vector(n * n, 9);
  // The reference factors must be taken first, since the call below overwrites a.
  const Lu f = factor(a, n);
  std::vector<int> ipvt(n);
  std::vector<double> fwk(n);
  zolm::dl2trg(n, a.data(), n, a.data(), n, ipvt.data(), fwk.data());
  EXPECT_EQ(a, f.fac);
  EXPECT_EQ(ipvt, f.ipvt);
}

TEST_F(LuTest, SolveInPlaceOverTheRightHandSide) {
  const int n = 11;
  const Matrix a = random_vector(n * n, 13);
  const Lu f = factor(a, n);
  const auto b = random_vector(n, 14);
  for (int ipath : {1, 2}) {
    // A fresh copy for each path, because the solve replaces the right-hand side with the
    // solution.
    auto x = b;
    zolm::dlfsrg(n, f.fac.data(), n, f.ipvt.data(), x.data(), ipath, x.data());
    EXPECT_EQ(last().type, 0);
    EXPECT_EQ(x, solve(f, n, b, ipath)) << ipath;
  }
}

TEST_F(LuTest, OneByOneZeroIsSingular) {
  const Lu f = factor({0.0}, 1);
  EXPECT_EQ(f.ipvt, std::vector<int>{1});
  EXPECT_EQ(f.fac, Matrix{0.0});
  EXPECT_EQ(f.fwk, std::vector<double>{1.0});
  EXPECT_EQ(last(), (Outcome{4, 2, kSingular}));
}

TEST_F(LuTest, APivotEqualToTheThresholdCountsAsSingular) {
  for (double d : {kSmall, 2 * kSmall}) {
    clear();
    // The matrix is diagonal with d last, so the pivot under test is the final one, which no
    // elimination step divides by.
    const Lu f = factor({1.0, 0.0, 0.0, d}, 2);
    const bool singular = d == kSmall;
    EXPECT_EQ(last().type, singular ? 4 : 0);
    const std::vector<double> b = {1.0, 0.0};
    std::vector<double> x = {-1, -1};
    for (int ipath : {1, 2}) {
      clear();
      zolm::dlfsrg(2, f.fac.data(), 2, f.ipvt.data(), b.data(), ipath, x.data());
      if (singular) {
        // The solve reports its own error type 5, and its code tells the path: 3 for A, 4 for the
        // transpose.
        EXPECT_EQ(last(), (Outcome{5, ipath == 1 ? 3 : 4, kSingular}));
      } else {
        EXPECT_EQ(last().type, 0);
        // The second entry of b is zero, so the solution is (1, 0) whatever the size of d.
        EXPECT_EQ(x, b);
      }
    }
  }
}

TEST_F(LuTest, ScaledTiesPickTheFirstRowAndZeroRowsScaleByOne) {
  // Rows (2, 1, 0), (2, 3, 1), (4, 1, 2): scaled magnitudes 1, 2/3, 1.
  const Matrix a = {2, 2, 4, 1, 3, 1, 0, 1, 2};
  const Lu f = factor(a, 3);
  // Row 3 has the largest raw entry, 4, but after scaling it only ties with row 1, and the first
  // row wins.
  EXPECT_EQ(f.ipvt[0], 1);
  const Lu z = factor({1, 0, 2, 0}, 2);  // rows (1, 2) and (0, 0)
  EXPECT_EQ(z.fwk, (std::vector<double>{0.5, 1.0}));
  EXPECT_EQ(last(), (Outcome{4, 2, kSingular}));
}

TEST_F(LuTest, ZeroColumnIsSkippedAndLaterColumnsStillEliminated) {
  // Column 2 zero: step 2 does nothing, step 3 still eliminates.
  const Lu f = factor({1, 2, 3, 0, 0, 0, 4, 5, 7}, 3);
  // Step 1 takes row 3, whose scaled entry 3/7 beats 1/4 and 2/5. Column 2 stays zero through it,
  // so step 2 keeps row 2.
  EXPECT_EQ(f.ipvt[1], 2);
  EXPECT_EQ(f.fac[1 + 1 * 3], 0.0);
  EXPECT_EQ(f.fac[2 + 1 * 3], 0.0);
  EXPECT_EQ(last(), (Outcome{4, 2, kSingular}));
}

TEST_F(LuTest, BadArgumentsPostTheFirstFailureAndWriteNothing) {
  const Matrix a(16, 1.0);
  // The second and third cases break more than one rule, which fixes the order of the checks: N,
  // then LDA, then LDFAC.
  struct Case {
    int n, lda, ldfac;
    Outcome want;
  } cases[] = {
      {0, 4, 4, {5, 1, "The order of the matrix must be positive while N = 0 is given."}},
      {-3, -5, -5, {5, 1, "The order of the matrix must be positive while N = -3 is given."}},
      {4, 3, 2,
       {5, 2,
        "The order of the matrix must be less than or equal to its leading dimension while N = 4 "
        "and LDA = 3 are given."}},
      {4, 4, 3,
       {5, 3,
        "The order of the matrix must be less than or equal to its leading dimension while N = 4 "
        "and LDFAC = 3 are given."}},
  };
  for (const auto& c : cases) {
    clear();
    // The fill of -7 makes any write by a refused call visible.
    Matrix fac(16, -7.0);
    std::vector<int> ipvt(4, -7);
    std::vector<double> fwk(4, -7.0);
    zolm::dl2trg(c.n, a.data(), c.lda, fac.data(), c.ldfac, ipvt.data(), fwk.data());
    EXPECT_EQ(last(), c.want);
    EXPECT_EQ(fac, Matrix(16, -7.0));
    EXPECT_EQ(ipvt, std::vector<int>(4, -7));
    EXPECT_EQ(fwk, std::vector<double>(4, -7.0));
  }
}

TEST_F(LuTest, SolveRefusalsAndTheirMessages) {
  const int n = 3;
  const Matrix a = random_vector(9, 4);
  const Lu f = factor(a, n);
  const std::vector<double> b = {1, 2, 3};
  std::vector<double> x(n, -7.0);
  zolm::dlfsrg(n, f.fac.data(), n, f.ipvt.data(), b.data(), 3, x.data());
  EXPECT_EQ(last(), (Outcome{5, 5, "IPATH must be either 1 or 2 while a value of 3 is given."}));
  // A bad IPATH still leaves b in x, unlike the refusals below, which leave x alone.
  EXPECT_EQ(x, b);
  x.assign(n, -7.0);
  clear();
  zolm::dlfsrg(n, f.fac.data(), 2, f.ipvt.data(), b.data(), 1, x.data());
  EXPECT_EQ(last(), (Outcome{5, 2,
                             "The order of the matrix must be less than or equal to its leading "
                             "dimension while N = 3 and LDFAC = 2 are given."}));
  EXPECT_EQ(x, std::vector<double>(n, -7.0));
  clear();
  zolm::dlfsrg(0, f.fac.data(), n, f.ipvt.data(), b.data(), 1, x.data());
  EXPECT_EQ(last(), (Outcome{5, 1, "The number of equations must be positive while N = 0 is given."}));
  EXPECT_EQ(x, std::vector<double>(n, -7.0));
}

TEST_F(LuTest, SquareCopyChecksAndCopies) {
  const Matrix a = {1, 2, 9, 3, 4, 9};  // 2 by 2 with leading dimension 3
  Matrix b(6, -1.0);
  zolm::dcrgrg(2, a.data(), 3, b.data(), 3);
  // The third row of each column lies outside the 2 by 2 part and keeps its fill.
  EXPECT_EQ(b, (Matrix{1, 2, -1, 3, 4, -1}));
  // The source has only six entries, so the cases with N = 3 also depend on the refusal coming
  // before any element is read.
  struct Case {
    int n, lda, ldb;
    Outcome want;
  } cases[] = {
      {0, 3, 3, {5, 1, "The argument N = 0.  It must be at least 1."}},
      {3, 2, 3, {5, 2, "The argument LDA = 2.  It must be at least as large as N = 3."}},
      {3, 3, 1, {5, 3, "The argument LDB = 1.  It must be at least as large as N = 3."}},
  };
  for (const auto& c : cases) {
    clear();
    Matrix out(9, -1.0);
    zolm::dcrgrg(c.n, a.data(), c.lda, out.data(), c.ldb);
    EXPECT_EQ(last(), c.want);
    EXPECT_EQ(out, Matrix(9, -1.0));
  }
}

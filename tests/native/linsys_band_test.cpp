// Banded LU factorisation and solve, and the band copy: the factors rebuild
// P A = L U within the band, solves match the full factorisation of the same
// matrix, nothing outside the band is read or written, and the messages.
#include <limits>

#include "frame/options.h"
#include "linsys/lu.h"
#include "linsys_support.h"

namespace {

constexpr double kSmall = 2.2250738585072014e-308;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// The two texts differ only in their last words, "equal to" for the factorisation and "close to"
// for the solve, so a mix-up shows when the whole outcome is compared.
constexpr const char* kSingularFactor =
    "The input matrix is singular.  Some of the diagonal elements of the upper triangular matrix "
    "U of the LU factorization are equal to zero.";
constexpr const char* kSingularSolve =
    "The input matrix is singular.  Some of the diagonal elements of the upper triangular matrix "
    "U of the LU factorization are close to zero.";

// Factors in band storage, column by column with ld rows each and the diagonal in row nl + nu
// counted from 0. Row exchanges can push U out by nl more codiagonals, hence nl + nu rows above
// the diagonal and nl rows of multipliers below. For nl = nu = 1 that is 4 rows, with the diagonal
// in row 2.
struct BandLu {
  int n, nl, nu, ld;
  Matrix fac;
  std::vector<int> ipvt;
  // Holds for j - nl - nu <= i <= j + nl; any other i lands in a spare row or another column.
  double& at(int i, int j) { return fac[(nl + nu + i - j) + (j - 1) * ld]; }  // 1-based matrix indices
};

// Factors the dense matrix a from band storage whose positions outside the
// matrix hold NaN, into a FAC with `spare` extra rows holding a sentinel.
BandLu band_factor(const Matrix& a, int n, int nl, int nu, int spare = 0) {
  // The input band needs nl + nu + 1 rows; the factor takes nl more for what the exchanges fill
  // in.
  const int lda = nl + nu + 1;
  const Matrix ab = to_band(a, n, nl, nu, lda, 0, kNaN);
  BandLu f{n, nl, nu, 2 * nl + nu + 1 + spare,
           Matrix(static_cast<size_t>(2 * nl + nu + 1 + spare) * n, -7.0), std::vector<int>(n, 0)};
  // The outcome is not checked here. Callers read last() themselves, and after a refusal they find
  // the -7.0 fill in fac.
  zolm::dl2trb(n, ab.data(), lda, nl, nu, f.fac.data(), f.ld, f.ipvt.data(), nullptr);
  return f;
}

// Starts from U and undoes the elimination steps from the last to the first. The multipliers stay
// where they were made and later exchanges do not move them, so L cannot simply be multiplied out
// in one go.
Matrix rebuild(BandLu& f) {
  const int n = f.n, w = f.nl + f.nu;
  Matrix a(n * n, 0.0);
  for (int j = 1; j <= n; ++j)
    for (int i = std::max(1, j - w); i <= j; ++i) a[(i - 1) + (j - 1) * n] = f.at(i, j);
  for (int k = n - 1; k >= 1; --k) {
    const int lm = std::min(f.nl, n - k);
    for (int j = 0; j < n; ++j) {
      // The stored multipliers carry a minus sign, so undoing a step subtracts, and the exchange
      // is undone after that because it came first. Rows (1, 2) and (2, 8) factor to (2, 8) and
      // (0, -2) with multiplier -0.5; going back gives (1, 2) for the second row, and the swap
      // restores the order.
      for (int r = 1; r <= lm; ++r) a[(k + r - 1) + j * n] -= a[(k - 1) + j * n] * f.at(k + r, k);
      std::swap(a[(k - 1) + j * n], a[f.ipvt[k - 1] - 1 + j * n]);
    }
  }
  return a;
}

// Needs a factor from band_factor. IPATH 1 solves with the matrix and 2 with its transpose, both
// from the same factor.
std::vector<double> band_solve(const BandLu& f, const std::vector<double>& b, int ipath) {
  std::vector<double> x(f.n, -7.0);
  zolm::dlfsrb(f.n, f.fac.data(), f.ld, f.nl, f.nu, f.ipvt.data(), b.data(), ipath, x.data());
  return x;
}

// Stores the block size as an option that later calls read until it is set again, so a test that
// changes it must put it back.
void set_block_size(int nb) {
  const int opt = 21;
  zolm::iumag("KALO", 1, 2, 1, &opt, &nb);
}

}  // namespace

using BandTest = LinsysTest;

TEST_F(BandTest, FactorsRebuildTheMatrixForEveryBandWidth) {
  for (int n : {1, 2, 5, 13, 40}) {
    const int widths[][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 3}, {3, 2},
                             {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}, {n / 2, 1}};
    for (const auto& w : widths) {
      // Codiagonal counts must stay below n, so the fixed widths are cut for small orders: {2, 3}
      // becomes {1, 1} at n = 2.
      const int nl = std::min(w[0], n - 1), nu = std::min(w[1], n - 1);
      SCOPED_TRACE(testing::Message() << "n " << n << " nl " << nl << " nu " << nu);
      const Matrix a = random_band_dense(n, nl, nu, 100 * n + 10 * nl + nu);
      clear();
      // Two spare rows make the leading dimension larger than the factor needs, so a step between
      // columns that is taken from the band width goes wrong.
      BandLu f = band_factor(a, n, nl, nu, 2);
      ASSERT_EQ(last().type, 0);
      // Column k can exchange only with the nl rows below it, fewer near the end. The last column
      // has no row below and names itself.
      for (int k = 1; k < n; ++k) {
        EXPECT_GE(f.ipvt[k - 1], k);
        EXPECT_LE(f.ipvt[k - 1], std::min(n, k + nl));
      }
      EXPECT_EQ(f.ipvt[n - 1], n);
      const Matrix r = rebuild(f);
      double err = 0;
      for (size_t p = 0; p < a.size(); ++p) err = std::max(err, std::fabs(r[p] - a[p]));
      // The allowed error grows with the band width: nl = nu = 1 gives 12 rounding units times the
      // norm of the matrix.
      EXPECT_LT(err, 4.0 * (nl + nu + 1) * 2.22e-16 * norm_inf(a, n));
      // The spare rows below 2*NLCA + NUCA + 1 are never touched.
      for (int j = 0; j < n; ++j)
        for (int s = 0; s < 2; ++s) EXPECT_EQ(f.fac[(f.ld - 1 - s) + j * f.ld], -7.0);
      const auto b = random_vector(n, n + 3);
      for (int ipath : {1, 2}) {
        clear();
        const auto x = band_solve(f, b, ipath);
        EXPECT_EQ(last().type, 0);
        EXPECT_LT(residual_ulps(a, n, x, b, ipath == 2), 4.0 * (nl + nu + 1));
      }
    }
  }
}

TEST_F(BandTest, BandAndFullFactorisationsSolveAlike) {
  const int n = 30;
  // Besides ordinary bands there are a purely upper one, {0, 4}, a purely lower one, {5, 0}, and
  // {29, 29}, which at n = 30 is the full matrix.
  for (const auto& w : {std::pair{2, 1}, std::pair{0, 4}, std::pair{5, 0}, std::pair{29, 29}}) {
    const auto [nl, nu] = w;
    const Matrix a = random_band_dense(n, nl, nu, 7 * nl + nu, 2.0);
    BandLu f = band_factor(a, n, nl, nu);
    Matrix fac(n * n);
    std::vector<int> ipvt(n);
    std::vector<double> fwk(n);
    zolm::dl2trg(n, a.data(), n, fac.data(), n, ipvt.data(), fwk.data());
    const auto b = random_vector(n, 99);
    for (int ipath : {1, 2}) {
      std::vector<double> xf(n);
      zolm::dlfsrg(n, fac.data(), n, ipvt.data(), b.data(), ipath, xf.data());
      const auto xb = band_solve(f, b, ipath);
      // The tolerance is measured by the largest component, since rounding errors in the small
      // ones can be of that scale.
      for (int i = 0; i < n; ++i) EXPECT_NEAR(xb[i], xf[i], 1e-13 * max_abs(xf)) << nl << " " << nu;
    }
  }
}

TEST_F(BandTest, SolveInPlaceOverTheRightHandSide) {
  const int n = 9, nl = 2, nu = 1;
  const Matrix a = random_band_dense(n, nl, nu, 3);
  BandLu f = band_factor(a, n, nl, nu);
  const auto b = random_vector(n, 4);
  for (int ipath : {1, 2}) {
    // One array serves as both right-hand side and solution. The result must equal the two-array
    // solve exactly, so no element may be overwritten while its old value is still needed.
    auto x = b;
    zolm::dlfsrb(n, f.fac.data(), f.ld, nl, nu, f.ipvt.data(), x.data(), ipath, x.data());
    EXPECT_EQ(x, band_solve(f, b, ipath));
  }
}

TEST_F(BandTest, SingularColumnsAndTheThreshold) {
  // 1 by 1 zero.
  BandLu z = band_factor({0.0}, 1, 0, 0);
  // Order 1 has no elimination step at all, yet the pivot must be set and the last diagonal
  // element tested.
  EXPECT_EQ(z.ipvt, std::vector<int>{1});
  EXPECT_EQ(last(), (Outcome{4, 2, kSingularFactor}));
  // A zero column: its pivot stays, later columns are still eliminated.
  const int n = 6, nl = 2, nu = 1;
  Matrix a = random_band_dense(n, nl, nu, 8, 0.1);
  // Column 3, index 2 when counted from 0.
  for (int i = 0; i < n; ++i) a[i + 2 * n] = 0.0;
  clear();
  BandLu f = band_factor(a, n, nl, nu);
  EXPECT_EQ(last(), (Outcome{4, 2, kSingularFactor}));
  EXPECT_EQ(f.ipvt[2], 3);
  for (int ipath : {1, 2}) {
    clear();
    const auto b = random_vector(n, 1);
    const auto x = band_solve(f, b, ipath);
    EXPECT_EQ(last(), (Outcome{5, ipath == 1 ? 6 : 7, kSingularSolve}));
    // The transposed system begins with U, so the refusal leaves x as a plain copy of b. For IPATH
    // 1 the sweep with L runs first and x already holds its result, so nothing is asked of it
    // here.
    if (ipath == 2) EXPECT_EQ(x, b);
  }
  // A pivot equal to the threshold passes the factorisation and is refused
  // by the solve; twice the threshold passes both.
  for (double d : {kSmall, 2 * kSmall}) {
    clear();
    // The matrix is diagonal, so no exchange or elimination alters it and d itself becomes the
    // last pivot.
    BandLu g = band_factor({1.0, 0.0, 0.0, d}, 2, 1, 1);
    EXPECT_EQ(last().type, 0);
    for (int ipath : {1, 2}) {
      clear();
      band_solve(g, {1.0, 0.0}, ipath);
      if (d == kSmall)
        EXPECT_EQ(last(), (Outcome{5, ipath == 1 ? 6 : 7, kSingularSolve}));
      else
        EXPECT_EQ(last().type, 0);
    }
  }
}

TEST_F(BandTest, PivotChoice) {
  // NLCA = 0: no interchanges.
  BandLu u = band_factor(random_band_dense(5, 0, 2, 4, 0.0), 5, 0, 2);
  EXPECT_EQ(u.ipvt, (std::vector<int>{1, 2, 3, 4, 5}));
  // Equal magnitudes (1, -1, 1) on and below the diagonal: the first wins.
  Matrix a = {1, -1, 1, 2, 3, 4, 0, 5, 6};
  BandLu f = band_factor(a, 3, 2, 2);
  // Columns are stored one after another, so the first three numbers are column 1. The search has
  // to use a strict >; with >= the tie would go to row 3.
  EXPECT_EQ(f.ipvt[0], 1);
  // The largest magnitude below the diagonal is taken.
  a = {1, -3, 2, 2, 3, 4, 0, 5, 6};
  BandLu g = band_factor(a, 3, 2, 2);
  // The choice goes by magnitude, |-3| over 2 and 1; by signed value row 3 would win.
  EXPECT_EQ(g.ipvt[0], 2);
}

TEST_F(BandTest, BlockSizeOption) {
  const int n = 10, nl = 2, nu = 2;
  const Matrix a = random_band_dense(n, nl, nu, 21);
  // The reference is made before the option is touched, and the later factors are held against it.
  const BandLu ref = band_factor(a, n, nl, nu);
  set_block_size(0);
  clear();
  BandLu bad = band_factor(a, n, nl, nu);
  EXPECT_EQ(last(), (Outcome{5, 1, "The working block size must be positive while NB = 0 is given."}));
  // The refusal comes before anything is written to FAC.
  EXPECT_EQ(bad.fac, Matrix(bad.fac.size(), -7.0));
  // The block size is tested before N.
  clear();
  std::vector<int> ipvt(1);
  Matrix fac(4, 0.0);
  zolm::dl2trb(0, a.data(), 1, 0, 0, fac.data(), 1, ipvt.data(), nullptr);
  EXPECT_EQ(last().code, 1);
  // N = 0 has code 1 as well, so the code cannot show which test came first; the text does.
  EXPECT_EQ(last().text, "The working block size must be positive while NB = 0 is given.");
  // Above 32: a warning, and the factorisation is done all the same.
  set_block_size(40);
  clear();
  BandLu big = band_factor(a, n, nl, nu);
  EXPECT_EQ(last(), (Outcome{3, 1,
                             "The  working block size is NB = 40.  Space for only NBMAX = 32 is "
                             "available."}));
  EXPECT_EQ(big.fac, ref.fac);
  EXPECT_EQ(big.ipvt, ref.ipvt);
  // The block size may change how the work is grouped but not the numbers, so the factors are
  // compared without a tolerance.
  for (int nb : {2, 3}) {
    set_block_size(nb);
    BandLu blk = band_factor(a, n, nl, nu);
    EXPECT_EQ(blk.fac, ref.fac);
  }
  // The option outlives this test's calls, so a block size of 1 is put back.
  set_block_size(1);
}

TEST_F(BandTest, FactorArgumentChecks) {
  const Matrix a(64, 1.0);
  // Some rows break more than one rule and so fix the order of the tests. N = 0 also makes NLCA =
  // 1 too large, and NLCA = 4 with NUCA = 1 would need 10 rows of FAC where LDFAC is 9; the lower
  // code must win both times.
  struct Case {
    int n, lda, nl, nu, ldfac;
    Outcome want;
  } cases[] = {
      {0, 3, 1, 1, 4, {5, 1, "The order of the matrix must be positive while N = 0 is given."}},
      {4, 3, -1, 1, 4,
       {5, 2,
        "The number of lower codiagonals must be greater than or equal to zero and less than N "
        "while NLCA = -1 is given."}},
      {4, 9, 4, 1, 9,
       {5, 2,
        "The number of lower codiagonals must be greater than or equal to zero and less than N "
        "while NLCA = 4 is given."}},
      {4, 9, 1, 4, 9,
       {5, 3,
        "The number of upper codiagonals must be greater than or equal to zero and less than N "
        "while NUCA = 4 is given."}},
      {4, 2, 1, 1, 4,
       {5, 4,
        "The band-width must not exceed the leading dimension of A, while NLCA + NUCA + 1 = 3 and "
        "LDA = 2 are given."}},
      {4, 3, 1, 1, 3,
       {5, 5,
        "The factored band-width must not exceed the leading dimension of FAC, while 2*NLCA + "
        "NUCA + 1 = 4 and LDFAC = 3 are given."}},
  };
  for (const auto& c : cases) {
    clear();
    Matrix fac(64, -7.0);
    std::vector<int> ipvt(8, -7);
    zolm::dl2trb(c.n, a.data(), c.lda, c.nl, c.nu, fac.data(), c.ldfac, ipvt.data(), nullptr);
    EXPECT_EQ(last(), c.want);
    // A refused call leaves the factor and the pivots as they were, here still filled with -7.
    EXPECT_EQ(fac, Matrix(64, -7.0));
    EXPECT_EQ(ipvt, std::vector<int>(8, -7));
  }
}

TEST_F(BandTest, SolveArgumentChecks) {
  const Matrix fac(64, 1.0);
  const std::vector<int> ipvt = {1, 2, 3, 4};
  const std::vector<double> b = {1, 2, 3, 4};
  // Here too NLCA = 4 would need 10 rows against an LDFAC of 9, and the width is reported before
  // the dimension.
  struct Case {
    int n, nl, nu, ldfac, ipath;
    Outcome want;
  } cases[] = {
      {0, 1, 1, 4, 1, {5, 1, "The order of the matrix must be positive while N = 0 is given."}},
      {4, 4, 1, 9, 1,
       {5, 2,
        "The number of lower codiagonals must be greater than or equal to zero and less than N "
        "while NLCA = 4 is given."}},
      {4, 1, -2, 9, 1,
       {5, 3,
        "The number of upper codiagonals must be greater than or equal to zero and less than N "
        "while NUCA = -2 is given."}},
      {4, 1, 1, 3, 1,
       {5, 4,
        "The number of rows of matrix FAC must be less than or equal to its leading dimension "
        "while 2*NLCA + NUCA + 1 = 4 and LDFAC = 3 are given."}},
  };
  for (const auto& c : cases) {
    clear();
    std::vector<double> x(4, -7.0);
    zolm::dlfsrb(c.n, fac.data(), c.ldfac, c.nl, c.nu, ipvt.data(), b.data(), c.ipath, x.data());
    EXPECT_EQ(last(), c.want);
    EXPECT_EQ(x, std::vector<double>(4, -7.0));
  }
  clear();
  std::vector<double> x(4, -7.0);
  zolm::dlfsrb(4, fac.data(), 4, 1, 1, ipvt.data(), b.data(), 0, x.data());
  EXPECT_EQ(last(), (Outcome{5, 5, "IPATH must be either 1 or 2 while a value of 0 is given."}));
  // Unlike the refusals above, a bad IPATH is found after b was copied, so x holds b and not the
  // fill.
  EXPECT_EQ(x, b);
}

namespace {
// Band storage with NUCB upper codiagonals and LDB rows of the dense matrix,
// zeros at every position of rows 1 .. NLCB + NUCB + 1 that is not an element.
Matrix expected_band(const Matrix& a, int n, int nl, int nu, int nlb, int nub, int ldb,
                     double below) {
  Matrix b(static_cast<size_t>(ldb) * n, below);
  for (int j = 0; j < n; ++j)
    for (int r = 0; r < nlb + nub + 1; ++r) {
      // Row r of column j holds matrix row j + r - nub, which puts the diagonal in row nub. With
      // nub = 2 the first column's rows 0 and 1 lie above the matrix and become zeros.
      const int i = j + r - nub;
      b[r + j * ldb] = (i >= 0 && i < n && i - j <= nl && j - i <= nu) ? a[i + j * n] : 0.0;
    }
  return b;
}
}  // namespace

TEST_F(BandTest, BandCopyWidensAndNarrowsInOneArrayOrTwo) {
  const int n = 4;
  const Matrix a = random_band_dense(n, 1, 1, 31);
  // Widening (1, 1) -> (2, 2): zeros, the band elements in place, zeros.
  const Matrix ab = to_band(a, n, 1, 1, 3, 0, kNaN);
  Matrix b(5 * n, -7.0);
  // The corners of ab hold NaN, which equals nothing, so copying one would fail the comparison;
  // they have to be written as zeros.
  zolm::dcrbrb(n, ab.data(), 3, 1, 1, b.data(), 5, 2, 2);
  EXPECT_EQ(b, expected_band(a, n, 1, 1, 2, 2, 5, 0.0));
  // The same in one array (LDB > LDA: columns from the last).
  Matrix one(5 * n, -7.0);
  std::copy(ab.begin(), ab.end(), one.begin());
  // Source columns start at 0, 3, 6, 9 and target columns at 0, 5, 10, 15. Writing the first
  // target column would cover elements 0 to 4 and destroy the second source column, which starts
  // at 3.
  zolm::dcrbrb(n, one.data(), 3, 1, 1, one.data(), 5, 2, 2);
  EXPECT_EQ(one, expected_band(a, n, 1, 1, 2, 2, 5, 0.0));
  // In one array with LDB < LDA while the upper band widens: each column
  // moves towards higher rows and must not overwrite what it still reads.
  const int lda = 6;
  const Matrix tall = to_band(a, n, 1, 0, lda, 0, -3.0);  // NLCA 1, NUCA 0, spare rows
  Matrix lower = a;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < j; ++i) lower[i + j * n] = 0.0;  // drop the upper codiagonal
  Matrix inplace = tall;
  // In the first column the diagonal moves from element 0 to 1, where the subdiagonal still
  // stands, so the subdiagonal must move to element 2 first.
  zolm::dcrbrb(n, inplace.data(), lda, 1, 0, inplace.data(), 3, 1, 1);
  const Matrix want = expected_band(lower, n, 1, 0, 1, 1, 3, 0.0);
  // The result fills the first 3 * n elements; what lies behind them is left over from the taller
  // storage and not compared.
  EXPECT_EQ(Matrix(inplace.begin(), inplace.begin() + 3 * n), want);
  Matrix apart(3 * n, -7.0);
  zolm::dcrbrb(n, tall.data(), lda, 1, 0, apart.data(), 3, 1, 1);
  EXPECT_EQ(apart, want);
}

TEST_F(BandTest, BandCopyArgumentChecks) {
  const Matrix a(64, 1.0);
  // The second row has both LDA and NLCA wrong and expects the code for LDA, so the order of the
  // tests matters. The last two show that a target band may not be narrower than the source on the
  // lower side, nor reach N on the upper.
  struct Case {
    int n, lda, nl, nu, ldb, nlb, nub;
    Outcome want;
  } cases[] = {
      {0, 3, 1, 1, 3, 1, 1, {5, 1, "The argument N = 0.  It must be at least 1."}},
      {4, 3, 4, 0, 9, 4, 0,
       {5, 2, "The argument LDA = 3.  It must be at least as large as NLCA+NUCA+1 = 4+0+1 = 5."}},
      {4, 9, 4, 0, 9, 4, 0,
       {5, 3, "The argument NLCA = 4.  It must be at least 0 and less than N = 4."}},
      {4, 9, 0, -1, 9, 0, 0,
       {5, 4, "The argument NUCA = -1.  It must be at least 0 and less than N = 4."}},
      {4, 3, 1, 1, 4, 2, 2,
       {5, 5, "The argument LDB = 4.  It must be at least as large as NLCB+NUCB+1 = 2+2+1 = 5."}},
      {4, 3, 1, 1, 9, 0, 2,
       {5, 6,
        "The argument NLCB = 0.  It must be at least as large as NLCA = 1 and less than N = 4."}},
      {4, 3, 1, 1, 9, 1, 4,
       {5, 7,
        "The argument NUCB = 4.  It must be at least as large as NUCA = 1 and less than N = 4."}},
  };
  for (const auto& c : cases) {
    clear();
    Matrix b(64, -7.0);
    zolm::dcrbrb(c.n, a.data(), c.lda, c.nl, c.nu, b.data(), c.ldb, c.nlb, c.nub);
    EXPECT_EQ(last(), c.want);
    EXPECT_EQ(b, Matrix(64, -7.0));
  }
}
